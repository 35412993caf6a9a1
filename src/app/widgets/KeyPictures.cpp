// Drawing of the keyboard, pad and keymap pictures.
#include "widgets/KeyPictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ime/AccentPadGrid.h"
#include "ime/AccentPadPicture.h"
#include "ime/Romanized.h"
#include "ime/ScreenKeyboard.h"

namespace quenra {
namespace {

// These fixed colours don't follow the application's palette, so the pictures look the same under
// any theme.
const QColor kBackground(0xC8, 0xC8, 0xC8);
const QColor kKeyFace(0xFB, 0xFB, 0xF8);
const QColor kBlankFace(0xE4, 0xE4, 0xE0);
const QColor kActionFace(0xDD, 0xE6, 0xF2);
// Also the colour of the vertical rules between the columns of the romanized keymap.
const QColor kKeyEdge(0x50, 0x50, 0x50);
const QColor kHalfRule(0xD0, 0xD6, 0xE2);
const QColor kLabelInk(0x1F, 0x3F, 0x8F);
const QColor kInk(Qt::black);

// Thai text in the designed face where it exists; elsewhere the font system's Thai fallback.
QFont ThaiFont(int pixels) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

// Sizes are in pixels, not points, because the boxes the text must fit into are fixed in pixels
// too.
QFont LabelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A box with a one-pixel edge covering exactly `box`, no pixel more.
void DrawBox(QPainter& painter, const QRect& box, const QColor& face) {
    // The edge colour fills the whole box first and the face then covers all but the outermost
    // ring, so the two fills can't change places.
    painter.fillRect(box, kKeyEdge);
    painter.fillRect(box.adjusted(1, 1, -1, -1), face);
}

void DrawText(QPainter& painter, const QRect& area, const QString& text, const QFont& font,
              const QColor& ink, Qt::Alignment align = Qt::AlignCenter) {
    // The clip, font and pen set below are undone at the end, so a clip to one key can't hide what
    // is drawn for the next.
    painter.save();
    painter.setClipRect(area);  // a tall glyph never spills onto the next key
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(area, int(align), text);
    painter.restore();
}

// A key's characters, centred by their ink rather than by their line: a mark shown alone sits
// far above its line in some faces, and centring the line in half a key would clip it away.
void DrawCharacters(QPainter& painter, const QRect& area, const QString& text, const QFont& font) {
    // The rectangle is measured from the text's origin on the baseline, so ink above the baseline
    // has negative y. Subtracting its centre from the area's gives the origin to draw at: ink from
    // -20 to -16 has its centre at -18, so in an area centred on 30 the baseline goes to 48 and
    // the ink covers 28 to 32.
    const QRect ink = QFontMetrics(font).tightBoundingRect(text);
    // Text that leaves no ink, such as a space, has no centre to place, so it is centred by its
    // line instead.
    if (ink.isEmpty()) {
        DrawText(painter, area, text, font, kInk);
        return;
    }
    painter.save();
    painter.setClipRect(area);
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(area.center() - ink.center(), text);
    painter.restore();
}

QImage Canvas(int width, int height, const QColor& background) {
    // A new QImage holds undefined pixels; the fill must come before any painting, since the
    // drawing doesn't cover the gaps between boxes.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

}  // namespace

QString ShownAlone(char16_t character) {
    const QChar ch(character);
    // The Unicode category decides, not a list of characters: the tone mark U+0E48 is a
    // non-spacing mark and comes back as two characters, circle first, while the vowel U+0E32 is a
    // letter and comes back alone.
    if (ch.category() == QChar::Mark_NonSpacing || ch.category() == QChar::Mark_Enclosing)
        return QString(QChar(u'\u25CC')) + ch;
    return QString(ch);
}

QImage DrawScreenKeyboardPicture() {
    QImage image = Canvas(kScreenKeyPictureWidth, kScreenKeyPictureHeight, kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont label = LabelFont(10, true);
    const QFont action = LabelFont(11, true);
    for (const ScreenKey& key : ScreenKeys()) {
        // The right and bottom of a click region belong to the key, hence the 1 added to each
        // size: a region from 10 to 39 gives a box 30 pixels wide.
        const QRect box(key.left + kScreenKeyPictureOffset, key.top + kScreenKeyPictureOffset,
                        key.right - key.left + 1, key.bottom - key.top + 1);
        const QRect inside = box.adjusted(1, 1, -1, -1);
        // Inside this switch, continue goes on to the next key, while break leads to the character
        // drawing below it.
        switch (key.kind) {
            case ScreenKeyKind::Blank:
                DrawBox(painter, box, kBlankFace);
                continue;
            case ScreenKeyKind::Backspace:
            case ScreenKeyKind::Enter:
                DrawBox(painter, box, kActionFace);
                DrawText(painter, inside,
                         QString::fromLatin1(key.label.data(), qsizetype(key.label.size())), action,
                         kLabelInk);
                continue;
            case ScreenKeyKind::Character:
                break;
        }
        DrawBox(painter, box, kKeyFace);
        if (key.upper == u' ') {  // the space bar: its name, as the action keys show theirs
            DrawText(painter, inside,
                     QString::fromLatin1(key.label.data(), qsizetype(key.label.size())), action,
                     kLabelInk);
            continue;
        }
        // The Latin label sits in the top left corner; the Thai characters fill the rest.
        QRect thai = inside;
        if (!key.label.empty()) {
            DrawText(painter, QRect(inside.left() + 1, inside.top(), 10, 12),
                     QString::fromLatin1(key.label.data(), qsizetype(key.label.size())), label,
                     kLabelInk, Qt::AlignLeft | Qt::AlignTop);
            // Only the left edge moves, so the Thai area gets 10 pixels narrower; a key without a
            // label keeps its full width.
            thai.setLeft(inside.left() + 10);
        }
        if (key.IsSplit()) {
            // The split is stored in click coordinates, so it needs the same offset as the box.
            const int split = key.lowerTop + kScreenKeyPictureOffset;
            painter.fillRect(QRect(inside.left() + 2, split, inside.width() - 4, 1), kHalfRule);
            // The row of the rule belongs to neither half. With the inside from 13 to 40 and the
            // split at 27, the upper half gets rows 13 to 26 and the lower one rows 28 to 40.
            DrawCharacters(painter,
                           QRect(thai.left(), inside.top(), thai.width(), split - inside.top()),
                           ShownAlone(key.upper), ThaiFont(14));
            DrawCharacters(painter,
                           QRect(thai.left(), split + 1, thai.width(), inside.bottom() - split),
                           ShownAlone(key.lower), ThaiFont(14));
        } else {
            // A key that isn't split shows its upper character alone, in a larger face as it has
            // the whole height.
            DrawCharacters(painter, thai, ShownAlone(key.upper), ThaiFont(17));
        }
    }
    return image;
}

QImage DrawAccentPadPicture() {
    QImage image = Canvas(kAccentPictureWidth, kAccentPictureHeight, kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = LabelFont(15, false);
    const QColor light(Qt::white), shade(0x80, 0x80, 0x80), face(0xEC, 0xEA, 0xE4);
    for (int row = 0; row < kAccentPadRows; ++row) {
        for (int column = 0; column < kAccentPadColumns; ++column) {
            const QRect box(AccentPictureBoxLeft(column), AccentPictureBoxTop(row),
                            kAccentPictureBox, kAccentPictureBox);
            // Raised look: light top and left edges, shaded bottom and right ones.
            painter.fillRect(box, shade);
            // Each fill leaves part of the one before it showing: this one spares the last row and
            // column, which stay shaded, and the next also spares the first row and column, which
            // stay light.
            painter.fillRect(box.adjusted(0, 0, -1, -1), light);
            painter.fillRect(box.adjusted(1, 1, -1, -1), face);
            DrawText(painter, box.adjusted(1, 1, -1, -1), ShownAlone(AccentPadCodeAt(row, column)),
                     font, kInk);
        }
    }
    return image;
}

std::vector<KeymapLine> RomanizedKeymapLines() {
    // Three columns of nine lines.  The digits share one line: each gives one tone mark.
    static const char* const kColumns[kKeymapColumns][9] = {
        {"b", "p", "m", "f", "d", "y", "n", "l", "s"},
        {"r", "c", "j", "g", "k", "h", "a", "i", "u"},
        {"e", "o", "w", "t", "12345", "z", "q", "x", "v"},
    };
    std::vector<KeymapLine> lines;
    for (int column = 0; column < kKeymapColumns; ++column) {
        // Each column must name all nine lines: a missing entry would be a null pointer, from
        // which no std::string can be made.
        for (const char* keys : kColumns[column]) {
            KeymapLine line{column, keys, {}};
            for (const char key : line.keys) {
                const RomanizedKey* entry = FindRomanizedKey(key);
                // A key without an entry adds nothing, so a line may end up with fewer characters
                // than keys, or with none.
                if (!entry) continue;
                // A single key lists its whole ring; on a line of several keys each gives just its
                // base character, so "12345" yields at most five.
                if (line.keys.size() == 1 && !entry->ring.empty()) {
                    line.characters.assign(entry->ring.begin(), entry->ring.end());
                } else {
                    line.characters.push_back(entry->base);
                }
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

QImage DrawRomanizedKeymapPicture() {
    QImage image = Canvas(kKeymapPictureWidth, kKeymapPictureHeight, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Whole-number division: 680 / 3 gives 226, so the rules stand at 226 and 452 and the last two
    // pixels stay unused at the right.
    const int columnWidth = kKeymapPictureWidth / kKeymapColumns;
    for (int rule = 1; rule < kKeymapColumns; ++rule)
        painter.fillRect(QRect(rule * columnWidth, 0, 1, kKeymapPictureHeight), kKeyEdge);

    const QFont keyFont = LabelFont(15, true);
    const QFont arrowFont = LabelFont(14, false);
    constexpr int kLineHeight = 28;
    constexpr int kTop = 4;
    int lineInColumn = 0;
    int lastColumn = -1;
    for (const KeymapLine& line : RomanizedKeymapLines()) {
        // The count restarts whenever the column changes, which relies on the lines of a column
        // following one another. The start value -1 matches no column.
        if (line.column != lastColumn) lineInColumn = 0;
        lastColumn = line.column;
        const int left = line.column * columnWidth + 8;
        const int right = (line.column + 1) * columnWidth - 6;
        // The ninth line starts at 4 + 8 * 28 = 228 and ends within the height of 260; a tenth
        // would not fit.
        const int top = kTop + lineInColumn++ * kLineHeight;
        QString keys;  // several keys are spaced apart
        for (const char key : line.keys) {
            if (!keys.isEmpty()) keys += u' ';
            keys += QChar::fromLatin1(key);
        }
        const int keysWidth = QFontMetrics(keyFont).horizontalAdvance(keys);
        DrawText(painter, QRect(left, top, keysWidth + 2, kLineHeight), keys, keyFont, kLabelInk,
                 Qt::AlignLeft | Qt::AlignVCenter);
        const int arrowLeft = left + keysWidth + 6;
        DrawText(painter, QRect(arrowLeft, top, 18, kLineHeight), QStringLiteral("\u2192"),
                 arrowFont, kInk, Qt::AlignLeft | Qt::AlignVCenter);
        // The characters share what is left of the line evenly, in ring order.
        const int charsLeft = arrowLeft + 20;
        const int count = int(line.characters.size());
        // A line without characters gets pitch 0, which avoids a division by zero. With 176 pixels
        // left, 5 characters are held to the limit of 24 and drawn at size 18, while 11 get 16
        // each and are drawn at size 12.
        const int pitch = count ? std::min(24, (right - charsLeft) / count) : 0;
        // Long rings get a smaller face, so that neighbours never touch.
        const QFont thaiFont = ThaiFont(std::clamp(pitch - 4, 12, 18));
        for (int i = 0; i < count; ++i) {
            // Each character is clipped to its own pitch, so a wide one is cut off rather than
            // drawn over its neighbour.
            DrawText(painter, QRect(charsLeft + i * pitch, top, pitch, kLineHeight),
                     ShownAlone(line.characters[std::size_t(i)]), thaiFont, kInk);
        }
    }
    return image;
}

}  // namespace quenra
