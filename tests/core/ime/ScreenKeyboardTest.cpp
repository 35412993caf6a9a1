// The screen keyboard's hit map against the layout as published (rows, key edges, halves, the two
// action keys, the gaps) and what a click does to a text control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyReplay.h"
#include "editing/TextModel.h"
#include "ime/ScreenKeyboard.h"
#include "ime/ThaiTyping.h"

namespace quenra {
namespace {

using testing::Load;

// The layout written down independently of the program's table: each key by its left edge (all
// are 37 pixels wide), its label and its upper / lower character (lower 0: one character over the
// whole key).
struct PublishedKey {
    // In click coordinates. The right edge is left + 36 inclusive, so the key at 40 covers 40 to
    // 76.
    int left;
    const char* label;
    char16_t upper;
    // Where this is 0, the test expects the upper character in the lower half as well.
    char16_t lower;
};
// A row's vertical extent, with top and bottom both inside the keys and lowerTop the first y of
// the lower half. In the digit row, y 0 to 18 is the upper half and 19 to 37 the lower.
struct PublishedRow {
    int top, lowerTop, bottom;
    std::vector<PublishedKey> keys;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for every test.
const std::vector<PublishedRow>& Published() {
    static const std::vector<PublishedRow> rows = {
        {0,
         19,
         37,
         {{40, "1", u'\u0E45', 0},
          {81, "2", u'\u0E51', 0},
          {122, "3", u'\u0E52', 0},
          {163, "4", u'\u0E53', u'\u0E20'},
          {204, "5", u'\u0E54', u'\u0E16'},
          {245, "6", u'\u0E39', u'\u0E38'},
          {286, "7", u'\u0E3F', u'\u0E36'},
          {327, "8", u'\u0E55', u'\u0E04'},
          {368, "9", u'\u0E56', u'\u0E15'},
          {408, "0", u'\u0E57', u'\u0E08'},
          {449, "", u'\u0E58', u'\u0E02'},
          {490, "", u'\u0E59', u'\u0E0A'},
          {531, "", u'\u0E05', u'\u0E03'}}},
        {40,
         59,
         76,
         {{62, "Q", u'\u0E50', u'\u0E46'},
          {103, "W", u'\u0E44', 0},
          {144, "E", u'\u0E0E', u'\u0E33'},
          {184, "R", u'\u0E11', u'\u0E1E'},
          {225, "T", u'\u0E18', u'\u0E30'},
          {266, "Y", u'\u0E4D', u'\u0E31'},
          {307, "U", u'\u0E4A', u'\u0E35'},
          {348, "I", u'\u0E13', u'\u0E23'},
          {388, "O", u'\u0E2F', u'\u0E19'},
          {429, "P", u'\u0E0D', u'\u0E22'},
          {470, "", u'\u0E10', u'\u0E1A'},
          {511, "", u'\u0E25', 0}}},
        {80,
         99,
         116,
         {{72, "A", u'\u0E24', u'\u0E1F'},
          {112, "S", u'\u0E06', u'\u0E2B'},
          {153, "D", u'\u0E0F', u'\u0E01'},
          {194, "F", u'\u0E42', u'\u0E14'},
          {235, "G", u'\u0E0C', u'\u0E40'},
          {276, "H", u'\u0E47', u'\u0E49'},
          {316, "J", u'\u0E4B', u'\u0E48'},
          {357, "K", u'\u0E29', u'\u0E32'},
          {398, "L", u'\u0E28', u'\u0E2A'},
          {439, "", u'\u0E0B', u'\u0E27'},
          {480, "", u'\u0E07', 0}}},
        {121,
         140,
         157,
         {{93, "Z", u'\u0E1C', 0},
          {134, "X", u'\u0E1B', 0},
          {175, "C", u'\u0E09', u'\u0E41'},
          {216, "V", u'\u0E2E', u'\u0E2D'},
          {256, "B", u'\u0E34', 0},
          {297, "N", u'\u0E4C', u'\u0E37'},
          {338, "M", u'\u0E17', 0},
          {379, "", u'\u0E12', u'\u0E21'},
          {420, "", u'\u0E2C', u'\u0E43'},
          {460, "", u'\u0E26', u'\u0E1D'}}},
    };
    return rows;
}

// Formats a click point for failure messages, for example "(40, 0)".
std::string Where(int x, int y) {
    std::string where = "(";
    where += std::to_string(x);
    where += ", ";
    where += std::to_string(y);
    where += ')';
    return where;
}

// The character a click types, 0 for none, -1 for BS, -2 for Enter.
int Typed(int x, int y) {
    const auto hit = HitScreenKey(x, y);
    // A miss is tested first, since the lines below read through the optional.
    if (!hit) return 0;
    if (hit->kind == ScreenKeyKind::Backspace) return -1;
    if (hit->kind == ScreenKeyKind::Enter) return -2;
    // char16_t is unsigned, so a character widens to a value from 0 up and cannot be mistaken for
    // the negative codes of the two action keys.
    return hit->character;
}

TEST(ScreenKeyboard, EveryKeyTypesItsHalvesFromEdgeToEdgeAndCarriesItsLabel) {
    std::size_t typingKeys = 0;
    for (const PublishedRow& row : Published()) {
        for (const PublishedKey& key : row.keys) {
            // Counted here and compared after the loops, because the loops check only the keys the
            // table holds and would pass on an empty one.
            ++typingKeys;
            const int right = key.left + 36;
            const char16_t lower = key.lower ? key.lower : key.upper;
            // Both edge pixels and one in the middle are clicked. For the key at 40 these are x
            // 40, 58 and 76.
            for (const int x : {key.left, key.left + 18, right}) {
                // The first and last y of the upper half, so a split that is off by one pixel
                // shows up here or in the loop for the lower half.
                for (const int y : {row.top, row.lowerTop - 1})
                    EXPECT_EQ(Typed(x, y), key.upper) << "upper half at " << Where(x, y);
                for (const int y : {row.lowerTop, row.bottom})
                    EXPECT_EQ(Typed(x, y), lower) << "lower half at " << Where(x, y);
            }
            // The hit carries an index into ScreenKeys(), which ties the clicked region to the
            // label of the same key.
            const auto hit = HitScreenKey(key.left, row.top);
            ASSERT_TRUE(hit) << Where(key.left, row.top);
            EXPECT_EQ(ScreenKeys()[hit->key].label, key.label) << Where(key.left, row.top);
            // Just outside the key on either side lies a gap (or the row's end).
            for (const int x : {key.left - 1, right + 1}) {
                const int got = Typed(x, row.top);
                EXPECT_TRUE(got == 0 || got == -1) << "edge at " << Where(x, row.top);
            }
        }
    }
    // The rows hold 13, 12, 11 and 10 typing keys.
    EXPECT_EQ(typingKeys, 46u);
}

TEST(ScreenKeyboard, GapsBetweenKeysAndRowsTypeNothing) {
    for (const PublishedRow& row : Published()) {
        // Written as i + 1 < size because size() is unsigned and size() - 1 would wrap round for
        // an empty row. The last key has no right neighbour and is left out.
        for (std::size_t i = 0; i + 1 < row.keys.size(); ++i) {
            // Walks every pixel between two neighbours. Keys at 40 and 81 leave a gap from 77 to
            // 80.
            for (int x = row.keys[i].left + 37; x < row.keys[i + 1].left; ++x)
                EXPECT_EQ(Typed(x, row.lowerTop), 0) << "gap at " << Where(x, row.lowerTop);
        }
    }
    // These are the strips between the key rows (38 to 39, 77 to 79, 117 to 120), two lines
    // between the last row and the space bar, and one far below everything.
    for (const int y : {38, 39, 77, 78, 79, 117, 118, 119, 120, 158, 167, 400}) {
        // The x values stay left of Enter, which starts at 552 and covers the strip between the
        // second and third rows.
        for (const int x : {60, 100, 300, 500})
            EXPECT_EQ(Typed(x, y), 0) << "between rows at " << Where(x, y);
    }
}

// Probes each large key at opposite corners and just beyond its edges. The corners are inclusive:
// Backspace spans 572 to 608 by 0 to 37, Enter 552 to 608 by 41 to 116, and the space bar 175 to
// 415 by 169 to 205.
TEST(ScreenKeyboard, BackspaceEnterAndPointsOffTheKeys) {
    struct Case {
        int x, y;
        // Uses the codes of Typed: a character, 0 for no hit, -1 for Backspace and -2 for Enter.
        int typed;
        const char* what;
    };
    const Case cases[] = {
        {572, 0, -1, "BS top left"},
        {608, 37, -1, "BS bottom right"},
        {571, 10, 0, "left of BS"},
        {609, 10, 0, "right of BS"},
        {590, 38, 0, "below BS"},
        {552, 41, -2, "Enter top left"},
        {608, 116, -2, "Enter bottom right"},
        {580, 78, -2, "Enter between the rows it spans"},
        {552, 40, 0, "above Enter"},
        {552, 117, 0, "below Enter"},
        {551, 60, 0, "left of Enter"},
        {609, 100, 0, "right of Enter"},
        {39, 10, 0, "left of the first key"},
        {0, 0, 0, "blank key of the digit row"},
        {40, -1, 0, "above the top row"},
        {50, 60, 0, "blank key of the Q row"},
        {60, 100, 0, "blank key of the A row"},
        {80, 140, 0, "blank key of the Z row"},
        {530, 100, 0, "blank key at the end of the A row"},
        {520, 140, 0, "blank key at the end of the Z row"},
        // The space bar, below the designed picture, whose last row ends at y 165.
        {175, 169, ' ', "space bar top left"},
        {415, 205, ' ', "space bar bottom right"},
        {300, 166, 0, "between the picture and the space bar"},
        {174, 180, 0, "left of the space bar"},
        {416, 180, 0, "right of the space bar"},
        {300, 206, 0, "below the space bar"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(c.x, c.y), c.typed) << c.what << Where(c.x, c.y);
}

TEST(ScreenKeyboard, PicturePixelsLieTwoPixelsRightOfAndBelowTheClickPoints) {
    // The first key is drawn from (42, 2); its click region starts at (40, 0).
    EXPECT_EQ(HitScreenKeyInPicture(42, 2)->character, u'\u0E45');
    // Picture point (41, 2) becomes click point (39, 0), one pixel left of the first key. The next
    // check becomes (40, -1), one pixel above it.
    EXPECT_FALSE(HitScreenKeyInPicture(41, 2));
    EXPECT_FALSE(HitScreenKeyInPicture(42, 1));
    // The key's last pixel: (78, 39) in the picture is click point (76, 37), the inclusive bottom
    // right corner.
    EXPECT_EQ(HitScreenKeyInPicture(42 + 36, 2 + 37)->character, u'\u0E45');
}

// Text and selection before one typed character, then text and caret after it. The selection
// afterwards is not a field because it must be empty in every row.
struct EditCase {
    const char* what;
    std::u16string_view text;
    Position selStart, selLength;
    std::u16string_view after;
    Position caret;
};

// Shows that the typed character takes the place of the selection and the caret moves just past
// it. In "xabcx" with "abc" selected, the three units give way to one and the caret goes from 1 to
// 2.
TEST(ScreenKeyboard, ClickedCharacterReplacesTheSelectionAndMovesOn) {
    const EditCase cases[] = {
        {"empty text", u"", 0, 0, u"\u0E01", 1},
        {"caret inside", u"ab", 1, 0, u"a\u0E01b", 2},
        {"selection replaced", u"xabcx", 1, 3, u"x\u0E01x", 2},
        {"second line", u"ab\r\ncd", 6, 0, u"ab\r\ncd\u0E01", 7},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextModel memo;
        // Positions include both units of a line break, so caret 6 in "ab\r\ncd" is the end of the
        // second line.
        Load(memo, c.text, c.selStart, c.selLength);
        // With the check level Off the character goes in unchanged whatever stands before it, so
        // the rows test only the editing and not the Thai sequence rules.
        TypeCharChecked(memo, u'\u0E01', SequenceCheckLevel::Off);
        EXPECT_EQ(memo.Text(), c.after);
        EXPECT_EQ(memo.SelStart(), c.caret);
        EXPECT_EQ(memo.SelLength(), 0);
    }
}

}  // namespace
}  // namespace quenra
