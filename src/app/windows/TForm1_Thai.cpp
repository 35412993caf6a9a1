// The main window's Thai editing: the input sequence check and its menu, the underlined
// romanized composition, the word keys, and the preferences file that keeps the check's level.
#include <QActionGroup>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>

#include "desktop/AccessKeys.h"
#include "desktop/QtPaths.h"
#include "desktop/RecentFiles.h"
#include "desktop/SettingsPaths.h"
#include "widgets/MemoEdit.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "windows/Tsearchform.h"
#include "widgets/WordKeys.h"
#include "adapters/PlainTextEditControl.h"
#include "platform/AtomicFile.h"

namespace quenra {

namespace {

constexpr const char* kSequenceCheckKey = "InputSequenceCheck";
// "on" or "off"; without it the check is on whenever a Thai dictionary is there.
constexpr const char* kSpellCheckKey = "SpellCheck";

struct LevelRow {
    SequenceCheckLevel level;
    const char* name;     // as kept in the preferences file, and the item's object name
    const char* caption;
};
// clang-format off
constexpr LevelRow kLevels[] = {
    {SequenceCheckLevel::Off,    "off",    "off"},
    {SequenceCheckLevel::Basic,  "basic",  "basic (WTT 2.0)"},
    {SequenceCheckLevel::Strict, "strict", "strict (WTT 2.0)"},
};
// clang-format on

// How long the note of a refused character stays in the status bar.
constexpr int kRefusedNoteMs = 3000;

}  // namespace

void TForm1::BuildThaiEditing() {
    new WordKeys(Memo1);  // owned by Memo1
    // The composition ends when the caret goes anywhere but where the last key left it.
    connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!composingEnd_) return;
        if (memo_->SelLength() == 0 && memo_->SelStart() == *composingEnd_) return;
        ShowComposing(std::nullopt);
    });
}

void TForm1::BuildSequenceCheckMenu() {
    SequenceCheckMenu = new QMenu(this);
    SequenceCheckMenu->setObjectName(QStringLiteral("SequenceCheckMenu"));
    auto* group = new QActionGroup(SequenceCheckMenu);
    QStringList captions;
    for (const LevelRow& row : kLevels) captions << QString::fromLatin1(row.caption);
    const QStringList keyed = AssignAccessKeys(captions);
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        auto* action = new QAction(keyed.at(qsizetype(i)), SequenceCheckMenu);
        action->setObjectName(QStringLiteral("sequenceCheck_") +
                              QString::fromLatin1(kLevels[i].name));
        action->setCheckable(true);
        action->setActionGroup(group);
        const SequenceCheckLevel level = kLevels[i].level;
        connect(action, &QAction::triggered, this, [this, level] {
            SetSequenceCheck(level);
            SavePreferences();
        });
        SequenceCheckMenu->addAction(action);
        SequenceCheckItems.at(i) = action;
    }
    inputsequencecheck1->setMenu(SequenceCheckMenu);
    SetSequenceCheck(SequenceCheckLevel::Off);
}

void TForm1::SetSequenceCheck(SequenceCheckLevel level) {
    router_.SetSequenceCheck(level);
    for (std::size_t i = 0; i < std::size(kLevels); ++i)
        SequenceCheckItems.at(i)->setChecked(kLevels[i].level == level);
}

void TForm1::ShowSequenceRefused() {
    ShowStatusNote(QStringLiteral("input sequence check: that character cannot go here"),
                   kRefusedNoteMs);
}

void TForm1::ShowComposing(std::optional<Position> end) {
    if (!end) {
        if (!composingEnd_) return;  // nothing underlined
        composingEnd_.reset();
        MemoWidget()->SetMarks(MemoEdit::MarkLayer::Composing, {});
        return;
    }
    // The key that left the composition open left the caret at its end, nothing selected.
    composingEnd_ = end;
    const int caret = Memo1->textCursor().position();
    QTextEdit::ExtraSelection composing;
    composing.cursor = QTextCursor(Memo1->document());
    composing.cursor.setPosition(caret - 1);
    composing.cursor.setPosition(caret, QTextCursor::KeepAnchor);
    composing.format.setFontUnderline(true);
    MemoWidget()->SetMarks(MemoEdit::MarkLayer::Composing, {composing});
}

void TForm1::LoadPreferences() {
    prefs_ = ReadPreferences(ToPath(SettingsFilePath(kPreferencesFileName.data())));
    SequenceCheckLevel level = SequenceCheckLevel::Off;
    if (const std::optional<std::string> stored = prefs_.Get(kSequenceCheckKey)) {
        for (const LevelRow& row : kLevels)
            if (*stored == row.name) level = row.level;
    }
    SetSequenceCheck(level);
    LoadSpellingWords();
    SetSpellCheck(prefs_.Get(kSpellCheckKey).value_or("on") != "off");
    recent_->Load(prefs_);
    fileEncodings_.Load(prefs_);
    RebuildRecentMenu();
}

void TForm1::SavePreferences() {
    for (const LevelRow& row : kLevels)
        if (row.level == router_.SequenceCheck()) prefs_.Set(kSequenceCheckKey, row.name);
    prefs_.Set(kSpellCheckKey, spellcheck1->isChecked() ? "on" : "off");
    recent_->Store(prefs_);
    StoreViewPreferences();
    fileEncodings_.Store(prefs_);
    if (searchform) searchform->StoreOptions(prefs_);
    // A preference that cannot be written is not worth a message: the text is not at stake,
    // and the choice still holds for this run.
    platform::WriteFileAtomically(ToPath(SettingsFilePath(kPreferencesFileName.data())),
                                  prefs_.Format());
}

}  // namespace quenra
