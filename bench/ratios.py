#!/usr/bin/env python3
"""Prints the benchmark figures as a table of ratios: each piece of work beside its baseline from
the same run, the median of the repetitions, and whether the ratio meets its target.

    bench/ratios.py RESULTS.json ...

Files are Google Benchmark JSON outputs named <bench>-<megabytes>.json (scripts/bench.sh writes
them).  Exits with 1 when a target is missed.
"""
import json
import os
import re
import sys

# (work, ours, baseline, figure, target): ours / baseline must stay at or below the target.
# Figure: "real" and "cpu" are times; anything else is a counter.
ROWS = [
    ("open command (detect, read, decode, fill)", "BM_Open_Command", "BM_Open_SetPlainText",
     "real", 1.5),
    ("peak memory of that open", "BM_OpenPeakMemory_Command", "BM_OpenPeakMemory_SetPlainText",
     "peak_MB", 1.3),
    ("save command, UTF-8", "BM_SaveUtf8_Command", "BM_SaveUtf8_Iconv", "real", 1.5),
    # The progress in the status bar: its bar and the repaints it lets happen.
    ("save command with its progress, UTF-8", "BM_SaveUtf8_Command", "BM_SaveUtf8_WithoutProgress",
     "real", 1.1),
    ("save command, Shift_JIS", "BM_SaveShiftJis_Command", "BM_SaveShiftJis_Iconv", "real", 1.5),
    ("save command, EUC-JP", "BM_SaveEucJp_Command", "BM_SaveEucJp_Iconv", "real", 1.5),
    ("Shift_JIS decode (per line)", "ShiftJisDecode/quenra/lines", "ShiftJisDecode/iconv/lines",
     "cpu", 1.0),
    ("EUC-JP decode (per line)", "EucJpDecode/quenra/lines", "EucJpDecode/iconv/lines", "cpu",
     1.0),
    ("Shift_JIS encode (per line)", "ShiftJisEncode/quenra/lines", "ShiftJisEncode/iconv/lines",
     "cpu", 1.0),
    ("EUC-JP encode (per line)", "EucJpEncode/quenra/lines", "EucJpEncode/iconv/lines", "cpu",
     1.0),
    ("ISO-2022-JP decode (per line)", "Iso2022JpDecode/quenra/lines",
     "Iso2022JpDecode/iconv/lines", "cpu", 1.0),
    ("ISO-2022-JP encode (per line)", "Iso2022JpEncode/quenra/lines",
     "Iso2022JpEncode/iconv/lines", "cpu", 1.0),
    # The reader keeps the codes of Shift_JIS duplicates (one line in a hundred holds some).
    ("Shift_JIS decode keeping duplicate codes", "ShiftJisDecodeKeepingCodes/quenra/lines",
     "ShiftJisDecodeKeepingCodes/countingonly/lines", "cpu", 1.3),
    ("detection past 9/10 ASCII (a real file)", "DetectLateOnset/quenra/file",
     "DetectLateOnset/read/file", "real", 1.5),
    ("search to the end, no match", "BM_SearchToTheEnd_Engine",
     "BM_SearchToTheEnd_QTextDocumentFind", "real", 1.5),
    # With wrap on, a run turns it off and back on: two relayouts the plain find does not make.
    ("search to the end, no match, wrap on", "BM_SearchToTheEnd_Engine_WrapOn",
     "BM_SearchToTheEnd_QTextDocumentFind_WrapOn", "real", 2.0),
    ("Replace All of a frequent word", "BM_ReplaceAllOfAFrequentWord_Engine",
     "BM_ReplaceAllOfAFrequentWord_QStringReplace", "real", 1.5),
    ("romanized ring key at the end", "BM_KeyAtTheEnd_LargeDocument",
     "BM_KeyAtTheEnd_OneKilobyte", "real", 2.0),
    ("word move at the end of the document", "BM_WordMoveAtTheEnd_LargeDocument",
     "BM_KeyAtTheEnd_LargeDocument", "real", 2.0),
    ("word move in a 10 MB line", "BM_WordMoveInALongLine", "BM_KeyInALongLine", "real", 2.0),
    # A long line is held in pieces of about 4096 characters, so a key lays out one piece: with
    # the 0.3 ms of a short line, 50x is 15 ms, well inside the 50 ms a key may take.
    ("key in a 10 MB line, wrap on", "BM_KeyInALongLine_WrapOn", "BM_KeyInAShortLine_WrapOn",
     "real", 50.0),
    ("HTML export", "BM_HtmlExport_Command", "BM_HtmlExport_FormattingLoop", "real", 2.0),
    ("ring key at the end, recovery record kept", "BM_KeyAtTheEnd_LargeDocument_Recording",
     "BM_KeyAtTheEnd_LargeDocument", "real", 1.2),
    # The gutter paints the numbers of the visible lines only, from one look-up of the first.
    ("ring key at the end, line numbers on", "BM_KeyAtTheEnd_LargeDocument_LineNumbers",
     "BM_KeyAtTheEnd_LargeDocument", "real", 1.2),
    ("scrolling to the end and back, line numbers on", "BM_ScrollToTheEnd_LineNumbers",
     "BM_ScrollToTheEnd_Plain", "real", 1.5),
    # The marks wait for a pause in the typing; the key itself only starts that wait.
    ("ring key at the end, spell check on", "BM_KeyAtTheEnd_LargeDocument_SpellChecking",
     "BM_KeyAtTheEnd_LargeDocument", "real", 1.2),
    ("open command, spell check on", "BM_Open_Command_SpellChecking", "BM_Open_Command", "real",
     1.1),
    ("open command with its measure and progress", "BM_OpenWithProgress",
     "BM_OpenWithoutProgress", "real", 1.1),
    # The memory estimate that opening judges by, against the peak measured: within 2x either
    # way for empty lines, one-character lines, long lines and Thai text.
    ("peak / estimate, empty lines", "BM_LoadPeakMemory_EmptyLines",
     "BM_EstimatedMemory_EmptyLines", "peak_MB", 2.0),
    ("estimate / peak, empty lines", "BM_EstimatedMemory_EmptyLines",
     "BM_LoadPeakMemory_EmptyLines", "peak_MB", 2.0),
    ("peak / estimate, one-character lines", "BM_LoadPeakMemory_OneCharLines",
     "BM_EstimatedMemory_OneCharLines", "peak_MB", 2.0),
    ("estimate / peak, one-character lines", "BM_EstimatedMemory_OneCharLines",
     "BM_LoadPeakMemory_OneCharLines", "peak_MB", 2.0),
    ("peak / estimate, 1000-character lines", "BM_LoadPeakMemory_LongLines",
     "BM_EstimatedMemory_LongLines", "peak_MB", 2.0),
    ("estimate / peak, 1000-character lines", "BM_EstimatedMemory_LongLines",
     "BM_LoadPeakMemory_LongLines", "peak_MB", 2.0),
    ("peak / estimate, Thai text", "BM_LoadPeakMemory_Thai", "BM_EstimatedMemory_Thai",
     "peak_MB", 2.0),
    ("estimate / peak, Thai text", "BM_EstimatedMemory_Thai", "BM_LoadPeakMemory_Thai",
     "peak_MB", 2.0),
    # Memory per line of a file of empty lines, the open command against the read straight into
    # the window's document (reading into a document of its own must not cost more).
    ("bytes per empty line, open / direct read", "BM_LoadPeakMemory_EmptyLines",
     "BM_LoadPeakMemory_EmptyLines_Direct", "per_line_B", 1.1),
    # Segmenting the window with the dictionary costs about a thousand times copying it; the
    # figure guards against reading or segmenting more than the window, which would grow with
    # the line.
    ("Ctrl+Right in the middle of one long Thai line", "BM_NextWordStop_LongThaiLine",
     "BM_ReadWordWindow_LongThaiLine", "cpu", 5000.0),
]

# (work, ours, baseline, figure, limit): ours must stay at or below the limit itself; the
# baseline is shown beside it for scale.
LIMITS = [
    ("longest stall while a record base is copied", "BM_RecordBase_LongestStall",
     "BM_RecordBase_WholeCopy", "stall_ms", 50.0),
    ("spell check of a screenful of Thai", "BM_SpellCheck_AScreenful",
     "BM_KeyAtTheEnd_OneKilobyte", "screen_ms", 20.0),
    # The marks after a key at the end: the changed block checked, the others' marks kept.
    ("marks after a key, spell check on", "BM_KeyAtTheEnd_LargeDocument_SpellChecking",
     "BM_KeyAtTheEnd_LargeDocument", "refresh_ms", 5.0),
    # 1 GB/s over the ASCII that detection skips: at most 1000 ms a gigabyte.
    ("detection: ms per GB of leading ASCII", "DetectLateOnset/quenra/file",
     "DetectLateOnset/read/file", "per_GB_ms", 1000.0),
]

BASELINES = {
    "BM_Open_SetPlainText": "QPlainTextEdit::setPlainText",
    "BM_OpenPeakMemory_SetPlainText": "setPlainText's peak",
    "BM_SaveUtf8_Iconv": "toPlainText+iconv+write",
    "BM_SaveShiftJis_Iconv": "toPlainText+iconv+write",
    "BM_SaveEucJp_Iconv": "toPlainText+iconv+write",
    "BM_SearchToTheEnd_QTextDocumentFind": "QTextDocument::find",
    "BM_ReplaceAllOfAFrequentWord_QStringReplace": "QString::replace round trip",
    "BM_KeyAtTheEnd_OneKilobyte": "same key, 1 KB text",
    "BM_HtmlExport_FormattingLoop": "toPlainText+loop+write",
    "BM_KeyAtTheEnd_LargeDocument": "the key: no recovery record, spell check off, no line numbers",
    "BM_ScrollToTheEnd_Plain": "the same scrolling without the gutter",
    "BM_RecordBase_WholeCopy": "one whole-document copy on the window's thread",
    "BM_KeyInALongLine": "a ring key at the same place",
    "BM_SaveUtf8_WithoutProgress": "the same command, its progress never shown",
    "BM_KeyInAShortLine_WrapOn": "the same key in a 100-character line",
    "DetectLateOnset/read/file": "reading the same bytes in the same pieces",
    "BM_ReadWordWindow_LongThaiLine": "reading the move's window (2 x kWordWindow units)",
    "BM_OpenWithoutProgress": "the same read into the window, no measure, no progress",
    "BM_LoadPeakMemory_EmptyLines_Direct": "the read straight into the window's document",
}

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def key(name):
    """The benchmark's name without the options Google Benchmark appends to it."""
    return re.split(r"/(?:iterations|min_time|repeats|real_time)", name)[0]


def load(paths):
    # figures[megabytes][benchmark] = {figure: median}
    figures = {}
    for path in paths:
        match = re.search(r"-(\d+)\.json$", os.path.basename(path))
        size = int(match.group(1)) if match else 0
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            if b.get("error_occurred"):
                continue
            entry = figures.setdefault(size, {}).setdefault(key(b["run_name"]), {})
            scale = UNITS[b.get("time_unit", "ns")]
            entry["real"] = b["real_time"] * scale
            entry["cpu"] = b["cpu_time"] * scale
            for name, value in b.items():
                if isinstance(value, (int, float)) and name.endswith(("_MB", "_ms", "_B")):
                    entry[name] = value
    return figures


def show(value, figure):
    if figure.endswith("_B"):
        return f"{value:.0f} B"
    if figure.endswith("_MB"):
        return f"{value:.0f} MB"
    if figure.endswith("_ms"):
        return f"{value:.1f} ms"
    if value >= 1:
        return f"{value:.2f} s"
    if value >= 1e-3:
        return f"{value * 1e3:.1f} ms"
    if value >= 1e-6:
        return f"{value * 1e6:.0f} us"
    return f"{value * 1e9:.0f} ns"


def main(paths):
    figures = load(paths)
    missed = 0
    header = f"{'size':>6}  {'work':<42} {'ours':>10} {'baseline':>10}  {'ratio':>6} {'target':>7}  result"
    print(header)
    print("-" * len(header))
    for size in sorted(figures):
        for work, ours, base, figure, target in ROWS:
            a = figures[size].get(ours, {}).get(figure)
            b = figures[size].get(base, {}).get(figure)
            if a is None or b is None:
                continue
            ratio = a / b
            met = ratio <= target
            missed += not met
            print(f"{size:>4} MB  {work:<42} {show(a, figure):>10} {show(b, figure):>10}  "
                  f"{ratio:>5.2f}x {'<= ' + format(target, '.1f') + 'x':>7}  "
                  f"{'met' if met else 'MISSED'}")
        for work, ours, base, figure, limit in LIMITS:
            a = figures[size].get(ours, {}).get(figure)
            b = figures[size].get(base, {}).get(figure)
            if a is None:
                continue
            met = a <= limit
            missed += not met
            shown = show(b, figure) if b is not None else "-"
            print(f"{size:>4} MB  {work:<42} {show(a, figure):>10} {shown:>10}  {'':>6} "
                  f"{'<= ' + format(limit, '.0f') + ' ms':>7}  {'met' if met else 'MISSED'}")
        print()
    print("baselines: " + "; ".join(f"{k.removeprefix('BM_')} = {v}" for k, v in BASELINES.items()))
    print("encodings: ours / glibc iconv CPU time on the same bytes (at most 1x: at least iconv's speed)")
    return 1 if missed else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
