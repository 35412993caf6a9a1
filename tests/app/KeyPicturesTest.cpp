// The pictures of the keyboard, the pad and the keymap drawn against their hit maps.
#include "WindowCommandsFixture.h"

namespace quenra {
namespace {

// Connected regions of pixels that differ from the background: the drawn boxes, since boxes are
// parted by background and everything drawn lies inside a box.
std::vector<QRect> DrawnBoxes(const QImage& image, QRgb background) {
    std::vector<QRect> boxes;
    std::vector<char> seen(std::size_t(image.width() * image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto at = [&](int px, int py) -> char& {
                return seen[std::size_t(py * image.width() + px)];
            };
            if (at(x, y) || image.pixel(x, y) == background) continue;
            QRect box(x, y, 1, 1);
            std::vector<QPoint> stack{{x, y}};
            at(x, y) = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!image.rect().contains(q) || at(q.x(), q.y()) ||
                        image.pixel(q) == background)
                        continue;
                    at(q.x(), q.y()) = 1;
                    stack.push_back(q);
                }
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Dark pixels (text) inside a rectangle of a picture: well darker than the faces and rules inside
// the rectangles measured (the darkest, the rule between a key's halves, is grey 213).  How dark
// a thin stroke gets depends on the rasterizer: Windows draws a 15-pixel face's thin stems in
// mid grey.
int Ink(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 150) ++n;
    return n;
}

TEST(KeyPictures, KeyboardPictureIsDrawnFromTheHitMap) {
    const QImage picture = DrawScreenKeyboardPicture();
    ASSERT_EQ(picture.size(), QSize(kScreenKeyPictureWidth, kScreenKeyPictureHeight));
    const std::vector<QRect> boxes = DrawnBoxes(picture, picture.pixel(0, 0));
    const auto keys = ScreenKeys();
    ASSERT_EQ(boxes.size(), keys.size());
    std::set<std::size_t> found;
    for (const QRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << "box at " << box.x() << "," << box.y());
        // The box's centre, moved back by the offset, hits the key whose region it is.
        const QPoint centre = box.center();
        std::optional<std::size_t> key;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const ScreenKey& k = keys[i];
            if (QRect(QPoint(k.left, k.top), QPoint(k.right, k.bottom))
                    .translated(kScreenKeyPictureOffset, kScreenKeyPictureOffset) == box)
                key = i;
        }
        ASSERT_TRUE(key) << "a box that is no key's region moved by the offset";
        EXPECT_TRUE(found.insert(*key).second);
        const ScreenKey& k = keys[*key];
        const auto hit = HitScreenKeyInPicture(centre.x(), centre.y());
        if (k.kind == ScreenKeyKind::Blank) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->key, *key);
        // Something is printed on the key; a split key in both of its halves.
        const QRect inside = box.adjusted(1, 1, -1, -1);
        if (k.IsSplit()) {
            const int split = k.lowerTop + kScreenKeyPictureOffset;
            QRect upper = inside, lower = inside;
            upper.setBottom(split - 1);
            lower.setTop(split + 1);
            EXPECT_GT(Ink(picture, upper), 0) << "upper half";
            EXPECT_GT(Ink(picture, lower), 0) << "lower half";
        } else {
            EXPECT_GT(Ink(picture, inside), 0);
        }
    }
}

TEST(KeyPictures, PadPictureIsDrawnFromTheCellBounds) {
    const QImage picture = DrawAccentPadPicture();
    ASSERT_EQ(picture.size(), QSize(kAccentPictureWidth, kAccentPictureHeight));
    const std::vector<QRect> boxes = DrawnBoxes(picture, picture.pixel(kAccentPictureBox, 0));
    ASSERT_EQ(boxes.size(), std::size_t(kAccentPadRows * kAccentPadColumns));
    std::set<std::pair<int, int>> found;
    for (const QRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << "box at " << box.x() << "," << box.y());
        const auto cell = AccentPictureCellAt(box.center().x(), box.center().y());
        ASSERT_TRUE(cell);
        EXPECT_TRUE(found.insert({cell->row, cell->column}).second);
        EXPECT_EQ(box, QRect(AccentPictureBoxLeft(cell->column), AccentPictureBoxTop(cell->row),
                             kAccentPictureBox, kAccentPictureBox));
        EXPECT_GT(Ink(picture, box.adjusted(1, 1, -2, -2)), 0);
    }
}

TEST(KeyPictures, KeymapShowsEveryRomanizedKeyWithItsRingInOrder) {
    std::map<char, int> seen;
    int perColumn[kKeymapColumns] = {};
    for (const KeymapLine& line : RomanizedKeymapLines()) {
        SCOPED_TRACE(line.keys);
        ASSERT_TRUE(line.column >= 0 && line.column < kKeymapColumns);
        ++perColumn[line.column];
        std::u16string expected;
        for (const char key : line.keys) {
            ++seen[key];
            const RomanizedKey* entry = FindRomanizedKey(key);
            ASSERT_NE(entry, nullptr);
            if (line.keys.size() == 1 && !entry->ring.empty())
                expected.assign(entry->ring.begin(), entry->ring.end());
            else
                expected.push_back(entry->base);
        }
        EXPECT_EQ(line.characters, expected);
    }
    for (const RomanizedKey& key : RomanizedKeyTable)
        EXPECT_EQ(seen[key.key], 1) << "key " << key.key;
    EXPECT_EQ(seen.size(), RomanizedKeyTable.size());
    for (int column = 0; column < kKeymapColumns; ++column)
        EXPECT_EQ(perColumn[column], 9) << "column " << column;

    const QImage picture = DrawRomanizedKeymapPicture();
    ASSERT_EQ(picture.size(), QSize(kKeymapPictureWidth, kKeymapPictureHeight));
    // Vertical rules part the columns over the full height.
    const int columnWidth = kKeymapPictureWidth / kKeymapColumns;
    for (const int x : {columnWidth, 2 * columnWidth}) {
        EXPECT_EQ(Ink(picture, QRect(x, 0, 1, kKeymapPictureHeight)), kKeymapPictureHeight)
            << "rule at " << x;
    }
}

}  // namespace
}  // namespace quenra
