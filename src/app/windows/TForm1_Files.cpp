// The main window's file commands, handed on to the document's file life (DocumentFiles), and
// its close with the question about unsaved text and the settings read at start-up and written
// at every close.
#include <QAction>
#include <QFileInfo>

#include "desktop/QtPaths.h"
#include "desktop/SettingsPaths.h"
#include "windows/TForm1.h"
#include "documents/DocumentFiles.h"
#include "platform/AtomicFile.h"
#include "settings/SettingsFile.h"

namespace quenra {

void TForm1::opentextfile1Click() {
    documents_->Open();
}

void TForm1::openTIS6201Click() {
    documents_->OpenTis620();
}

void TForm1::inserttextfile1Click() {
    documents_->Insert();
}

void TForm1::newfile1Click() {
    documents_->New();
}

bool TForm1::savefile1Click() {
    return documents_->Save();
}

void TForm1::overwritesavefileUTF81Click() {
    documents_->SaveLikeOverwrite();
}

void TForm1::saveHTML99tagASCII1Click() {
    documents_->ExportHtmlNumbers();
}

void TForm1::saveUnicodenumberlanguageC0x1Click() {
    documents_->ExportCNumbers();
}

void TForm1::exit1Click() {
    documents_->Exit();
}

void TForm1::CloseWindow(bool dropUnsaved) {
    closingWithoutSaving_ = dropUnsaved;
    close();
    closingWithoutSaving_ = false;
}

bool TForm1::FormClose() {
    if (!closingWithoutSaving_ && !documents_->OfferToSave()) return false;
    // Failing to store the settings only costs them; the close goes on without a message.
    const EditorSettings settings{y(),
                                  x(),
                                  width(),
                                  height(),
                                  Router().InputMode(),
                                  WordWrap(),
                                  Router().Layout() == JapaneseLayout};
    platform::WriteFileAtomically(ToPath(SettingsFilePath(kEditorSettingsFileName.data())),
                                  FormatEditorSettings(settings));
    DestroyAccentPad();
    return true;
}

void TForm1::LoadEditorSettings() {
    const QString file = SettingsFilePath(kEditorSettingsFileName.data());
    // Settings that cannot be read as a file (none yet, or a folder, a pipe or a device in its
    // place) are the defaults, as at the first start.
    const bool firstStart = !QFileInfo(file).isFile();
    const EditorSettings settings = ReadEditorSettings(ToPath(file));
    SetInputMode(ClampInputMode(settings.inputMode));
    SetWordWrap(settings.wordWrap);
    SetDirectLayout(settings.japaneseLayout ? JapaneseLayout : UsLayout);
    // The reader has already brought the bounds within their limits.
    move(settings.left, settings.top);
    resize(settings.width, settings.height);
    FitOnScreen(firstStart);
}

}  // namespace quenra
