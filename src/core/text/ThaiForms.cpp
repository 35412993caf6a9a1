/*
 * Finds and repairs Thai sequences whose marks or vowels are doubled, split or out of order. Both
 * scans go left to right, cut cells with CellAt and compare a cell's marks with what StandardMarks
 * makes of them; FindThaiLookAlikes only reports spans, while NormaliseThai builds a new text and
 * counts its changes. Marks without a consonant are reported by the first and left as they are by
 * the second.
 */
#include "text/ThaiForms.h"

#include "ime/SequenceCheck.h"

namespace quenra {

namespace {

constexpr char16_t kSaraE = u'\u0E40';
constexpr char16_t kSaraAe = u'\u0E41';
constexpr char16_t kSaraAa = u'\u0E32';
constexpr char16_t kSaraAm = u'\u0E33';
constexpr char16_t kNikhahit = u'\u0E4D';

using Place = ThaiCellPlace;

// Place::Base covers more than consonants, so CellAt tells a real base by its class as well.
bool IsMark(char16_t c) { return CellPlaceOf(c) != Place::Base; }

// The marks of one cell as they should be: one below or above vowel, then one top mark, the
// later of two for one place winning (libthai's rule: a cell with both a below and an above
// vowel keeps the below one).
std::u16string StandardMarks(std::u16string_view marks) {
    char16_t low = 0, up = 0, top = 0;
    for (const char16_t c : marks) {
        switch (CellPlaceOf(c)) {
            case Place::Below:
                low = c;
                break;
            case Place::Above:
                // An Either mark that came first was put in up; a true Above mark takes that place
                // and moves it to top. Either + Above thus gives the same result as Above +
                // Either.
                if (up && CellPlaceOf(up) == Place::Either) top = up;
                up = c;
                break;
            case Place::Top:
                top = c;
                break;
            case Place::Either:
                if (!up)
                    up = c;
                else
                    top = c;
                break;
            case Place::Base:
                break;
        }
    }
    std::u16string out;
    // With Below, Above and Top marks in one cell, the Above one is dropped and two marks remain.
    if (low)
        out.push_back(low);
    else if (up)
        out.push_back(up);
    if (top) out.push_back(top);
    return out;
}

// One base and the marks on it.
struct Cell {
    std::size_t start = 0;
    std::size_t marksStart = 0;  // == start for marks without a base
    std::size_t end = 0;
    bool hasBase = false;
};

Cell CellAt(std::u16string_view text, std::size_t i) {
    Cell cell{i, i, i, false};
    if (!IsMark(text[i])) {
        cell.hasBase = ClassOfChar(text[i]) == ThaiCharClass::Cons;
        cell.marksStart = ++i;
        if (!cell.hasBase) {  // a base that takes no marks: its marks are orphans
            cell.end = i;
            return cell;
        }
    }
    while (i < text.size() && IsMark(text[i])) ++i;
    cell.end = i;
    return cell;
}

}  // namespace

std::u16string_view DescribeLookAlike(ThaiLookAlike kind) {
    switch (kind) {
        case ThaiLookAlike::DoubleSaraE:
            return u"two sara e (เ + เ) where sara ae (แ) is meant";
        case ThaiLookAlike::SplitSaraAm:
            return u"nikhahit + sara aa (ํ + า) where sara am (ำ) is meant";
        case ThaiLookAlike::ToneBeforeVowel:
            return u"a tone mark typed before the vowel of its consonant";
        case ThaiLookAlike::DoubledMark:
            return u"a second mark where the consonant has room for one";
        case ThaiLookAlike::OrphanMark:
            return u"a mark with no consonant under it";
    }
    return u"";
}

std::vector<ThaiLookAlikeSpan> FindThaiLookAlikes(std::u16string_view text) {
    std::vector<ThaiLookAlikeSpan> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == kSaraE && i + 1 < text.size() && text[i + 1] == kSaraE) {
            out.push_back({i, 2, ThaiLookAlike::DoubleSaraE});
            i += 2;
            continue;
        }
        // Past this test c is a mark or a consonant, so the cell cut below either has a base or is
        // a run of orphan marks.
        if (!IsMark(c) && ClassOfChar(c) != ThaiCharClass::Cons) {
            ++i;
            continue;
        }
        const Cell cell = CellAt(text, i);
        const std::u16string_view marks = text.substr(cell.marksStart, cell.end - cell.marksStart);
        if (cell.hasBase || cell.marksStart > cell.start) {
            // Nikhahit closing the cell with sara aa next is a split sara am.
            if (!marks.empty() && cell.end < text.size() && text[cell.end] == kSaraAa &&
                marks.find(kNikhahit) != std::u16string_view::npos) {
                // The span runs from the first nikhahit through the sara aa, with any marks
                // between. Consonant at 0, nikhahit at 1, tone mark at 2 and sara aa at 3 give
                // start 1 and length 3.
                const std::size_t at = cell.marksStart + marks.find(kNikhahit);
                out.push_back({at, cell.end + 1 - at, ThaiLookAlike::SplitSaraAm});
            } else if (cell.hasBase && !marks.empty()) {
                const std::u16string standard = StandardMarks(marks);
                // StandardMarks only drops or reorders marks, so a shorter result means one had no
                // room, and an equal length with other contents means the order alone was wrong.
                // Length has to be tested first, because a shortened result differs from marks
                // too.
                if (standard.size() < marks.size())
                    out.push_back({cell.marksStart, marks.size(), ThaiLookAlike::DoubledMark});
                else if (standard != marks)
                    out.push_back({cell.marksStart, marks.size(), ThaiLookAlike::ToneBeforeVowel});
            }
        }
        if (!cell.hasBase && cell.marksStart == cell.start)
            out.push_back({cell.start, cell.end - cell.start, ThaiLookAlike::OrphanMark});
        i = cell.end;
    }
    return out;
}

NormalisedThai NormaliseThai(std::u16string_view text) {
    NormalisedThai result;
    std::u16string& out = result.text;
    // Enough for the whole result, as no rewrite below is longer than what it replaces.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == kSaraE && i + 1 < text.size() && text[i + 1] == kSaraE) {
            out.push_back(kSaraAe);
            ++result.changes;
            i += 2;
            continue;
        }
        if (ClassOfChar(c) != ThaiCharClass::Cons) {
            // Orphan marks and everything that takes none stay as they are.
            out.push_back(c);
            ++i;
            continue;
        }
        const Cell cell = CellAt(text, i);
        const std::u16string_view marks = text.substr(cell.marksStart, cell.end - cell.marksStart);
        out.push_back(c);
        const bool splitAm = cell.end < text.size() && text[cell.end] == kSaraAa &&
                             marks.find(kNikhahit) != std::u16string_view::npos;
        if (splitAm) {
            // The cell's other marks, then sara am: น + ้ + ํ + า is น้ำ.
            std::u16string rest;
            // Every nikhahit goes, since the single sara am pushed below stands for it and the
            // sara aa.
            for (const char16_t m : marks)
                if (m != kNikhahit) rest.push_back(m);
            out += StandardMarks(rest);
            out.push_back(kSaraAm);
            ++result.changes;
            i = cell.end + 1;
            continue;
        }
        const std::u16string standard = StandardMarks(marks);
        // A cell counts as one change, however many of its marks move or drop out.
        if (standard != marks) ++result.changes;
        out += standard;
        i = cell.end;
    }
    return result;
}

}  // namespace quenra
