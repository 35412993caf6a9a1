// TForm1: spell checking — the marks, the edit menu's check box, and the context menu's
// suggestions for the word under the mouse.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "desktop/AccessKeys.h"
#include "desktop/SettingsPaths.h"
#include "text/ThaiForms.h"
#include "widgets/MemoEdit.h"
#include "widgets/SpellMarks.h"
#include "windows/TForm1.h"

namespace quenra {

namespace {

// The user's own words, one a line in UTF-8, in the settings folder.
constexpr const char* kUserWordsFileName = "spellingwords.txt";

// Where dictionaries are looked for: beside the program (a Windows or portable copy carries
// them), then where Debian's hunspell dictionary packages put them.
QStringList DictionaryFolders() {
    const QString here = QCoreApplication::applicationDirPath();
    QStringList folders{here + QStringLiteral("/dictionaries"), here};
#ifndef _WIN32
    folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell/dicts");
#endif
    return folders;
}

// A caption shows "&" as "&&".
QString Literal(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

}  // namespace

void TForm1::BuildSpelling() {
    spelling_ = new SpellMarks(MemoWidget());
    spelling_->FindDictionaries(DictionaryFolders());
    spellcheck1->setCheckable(true);
    connect(spellcheck1, &QAction::toggled, this, [this](bool on) {
        spelling_->SetEnabled(on);
        SavePreferences();
    });
}

void TForm1::LoadSpellingWords() {
    spelling_->LoadUserWords(SettingsFilePath(kUserWordsFileName));
}

void TForm1::SetSpellCheck(bool on) {
    {
        const QSignalBlocker quiet(spellcheck1);
        spellcheck1->setChecked(on);
    }
    spelling_->SetEnabled(on);
}

std::size_t TForm1::NormaliseThaiClick() {
    QTextDocument* document = Memo1->document();
    const QTextCursor selection = Memo1->textCursor();
    const bool whole = !selection.hasSelection();
    const int from = whole ? 0 : selection.selectionStart();
    const int to = whole ? document->characterCount() - 1 : selection.selectionEnd();
    // Block by block, so that a large document is never copied whole; every rewrite goes into
    // one edit, undone at once.  Rewriting only shortens or reorders, so positions after the
    // block in hand move by what it lost.
    std::size_t changes = 0;
    int end = to;
    QTextCursor edit(document);
    bool open = false;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= end;
         block = block.next()) {
        const int start = std::max(from, block.position());
        const int stop = std::min(end, block.position() + block.length() - 1);
        if (stop <= start) continue;
        const QString text = block.text().mid(start - block.position(), stop - start);
        const NormalisedThai normal = NormaliseThai(
            {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())});
        if (normal.changes == 0) continue;
        if (!open) {
            edit.beginEditBlock();
            open = true;
        }
        edit.setPosition(start);
        edit.setPosition(stop, QTextCursor::KeepAnchor);
        edit.insertText(QString::fromStdU16String(normal.text));
        end -= int(text.size()) - int(normal.text.size());
        changes += normal.changes;
    }
    if (open) edit.endEditBlock();
    if (!whole && open) {
        QTextCursor kept(document);
        kept.setPosition(from);
        kept.setPosition(end, QTextCursor::KeepAnchor);
        Memo1->setTextCursor(kept);
    }
    ShowStatusNote(QStringLiteral("normalise Thai: %1 changed").arg(changes), 5000);
    return changes;
}

QList<QAction*> TForm1::AddSpellingItems(const QPoint& pos) {
    QList<QAction*> added;
    const std::optional<SpellMarks::Found> found =
        spelling_->MarkAt(Memo1->cursorForPosition(pos).position());
    if (!found) return added;
    const QString word = found->blockText.mid(int(found->mark.start), int(found->mark.length));
    QAction* first = PopupMenu1->actions().value(0);
    const auto insert = [&](const QString& caption) {
        auto* action = new QAction(caption, PopupMenu1);
        action->setProperty("addedItem", true);
        PopupMenu1->insertAction(first, action);
        added << action;
        return action;
    };
    const std::vector<Suggestion> suggestions = spelling_->SuggestionsFor(*found);
    for (const Suggestion& suggestion : suggestions) {
        QAction* action = insert(Literal(QString::fromStdU16String(suggestion.text)));
        action->setObjectName(QStringLiteral("spellingSuggestion"));
        const SpellMarks::Found at = *found;
        connect(action, &QAction::triggered, this,
                [this, at, suggestion] { spelling_->Apply(at, suggestion); });
    }
    if (suggestions.empty()) {
        QAction* none = insert(QStringLiteral("(no suggestions)"));
        none->setEnabled(false);
    }
    // The two commands take access keys the context menu's own items leave free.
    QStringList captions;
    QList<bool> isAdded;
    for (QAction* action : PopupMenu1->actions()) {
        if (action->property("addedItem").toBool()) continue;
        captions << action->text().remove(u'&');
        isAdded << false;
    }
    captions << QStringLiteral("add to dictionary") << QStringLiteral("ignore");
    isAdded << true << true;
    const QStringList keyed = AssignAccessKeys(captions, isAdded);
    QAction* add = insert(keyed.at(keyed.size() - 2));
    add->setObjectName(QStringLiteral("spellingAdd"));
    connect(add, &QAction::triggered, this, [this, word] {
        if (!spelling_->AddToDictionary(word))
            ShowStatusNote(QStringLiteral("the word list could not be written"), 5000);
    });
    QAction* ignore = insert(keyed.at(keyed.size() - 1));
    ignore->setObjectName(QStringLiteral("spellingIgnore"));
    connect(ignore, &QAction::triggered, this, [this, word] { spelling_->Ignore(word); });
    insert(QString())->setSeparator(true);
    return added;
}

}  // namespace quenra
