// The main window's ties to the desktop: the editor font and its record in fontedit.dat,
// launchers in the program menu and on the desktop, and the two web pages.
#include <QAction>
#include <QFontInfo>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "windows/AppState.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "desktop/ProjectInfo.h"
#include "desktop/QtPaths.h"
#include "desktop/SettingsPaths.h"
#include "windows/TForm1.h"
#include "windows/Tsearchform.h"
#include "platform/AtomicFile.h"
#include "platform/Platform.h"
#include "settings/FontRecord.h"
#include "settings/SettingsFile.h"

namespace quenra {
namespace {

// A stored height beyond this is damage, not a wish: the font keeps its size.
constexpr long long kLargestFontPixels = 1000;

// The family name in the system's 8-bit code page, cut at a character boundary to fit.
std::string FamilyForRecord(const QString& family) {
    std::vector<std::string> characters;
    for (qsizetype i = 0; i < family.size();) {
        const qsizetype length = family.at(i).isHighSurrogate() && i + 1 < family.size() ? 2 : 1;
        characters.push_back(family.mid(i, length).toLocal8Bit().toStdString());
        i += length;
    }
    return FitFontName(characters);
}

}  // namespace

// --- Font ---

void TForm1::changefont1Click() {
    // The font itself, not its zoomed size: the zoom stays on whatever font is chosen.
    const std::optional<QFont> chosen = Dialogs().GetFont(baseFont_);
    if (!chosen) return;
    Memo1->setFont(*chosen);
    baseFont_ = Memo1->font();
    ApplyZoom();

    const QFont font = baseFont_;
    const QFontInfo shown(font);
    // The dialog chooses neither a colour nor a character set: both go back out as the record
    // held them (the colour is the one Memo1 was given at start-up, black by design).
    FontFields fields = LoadFontFields(FontSettings);
    fields.height = font.pixelSize() > 0 ? font.pixelSize() : shown.pixelSize();
    fields.name = FamilyForRecord(font.family());
    fields.pitch = shown.fixedPitch() ? kPitchFixed : kPitchVariable;
    StoreFontFields(FontSettings, fields);

    // A failed write keeps the old record.  Failures are not reported; the font stays applied
    // for this run.
    platform::WriteFileAtomically(ToPath(SettingsFilePath(kFontSettingsFileName.data())),
                                  FontRecordFileBytes(FontSettings));
}

void TForm1::LoadFontSettings() {
    // A short file is not a record: neither the font nor the kept record changes.
    const std::optional<FontRecord> record =
        ReadFontSettings(ToPath(SettingsFilePath(kFontSettingsFileName.data())));
    if (!record) return;
    FontSettings = *record;
    ApplyFontSettings();
}

void TForm1::ApplyFontSettings() {
    const FontFields fields = LoadFontFields(FontSettings);
    // Black, the designed colour, and the platform's role colours leave the theme's text colour.
    if (fields.colour > 0) {
        QPalette palette = Memo1->palette();
        palette.setColor(QPalette::Text, QColor(fields.colour & 0xFF, (fields.colour >> 8) & 0xFF,
                                                (fields.colour >> 16) & 0xFF));
        Memo1->setPalette(palette);
    }
    QFont font = baseFont_;
    // A negative height is its absolute value; 0 means the default size.
    const long long height = fields.height < 0 ? -static_cast<long long>(fields.height)
                                               : static_cast<long long>(fields.height);
    if (height > 0 && height <= kLargestFontPixels) font.setPixelSize(int(height));
    if (!fields.name.empty()) font.setFamily(QString::fromLocal8Bit(fields.name));
    font.setFixedPitch(fields.pitch == kPitchFixed);
    // The character set has no Qt counterpart: it stays in FontSettings for the next write.
    baseFont_ = font;
    ApplyZoom();
}

// --- Launchers and web pages ---

int TForm1::CreateShellLink(const std::string& linkPath, const std::string& target) {
    // Without a folder or a target there is nothing sensible to write (and an empty folder would
    // put the launcher at the root of the file system).
    const bool hasFolder =
        linkPath.size() > std::char_traits<char>::length(platform::kShellLinkName);
    if (hasFolder && !target.empty() && platform::WriteShellLink(linkPath, target)) return 1;
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("ショートカット作成失敗"),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ShellLinkFailure"));
    box.exec();
    return 0;
}

void TForm1::createShortcutinprogrammenu1Click() {
    CreateShellLink(
        platform::ShellFolderPath(platform::ShellFolder::Programs) + platform::kShellLinkName,
        platform::ExecutablePath());
}

void TForm1::createshortcutinDesktopmenu1Click() {
    CreateShellLink(
        platform::ShellFolderPath(platform::ShellFolder::Desktop) + platform::kShellLinkName,
        platform::ExecutablePath());
}

void TForm1::OpenWebPage(const std::string& address) {
    platform::OpenWebPage(address);
}

void TForm1::Jumptoofficialwebsite1Click() {
    OpenWebPage(kOfficialSite);
}

void TForm1::JumptoOstrelinwebsite1Click() {
    OpenWebPage(kOstrelinSite);
}

}  // namespace quenra
