// The file menu's commands that go beyond one file: printing, the PDF export, and a second
// editor in a window of its own.
#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>

#ifdef QUENRA_HAVE_PRINT
#include <QPrintPreviewDialog>
#include <QPrinter>
#endif

#include "adapters/PlainTextEditControl.h"
#include "desktop/Dialogs.h"
#include "desktop/QtPaths.h"
#include "desktop/RecentFiles.h"
#include "desktop/TextPages.h"
#include "documents/CurrentFile.h"
#include "files/Saving.h"
#include "platform/AtomicFile.h"
#include "windows/TForm1.h"

namespace quenra {

namespace {

// The text to put on paper: the control's lines, each break one "\n".
QString PaperText(const TextControl& memo) {
    QString text = QString::fromStdU16String(memo.Text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// What heads the pages: the file's name, or "untitled".
QString PagesTitle() {
    const QString name = TheCurrentFile().name;
    return name.isEmpty() ? QStringLiteral("untitled") : QFileInfo(name).fileName();
}

}  // namespace

void TForm1::exportpdf1Click() {
    const std::optional<QString> path =
        Dialogs().GetSaveFileName(QStringLiteral("export to PDF"), QStringLiteral("PDF (*.pdf)"),
                                  QStringLiteral("pdf"), recent_->DialogFolder());
    if (!path) return;
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setTitle(PagesTitle());
        writer.setCreator(QString::fromLatin1(kMainCaption));
        PaintTextPages(writer, PaperText(*memo_), Memo1->font(), PagesTitle());
    }
    const QByteArray& pdf = bytes.data();
    if (!platform::WriteFileAtomically(ToPath(*path),
                                       std::string_view(pdf.constData(), std::size_t(pdf.size()))))
        ShowError(std::string(kCantFileWrite), "ERROR");
}

void TForm1::print1Click() {
#ifdef QUENRA_HAVE_PRINT
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(PagesTitle());
    const QString text = PaperText(*memo_);
    const QFont font = Memo1->font();
    const QString title = PagesTitle();
    // The preview's print button brings up the print dialog for the printer and its pages.
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* to) { PaintTextPages(*to, text, font, title); });
    preview.exec();
#endif
}

bool TForm1::newwindow1Click() {
    // The program itself, with no file: the new editor starts empty and, being a process of its
    // own, keeps its own recovery record beside this one's.
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), {})) return true;
    ShowError("can't start a new window", "ERROR");
    return false;
}

}  // namespace quenra
