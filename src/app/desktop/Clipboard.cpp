#include "desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quenra {

void CopyToClipboard(std::u16string_view text) {
    // Qt's clipboard text uses LF breaks and gives them the platform's own form (CR LF on
    // Windows) when it hands them on.
    QString plain = QString::fromUtf16(text.data(), qsizetype(text.size()));
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(plain);
}

std::optional<std::u16string> ClipboardTextForPaste() {
    // Qt opens and closes the system clipboard itself; one it cannot read shows as no data.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    const QString text = data->text();
    std::u16string out;
    out.reserve(std::size_t(text.size()));
    for (const QChar ch : text) {
        if (ch.unicode() == 0) break;
        if (ch.unicode() != u'\r') out.push_back(ch.unicode());
    }
    // An empty text pastes nothing rather than deleting the selection.
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace quenra
