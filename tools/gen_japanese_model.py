#!/usr/bin/env python3
"""Writes the cost table of the Japanese text model that tells Shift_JIS from EUC-JP.

The model gives every JIS X 0208 cell (94 rows of 94 cells, shared by both encodings) a cost, the
number of bits -log2(p) in quarter bits, where p is the share of that character among the
non-ASCII characters of ordinary Japanese text.  Kanji take their shares from the newspaper
frequency ranks of KANJIDIC (the "F" field, the 2,500 most frequent kanji); everything else is
a class with a fixed share, spread evenly over its cells.  No running text is learned from.

Source: KANJIDIC, (C) the Electronic Dictionary Research and Development Group, used under the
Creative Commons Attribution-ShareAlike licence (the Debian package `kanjidic`,
/usr/share/edict/kanjidic).  The cells of JIS X 0208 are those of the Python standard library's
`euc_jp` codec; the NEC and IBM rows of Shift_JIS those of its `cp932` codec.

Usage:
  gen_japanese_model.py                   write src/core/encoding/JapaneseModelData.inc
  gen_japanese_model.py --output FILE     write FILE
  gen_japanese_model.py --check FILE      exit 1 (with a diff) when FILE differs from the output
  gen_japanese_model.py --kanjidic FILE   read KANJIDIC from FILE
"""

import argparse
import difflib
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUTPUT = ROOT / "src/core/encoding/JapaneseModelData.inc"
DEFAULT_KANJIDIC = pathlib.Path("/usr/share/edict/kanjidic")

# Shares of the non-ASCII characters of Japanese text, by class.
RANKED_KANJI = 0.38          # spread as 1 / (rank + RANK_OFFSET)
RANK_OFFSET = 40
LEVEL1_UNRANKED = 0.003      # level-1 kanji (rows 16-47) without a frequency rank
LEVEL2_UNRANKED = 0.0015     # level-2 kanji (rows 48-84) without a frequency rank
HIRAGANA = 0.36
KATAKANA = 0.10
RARE_KANA = 0.0005           # small vowels, ゎゐゑ, ヮヰヱヵヶヴ: each group together
COMMON_PUNCTUATION = 0.10
OTHER_ROW1 = 0.012
COMMON_ROW2 = 0.004
OTHER_ROW2 = 0.001
ROW3 = 0.02                  # full-width digits and Latin letters
GREEK = 0.001
CYRILLIC = 0.001
BOX_DRAWING = 0.0005
NEC_ROW13 = 0.001            # ①, Ⅰ, ㍉ ... (Shift_JIS 0x87xx)
NEC_SELECTED = 0.0003        # rows 89-92 (Shift_JIS 0xED/0xEE), spread over their cells
UNDEFINED_BITS = 28          # a cell no table holds
USER_DEFINED_BITS = 24       # rows 85-94 where nothing is defined: the user-defined area

# Costs outside the table, in bits.
HALF_WIDTH_START_BITS = 11   # a half-width katakana after anything but another one
HALF_WIDTH_NEXT_BITS = 5     # one more in a run (ASCII between does not end the run)
HALF_WIDTH_BESIDE_FULL_BITS = 6  # extra when it touches a full-width character
# Extra bits for some half-width katakana: the punctuation ｡｢｣､･ and the rare ｦ and small
# vowels, which old half-width texts use sparingly.
HALF_WIDTH_EXTRA_BITS = {"｡": 2, "､": 2, "｢": 3, "｣": 3, "･": 3, "ｦ": 2, "ｧ": 3, "ｨ": 3, "ｩ": 3,
                         "ｪ": 3, "ｫ": 3, "ｬ": 1, "ｭ": 1, "ｮ": 1}
JIS_X_0212_BITS = 20         # EUC-JP 0x8F a b
IBM_EXTENSION_BITS = 20      # Shift_JIS 0xFA40-0xFC4B
SHIFT_JIS_USER_DEFINED_BITS = 24  # Shift_JIS 0xF040-0xF9FC

RARE_HIRAGANA = "ぁぃぅぇぉゎゐゑ"
RARE_KATAKANA = "ァィゥェォヮヰヱヵヶヴ"
COMMON_ROW1 = "、。，．・：；？！゛゜ヽヾゝゞ々〆〇ー―‐／〜…‥‘’“”（）［］｛｝〈〉《》「」『』【】＋−＝＜＞％＃＆＊＠☆★○●◎◇"
COMMON_ROW2_CHARS = "◆□■△▲▽▼※〒→←↑↓"


def cell_char(row, cell):
    try:
        return bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp")
    except UnicodeDecodeError:
        return None


def cp932_defined(row, cell):
    """Whether code page 932 holds the cell (rows 13 and 89-92)."""
    lead = ((row + 1) >> 1) + (0x70 if row <= 62 else 0xB0)
    trail = cell + 0x3F + (cell >= 64) if row % 2 == 1 else cell + 0x9E
    try:
        bytes([lead, trail]).decode("cp932")
        return True
    except UnicodeDecodeError:
        return False


def read_ranks(path):
    ranks = {}
    with open(path, encoding="euc_jp") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.split()
            code = int(fields[1], 16)
            match = re.search(r" F(\d+)", line)
            if match:
                ranks[(code >> 8) - 0x20, (code & 0xFF) - 0x20] = int(match.group(1))
    return ranks


def shares(ranks):
    """p for every cell (row, cell) from 1, or None for an undefined cell."""
    p = {}
    chars = {(r, c): cell_char(r, c) for r in range(1, 95) for c in range(1, 95)}

    def spread(cells, total):
        for key in cells:
            p[key] = total / len(cells)

    def cells(pred):
        return [k for k, ch in chars.items() if ch is not None and pred(k, ch)]

    spread(cells(lambda k, ch: k[0] == 4 and ch not in RARE_HIRAGANA), HIRAGANA)
    spread(cells(lambda k, ch: k[0] == 4 and ch in RARE_HIRAGANA), RARE_KANA)
    spread(cells(lambda k, ch: k[0] == 5 and ch not in RARE_KATAKANA), KATAKANA)
    spread(cells(lambda k, ch: k[0] == 5 and ch in RARE_KATAKANA), RARE_KANA)
    spread(cells(lambda k, ch: k[0] == 1 and ch in COMMON_ROW1), COMMON_PUNCTUATION)
    spread(cells(lambda k, ch: k[0] == 1 and ch not in COMMON_ROW1), OTHER_ROW1)
    spread(cells(lambda k, ch: k[0] == 2 and ch in COMMON_ROW2_CHARS), COMMON_ROW2)
    spread(cells(lambda k, ch: k[0] == 2 and ch not in COMMON_ROW2_CHARS), OTHER_ROW2)
    spread(cells(lambda k, ch: k[0] == 3), ROW3)
    spread(cells(lambda k, ch: k[0] == 6), GREEK)
    spread(cells(lambda k, ch: k[0] == 7), CYRILLIC)
    spread(cells(lambda k, ch: k[0] == 8), BOX_DRAWING)

    kanji = cells(lambda k, ch: k[0] >= 16)
    weight = sum(1 / (ranks[k] + RANK_OFFSET) for k in kanji if k in ranks)
    for k in kanji:
        if k in ranks:
            p[k] = RANKED_KANJI / weight / (ranks[k] + RANK_OFFSET)
    spread([k for k in kanji if k not in ranks and k[0] < 48], LEVEL1_UNRANKED)
    spread([k for k in kanji if k not in ranks and k[0] >= 48], LEVEL2_UNRANKED)

    spread([(13, c) for c in range(1, 95) if cp932_defined(13, c)], NEC_ROW13)
    spread([(r, c) for r in range(89, 93) for c in range(1, 95) if cp932_defined(r, c)],
           NEC_SELECTED)
    return p


def quarter_bits(bits):
    return min(255, round(bits * 4))


def cost(p):
    return quarter_bits(-math.log2(p))


def generate(kanjidic):
    ranks = read_ranks(kanjidic)
    p = shares(ranks)
    out = [
        "// Generated by tools/gen_japanese_model.py from KANJIDIC (EDRDG, CC BY-SA); do not edit.",
        "// Costs in quarter bits (-4 log2 of the share among non-ASCII characters of Japanese text).",
        "",
        "inline constexpr int kHalfWidthStartCost = %d;" % quarter_bits(HALF_WIDTH_START_BITS),
        "inline constexpr int kHalfWidthNextCost = %d;" % quarter_bits(HALF_WIDTH_NEXT_BITS),
        "inline constexpr int kHalfWidthBesideFullWidthCost = %d;"
        % quarter_bits(HALF_WIDTH_BESIDE_FULL_BITS),
        "inline constexpr int kJisX0212Cost = %d;" % quarter_bits(JIS_X_0212_BITS),
        "inline constexpr int kIbmExtensionCost = %d;" % quarter_bits(IBM_EXTENSION_BITS),
        "inline constexpr int kShiftJisUserDefinedCost = %d;"
        % quarter_bits(SHIFT_JIS_USER_DEFINED_BITS),
        "",
        "// Added to the half-width katakana 0xA1-0xDF, by byte - 0xA1.",
        "inline constexpr unsigned char kHalfWidthExtraCost[63] = {",
    ]
    extra = [quarter_bits(HALF_WIDTH_EXTRA_BITS.get(bytes([b]).decode("cp932"), 0))
             for b in range(0xA1, 0xE0)]
    for i in range(0, 63, 16):
        out.append("    " + ", ".join("%d" % v for v in extra[i:i + 16]) + ",")
    out += [
        "};",
        "",
        "// By JIS X 0208 row and cell, both from 1: kJisCellCost[(row - 1) * 94 + cell - 1].",
        "inline constexpr unsigned char kJisCellCost[94 * 94] = {",
    ]
    for row in range(1, 95):
        values = []
        for c in range(1, 95):
            if (row, c) in p:
                values.append(cost(p[row, c]))
            elif 85 <= row <= 94:
                values.append(quarter_bits(USER_DEFINED_BITS))
            else:
                values.append(quarter_bits(UNDEFINED_BITS))
        out.append("    // row %d" % row)
        for i in range(0, 94, 16):
            out.append("    " + ", ".join("%d" % v for v in values[i:i + 16]) + ",")
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    group.add_argument("--check", type=pathlib.Path)
    parser.add_argument("--kanjidic", type=pathlib.Path, default=DEFAULT_KANJIDIC)
    args = parser.parse_args()
    text = generate(args.kanjidic)
    if args.check is not None:
        committed = args.check.read_text(encoding="utf-8")
        if committed == text:
            print("%s matches the generator" % args.check)
            return 0
        sys.stdout.writelines(difflib.unified_diff(
            committed.splitlines(True), text.splitlines(True), str(args.check), "generated", n=1))
        print("%s differs from the generator's output" % args.check, file=sys.stderr)
        return 1
    args.output.write_text(text, encoding="utf-8")
    print("wrote %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
