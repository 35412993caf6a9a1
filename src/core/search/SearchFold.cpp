// The fold of a text to its search key.
#include "search/SearchFold.h"

#include <algorithm>
#include <array>

namespace quenra {

namespace {

constexpr char16_t kSaraAm = 0x0E33;     // ำ
constexpr char16_t kNikhahit = 0x0E4D;   // ํ
constexpr char16_t kSaraAa = 0x0E32;     // า
constexpr char16_t kSaraE = 0x0E40;      // เ
constexpr char16_t kSaraAe = 0x0E41;     // แ

// The Thai marks that stand above or below a consonant, with the place each takes in a key:
// below vowels, then above vowels, then tone marks, then the other signs.  0 for no mark.
int ThaiMarkRank(char16_t u) {
    if (u >= 0x0E38 && u <= 0x0E3A) return 1;                                   // ุ ู ฺ
    if (u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E37) || u == 0x0E47) return 2;  // ั ิ ี ึ ื ็
    if (u >= 0x0E48 && u <= 0x0E4B) return 3;                                   // ่ ้ ๊ ๋
    if (u >= 0x0E4C && u <= 0x0E4E) return 4;                                   // ์ ํ ๎
    return 0;
}

// Half-width katakana U+FF66..U+FF9D as full-width katakana.
constexpr std::array<char16_t, 0xFF9D - 0xFF66 + 1> kHalfKatakana = {
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3,  // ｦｧｨｩｪｫｬｭｮｯ
    0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1,  // ｰｱｲｳｴｵｶｷｸｹ
    0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6,  // ｺｻｼｽｾｿﾀﾁﾂﾃ
    0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8,  // ﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍ
    0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,  // ﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗ
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3,                                  // ﾘﾙﾚﾛﾜﾝ
};

// A full-width kana with the voiced (ﾞ) or semi-voiced (ﾟ) mark that follows it, or 0 when the
// two do not make one character.
char16_t WithSoundMark(char16_t kana, char16_t mark) {
    if (mark == 0xFF9E) {
        if (kana == 0x30A6) return 0x30F4;  // ヴ
        if ((kana >= 0x30AB && kana <= 0x30C1 && (kana - 0x30AB) % 2 == 0) ||
            (kana >= 0x30C4 && kana <= 0x30C8 && (kana - 0x30C4) % 2 == 0) ||
            (kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0))
            return char16_t(kana + 1);
        if (kana == 0x30EF) return 0x30F7;  // ヷ
        if (kana == 0x30F2) return 0x30FA;  // ヺ
        return 0;
    }
    if (mark == 0xFF9F && kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0)
        return char16_t(kana + 2);
    return 0;
}

// The look-alike fold of one unit that stands alone (full-width and half-width forms, the wave
// dash); the unit itself when it has none.
char16_t LookAlikeUnit(char16_t u) {
    if (u >= 0xFF01 && u <= 0xFF5E) return char16_t(u - 0xFF01 + 0x21);  // full-width ASCII
    if (u == 0x3000) return u' ';                                           // ideographic space
    if (u == 0x301C) return u'~';                                           // 〜, as ～ folds
    if (u >= 0xFF66 && u <= 0xFF9D) return kHalfKatakana[u - 0xFF66];
    switch (u) {
        case 0xFF61: return 0x3002;  // ｡
        case 0xFF62: return 0x300C;  // ｢
        case 0xFF63: return 0x300D;  // ｣
        case 0xFF64: return 0x3001;  // ､
        case 0xFF65: return 0x30FB;  // ･
        case 0xFF9E: return 0x309B;  // ﾞ alone
        case 0xFF9F: return 0x309C;  // ﾟ alone
        default: return u;
    }
}

class Folder {
  public:
    Folder(std::u16string_view text, const FoldRules& rules, FoldedText& out, bool withMap)
        : text_(text), rules_(rules), out_(out), withMap_(withMap) {}

    void Run() {
        out_.key.reserve(text_.size());
        if (withMap_) {
            out_.from.reserve(text_.size());
            out_.to.reserve(text_.size());
        }
        std::size_t i = 0;
        while (i < text_.size()) {
            if (!rules_.lookAlike) {
                Emit(text_[i], i, i + 1);
                ++i;
                continue;
            }
            const char16_t u = text_[i];
            if (u == kSaraE && i + 1 < text_.size() && text_[i + 1] == kSaraE) {
                Emit(kSaraAe, i, i + 2);  // เเ reads as แ
                i += 2;
            } else if (u >= 0xFF66 && u <= 0xFF9D && i + 1 < text_.size() &&
                       WithSoundMark(kHalfKatakana[u - 0xFF66], text_[i + 1]) != 0) {
                Emit(WithSoundMark(kHalfKatakana[u - 0xFF66], text_[i + 1]), i, i + 2);
                i += 2;
            } else if (ThaiMarkRank(u) != 0 || u == kSaraAm) {
                i = Marks(i);
            } else {
                Emit(LookAlikeUnit(u), i, i + 1);
                ++i;
            }
        }
    }

  private:
    void Emit(char16_t u, std::size_t from, std::size_t to) {
        out_.key.push_back(rules_.foldCase ? FoldCase(u) : u);
        if (withMap_) {
            out_.from.push_back(from);
            out_.to.push_back(to);
        }
    }

    // A run of marks on one consonant, ำ (as ํ and า) and a ํ+า among them, from `start`: the
    // marks in the order of their ranks (stable), then the า, all with the span of the run.
    // A run holds at most kMostMarks marks; a longer one (no real text has one) goes on as a
    // run of its own.
    static constexpr std::size_t kMostMarks = 32;

    std::size_t Marks(std::size_t start) {
        char16_t marks[kMostMarks];
        std::size_t count = 0;
        bool aa = false;
        std::size_t i = start;
        while (i < text_.size() && count < kMostMarks) {
            const char16_t u = text_[i];
            const int rank = ThaiMarkRank(u);
            if (u == kSaraAm && !aa) {
                marks[count++] = kNikhahit;
                aa = true;
            } else if (u == kSaraAa && !aa && count > 0 && marks[count - 1] == kNikhahit) {
                aa = true;
            } else if (rank != 0 && !(aa && rank != 3)) {
                // After the า of ำ only a tone mark still belongs on the consonant.
                marks[count++] = u;
            } else {
                break;
            }
            ++i;
        }
        // In the order of their ranks, marks of one rank as they came (an insertion sort: a
        // run is a few marks).
        for (std::size_t a = 1; a < count; ++a) {
            const char16_t m = marks[a];
            std::size_t b = a;
            for (; b > 0 && ThaiMarkRank(marks[b - 1]) > ThaiMarkRank(m); --b) marks[b] = marks[b - 1];
            marks[b] = m;
        }
        for (std::size_t a = 0; a < count; ++a) Emit(marks[a], start, i);
        if (aa) Emit(kSaraAa, start, i);
        return i;
    }

    std::u16string_view text_;
    const FoldRules& rules_;
    FoldedText& out_;
    bool withMap_;
};

}  // namespace

char16_t FoldCase(char16_t u) {
    if (u < 0x80) return (u >= u'A' && u <= u'Z') ? char16_t(u + 0x20) : u;
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return char16_t(u + 0x20);           // À..Þ
    if (u >= 0x100 && u <= 0x137) return char16_t(u | 1);                          // Ā..ķ
    if (u >= 0x139 && u <= 0x148) return char16_t(((u - 1) | 1) + 1);              // Ĺ..ň
    if (u >= 0x14A && u <= 0x177) return char16_t(u | 1);                          // Ŋ..ŷ
    if (u == 0x178) return 0xFF;                                                   // Ÿ
    if (u >= 0x179 && u <= 0x17E) return char16_t(((u - 1) | 1) + 1);              // Ź..ž
    if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return char16_t(u + 0x20);         // Α..Ϋ
    if (u == 0x3C2) return 0x3C3;                                                  // final ς
    if (u == 0x386) return 0x3AC;
    if (u >= 0x388 && u <= 0x38A) return char16_t(u + 0x25);
    if (u == 0x38C) return 0x3CC;
    if (u == 0x38E || u == 0x38F) return char16_t(u + 0x3F);
    if (u >= 0x400 && u <= 0x40F) return char16_t(u + 0x50);                       // Ѐ..Џ
    if (u >= 0x410 && u <= 0x42F) return char16_t(u + 0x20);                       // А..Я
    if ((u >= 0x460 && u <= 0x481) || (u >= 0x48A && u <= 0x4BF)) return char16_t(u | 1);
    if (u >= 0x4D0 && u <= 0x52F) return char16_t(u | 1);
    if (u >= 0xFF21 && u <= 0xFF3A) return char16_t(u + 0x20);                     // Ａ..Ｚ
    return u;
}

char16_t FoldUnit(char16_t u, const FoldRules& rules) {
    if (rules.lookAlike) u = u == kSaraAm ? kNikhahit : LookAlikeUnit(u);
    return rules.foldCase ? FoldCase(u) : u;
}

bool FoldsWithThoseBefore(std::u16string_view text, std::size_t at, const FoldRules& rules) {
    if (!rules.lookAlike) return false;
    const char16_t u = text[at];
    if (ThaiMarkRank(u) != 0 || u == kSaraAm || u == kSaraE || (u >= 0xFF66 && u <= 0xFF9F))
        return true;
    return u == kSaraAa && at > 0 && text[at - 1] == kNikhahit;
}

FoldedText FoldText(std::u16string_view text, const FoldRules& rules) {
    FoldedText out;
    Folder(text, rules, out, /*withMap=*/true).Run();
    return out;
}

void FoldInto(std::u16string_view text, const FoldRules& rules, FoldedText& out, bool withMap) {
    out.key.clear();
    out.from.clear();
    out.to.clear();
    Folder(text, rules, out, withMap).Run();
}

std::u16string FoldKey(std::u16string_view text, const FoldRules& rules) {
    FoldedText out;
    Folder(text, rules, out, /*withMap=*/false).Run();
    return std::move(out.key);
}

}  // namespace quenra
