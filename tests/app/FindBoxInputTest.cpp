// The find window's input-method variant on real edit boxes: romanized rings, the selection
// collapsing onto its start, one decide flag shared by both boxes, direct input and the accent.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "adapters/LineEditControl.h"
#include "ime/KeyRouting.h"

namespace quenra {
namespace {

// Types keys into a box as the find window's key handler would: a key the router hands back is
// given to the box itself (only plain characters and Backspace occur here).
void TypeInto(QLineEdit& edit, std::string_view keys, InputModeKind mode, FindBoxKeyState& state) {
    LineEditControl box(&edit);
    const KeyRouter main({.inputMode = mode});
    for (char key : keys) {
        const char left = RouteFindBoxKey(box, key, main, state).keyLeft;
        if (left == kKeyBackspace)
            edit.backspace();
        else if (left != 0)
            edit.insert(QString(QChar(left)));
    }
}

TEST(FindBoxInput, RomanizedKeysComposeInAnEditBox) {
    struct Row {
        const char* keys;
        std::u16string text;
    } rows[] = {
        {"kaa", u"\u0E04\u0E31"}, {"kkkkkk", u"\u0E04"}, {"a a", u"\u0E30\u0E30"},
        {"a  ", u"\u0E30 "},      {"gk", u"\u0E05"},     {"K", u"K"},
        {"ka\bk", u"\u0E02"},  // after Backspace the ring steps the character now before the caret
    };
    for (const Row& row : rows) {
        QLineEdit edit;
        FindBoxKeyState state;
        TypeInto(edit, row.keys, RomaIME, state);
        EXPECT_EQ(edit.text().toStdU16String(), row.text) << row.keys;
    }
}

TEST(FindBoxInput, SelectionCollapsesOntoItsStart) {
    QLineEdit edit(QStringLiteral("xabc"));
    edit.setSelection(1, 3);  // "abc"
    FindBoxKeyState state;
    TypeInto(edit, "k", RomaIME, state);
    EXPECT_EQ(edit.text(), QString::fromUtf16(u"x\u0E04abc"));
    EXPECT_EQ(edit.cursorPosition(), 2);
    EXPECT_FALSE(edit.hasSelectedText());

    edit.setSelection(2, 3);
    TypeInto(edit, "\b", RomaIME, state);  // deletes the character before the selection
    EXPECT_EQ(edit.text(), QStringLiteral("xabc"));
}

TEST(FindBoxInput, BothBoxesShareOneDecideFlag) {
    QLineEdit search, replace;
    FindBoxKeyState state;
    TypeInto(search, "k ", RomaIME, state);
    EXPECT_TRUE(state.decidePending);
    TypeInto(replace, "k", RomaIME, state);  // fresh start: the flag was spent
    TypeInto(replace, "k", RomaIME, state);  // steps the ring
    EXPECT_EQ(replace.text().toStdU16String(), u"\u0E02");
}

TEST(FindBoxInput, DirectInputAndTheArmedAccent) {
    QLineEdit edit;
    FindBoxKeyState state;
    TypeInto(edit, "d2", DirectIME, state);
    EXPECT_EQ(edit.text().toStdU16String(), u"\u0E012");
    state.accentPending = true;
    TypeInto(edit, "z", DirectIME, state);
    EXPECT_FALSE(state.accentPending);
    EXPECT_EQ(edit.text().toStdU16String(), u"\u0E012\u0301");
}

}  // namespace
}  // namespace quenra
