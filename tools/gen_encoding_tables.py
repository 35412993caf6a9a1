#!/usr/bin/env python3
"""Writes the four built-in code tables as C++ data.

Sources, both codecs of the Python standard library:
  - the Windows code page 932 mapping (Microsoft's Shift_JIS) as the `cp932` codec carries it,
    for the Shift_JIS tables and the JIS X 0208 part of EUC-JP.  Left out on purpose: the
    user-defined area 0xF040-0xF9FC and the single bytes 0x80, 0xA0, 0xFD-0xFF;
  - the JIS X 0212 part of the `euc_jp` codec (the three-byte codes 0x8F a b, a and b in
    0xA1-0xFE): 6067 characters, all in the Basic Multilingual Plane.  0x8F 0xA2 0xB7 is
    U+007E TILDE, which EUC-JP writes as the ASCII byte 0x7E, so it is the one code of them
    that does not come back as itself.

  ShiftJisToUnicodeTable  7915 entries, by Shift_JIS code.
  UnicodeToShiftJisTable  the same pairs turned round, by character; a character held under
                          several codes lists them in the order Windows itself prefers when it
                          encodes: JIS X 0208 first, then NEC row 13 (0x87xx), then the IBM
                          extensions (0xFA40-0xFC4B), then the NEC-selected rows (0xED/0xEE).
                          (Python's cp932 encoder picks differently, so it is not asked.)
  EucJpToUnicodeTable     6943 entries: the 63 half-width katakana 0x8EA1-0x8EDF, the 6879
                          JIS X 0208 cells through the Shift_JIS arithmetic with nine cells
                          given their JIS characters, and 0xA2AF -> U+FF07.
  EucJpX0212ToUnicodeTable
                          6067 entries, by the two bytes after 0x8F (a << 8 | b).

Usage:
  gen_encoding_tables.py                 write src/core/encoding/CodeTablesData.inc
  gen_encoding_tables.py --output FILE   write FILE
  gen_encoding_tables.py --check FILE    exit 1 (with a diff) when FILE differs from the output
"""

import argparse
import collections
import difflib
import pathlib
import sys
import unicodedata

DEFAULT_OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "src/core/encoding/CodeTablesData.inc"

SJIS_COUNT = 7915
SJIS_DISTINCT = 7517
EUC_COUNT = 6943
JIS_X_0208_COUNT = 6879
JIS_X_0212_COUNT = 6067

# EUC-JP cells that keep the JIS X 0208 character where code page 932 has a look-alike.
EUC_OVERRIDES = {
    0xA1B1: 0x203E,  # cp932 U+FFE3
    0xA1BD: 0x2014,  # cp932 U+2015
    0xA1C1: 0x301C,  # cp932 U+FF5E
    0xA1C2: 0x2016,  # cp932 U+2225
    0xA1DD: 0x2212,  # cp932 U+FF0D
    0xA1EF: 0x00A5,  # cp932 U+FFE5
    0xA1F1: 0x00A2,  # cp932 U+FFE0
    0xA1F2: 0x00A3,  # cp932 U+FFE1
    0xA2CC: 0x00AC,  # cp932 U+FFE2
}
EUC_EXTRA = {0xA2AF: 0xFF07}  # a cell JIS X 0208 leaves empty

# Kinds of Shift_JIS code, in the order Windows prefers them when one character has several.
JIS, NEC13, IBM, NECSEL = 0, 1, 2, 3
KIND_NAME = {JIS: "JIS X 0208", NEC13: "NEC row 13", IBM: "IBM extension", NECSEL: "NEC-selected IBM extension"}


def is_lead(b):
    return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC


def is_trail(b):
    return 0x40 <= b <= 0xFC and b != 0x7F


def decode_one(raw):
    try:
        text = raw.decode("cp932")
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def shift_jis_table():
    table = {}
    for b in range(0x100):
        if b in (0x80, 0xA0) or b >= 0xFD or is_lead(b):
            continue
        u = decode_one(bytes([b]))
        if u is not None:
            table[b] = u
    for lead in range(0x81, 0xFD):
        if not is_lead(lead):
            continue
        for trail in range(0x40, 0xFD):
            code = (lead << 8) | trail
            if not is_trail(trail) or 0xF040 <= code <= 0xF9FC:
                continue
            u = decode_one(bytes([lead, trail]))
            if u is not None:
                table[code] = u
    return table


def jis_row_cell(code):
    """JIS X 0208 row and cell (1-based) of a double-byte Shift_JIS code."""
    s1, s2 = code >> 8, code & 0xFF
    row = ((s1 - 0xC1 if s1 >= 0xE0 else s1 - 0x81) * 2) + 1
    if s2 >= 0x9F:
        return row + 1, s2 - 0x9E
    return row, s2 - 0x3F - (1 if s2 > 0x7F else 0)


def kind(code):
    if code < 0x100:
        return JIS  # single bytes are never a second spelling of anything
    lead = code >> 8
    if lead == 0x87:
        return NEC13
    if 0xED <= lead <= 0xEE:
        return NECSEL
    if 0xFA <= lead <= 0xFC:
        return IBM
    row, _ = jis_row_cell(code)
    assert 1 <= row <= 8 or 16 <= row <= 84, hex(code)
    return JIS


def char_name(u):
    if u < 0x20 or u == 0x7F:
        return "control"
    return unicodedata.name(chr(u), "U+%04X" % u)


def build():
    sjis = shift_jis_table()
    assert len(sjis) == SJIS_COUNT, len(sjis)
    by_char = collections.defaultdict(list)
    for code, u in sjis.items():
        by_char[u].append(code)
    assert len(by_char) == SJIS_DISTINCT
    multiplicity = collections.Counter(len(v) for v in by_char.values())
    assert multiplicity == {1: SJIS_DISTINCT - 396, 2: 394, 3: 2}, multiplicity
    reverse = []
    for u, codes in by_char.items():
        codes.sort(key=lambda c: (kind(c), c))
        # One code per kind, so the order of preference is total.
        assert len({kind(c) for c in codes}) == len(codes), (hex(u), codes)
        reverse.extend((u, c, len(codes) > 1) for c in codes)
    reverse.sort(key=lambda e: (e[0], kind(e[1])))

    euc = {}
    for k in range(0xA1, 0xE0):
        euc[0x8E00 | k] = (sjis[k], "")
    jis_cells = 0
    for code, u in sjis.items():
        if code >= 0x100 and kind(code) == JIS:
            row, cell = jis_row_cell(code)
            euc[((row + 0xA0) << 8) | (cell + 0xA0)] = (u, "")
            jis_cells += 1
    assert jis_cells == JIS_X_0208_COUNT, jis_cells
    for code, u in EUC_OVERRIDES.items():
        assert code in euc and u not in by_char, hex(code)
        euc[code] = (u, " (JIS X 0208; code page 932 gives U+%04X)" % euc[code][0])
    for code, u in EUC_EXTRA.items():
        assert code not in euc
        euc[code] = (u, " (not in JIS X 0208)")
    assert len(euc) == EUC_COUNT, len(euc)
    return sjis, reverse, euc, jis_x_0212_table()


def jis_x_0212_table():
    table = {}
    for a in range(0xA1, 0xFF):
        for b in range(0xA1, 0xFF):
            try:
                text = bytes([0x8F, a, b]).decode("euc_jp")
            except UnicodeDecodeError:
                continue
            assert len(text) == 1 and ord(text) <= 0xFFFF, (hex(a), hex(b), text)
            table[(a << 8) | b] = ord(text)
    assert len(table) == JIS_X_0212_COUNT, len(table)
    assert len(set(table.values())) == len(table)
    return table


def render():
    sjis, reverse, euc, x0212 = build()
    out = []
    w = out.append
    w("// Generated by tools/gen_encoding_tables.py from the Windows code page 932 mapping of the")
    w("// Python standard library (codec cp932) and the JIS X 0212 part of its codec euc_jp.")
    w("// Do not edit; run the generator instead.")
    w("// Included by encoding/CodeTables.cpp inside namespace quenra.")
    w("// clang-format off")
    w("")
    w("// Shift_JIS code -> UTF-16 unit, by code.")
    w("constexpr std::array<CodePair, %d> kShiftJisToUnicodeTable = {{" % len(sjis))
    for code in sorted(sjis):
        w("    {0x%04X, 0x%04X},  // %s" % (code, sjis[code], char_name(sjis[code])))
    w("}};")
    w("")
    w("// UTF-16 unit -> Shift_JIS code, by unit; several codes of one unit in order of preference.")
    w("constexpr std::array<CodePair, %d> kUnicodeToShiftJisTable = {{" % len(reverse))
    for u, code, shared in reverse:
        note = " (%s)" % KIND_NAME[kind(code)] if shared else ""
        w("    {0x%04X, 0x%04X},  // %s%s" % (u, code, char_name(u), note))
    w("}};")
    w("")
    w("// EUC-JP code -> UTF-16 unit, by code.")
    w("constexpr std::array<CodePair, %d> kEucJpToUnicodeTable = {{" % len(euc))
    for code in sorted(euc):
        u, note = euc[code]
        w("    {0x%04X, 0x%04X},  // %s%s" % (code, u, char_name(u), note))
    w("}};")
    w("")
    w("// EUC-JP JIS X 0212 code (the two bytes after 0x8F) -> UTF-16 unit, by code.")
    w("constexpr std::array<CodePair, %d> kEucJpX0212ToUnicodeTable = {{" % len(x0212))
    for code in sorted(x0212):
        w("    {0x%04X, 0x%04X},  // %s" % (code, x0212[code], char_name(x0212[code])))
    w("}};")
    w("")
    w("// clang-format on")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    group.add_argument("--check", type=pathlib.Path)
    args = parser.parse_args()
    text = render()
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
