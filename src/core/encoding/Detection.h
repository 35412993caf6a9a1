// Encoding detection.
//
// The five detectors stay separate: DetectBom on the first bytes of the file, the other four on
// the detection window after any byte-order mark: at most 60010 bytes, taken from the first byte
// that is not plain ASCII (0x01-0x7F) when the first 60010 bytes are all plain ASCII and the
// file goes on.  They are offered on a file name, as the callers use them, and on bytes;
// DetectEncoding reads the file once, in pieces, and runs all five on what it read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/ByteStream.h"
#include "encoding/SaveEncoding.h"

namespace quenra {

// The verdict, which selects the reader of the file.
enum class DetectedEncoding { ShiftJis, Utf16, Utf16LeNoBom, Utf8, EucJp, Tis620, Iso2022Jp };

// What the first bytes of the file hold.
enum class BomKind {
    BomUtf16Le,  // FF FE
    BomUtf16Be,  // FE FF
    BomUtf8,     // EF BB BF
    NoBom,       // none of these (a file of fewer than two bytes, EF BB without BF too)
    Unreadable,  // the file could not be opened
};

// Result of DetectUtf16NoBom.
enum class Utf16Guess { LittleEndian, BigEndian, Undecided, Unreadable };

struct Detection {
    DetectedEncoding encoding = DetectedEncoding::Utf8;
    BomKind bom = BomKind::NoBom;
    bool operator==(const Detection&) const = default;
};

inline constexpr std::size_t kDetectionSampleLimit = 60010;

// Status-bar text of a verdict: "SJIS", "UTF16 BOM LE", "UTF16 BOM BE", "UTF16 nonBOM BE",
// "UTF16 nonBOM LE", "UTF-8 BOM", "UTF-8 nonBOM", "EUC", "TIS-620" or "JIS".
std::string_view StatusText(Detection detection);
// The encoding a file with this verdict is read in, and saved in after opening: SJIS, EUC,
// TIS620, ISO2022JP, UTF8, or UTF-16 in the byte order the verdict and the mark give.
SaveEncoding SaveEncodingAfterOpening(Detection detection);

// --- On a file name.  None of them fails. ---

// The verdict and the mark; an unreadable file gives Utf8 with BomKind::Unreadable.
Detection DetectEncoding(const std::filesystem::path& file);
BomKind DetectBom(const std::filesystem::path& file);
Utf16Guess DetectUtf16NoBom(const std::filesystem::path& file);
// Not valid covers a structure error, an empty sample and an unreadable file.
bool CheckUtf8(const std::filesystem::path& file);
bool CheckShiftJis(const std::filesystem::path& file);
bool CheckEucJp(const std::filesystem::path& file);

// The detection window: SkipBom, then at most kDetectionSampleLimit bytes, from the first byte
// that is not plain ASCII when the bytes before it fill a whole window; nullopt when the file
// cannot be opened.
std::optional<std::string> ReadDetectionSample(const std::filesystem::path& file);

// --- On bytes. ---

// DetectEncoding on a stream at the start of a file (consumes the stream, up to the end of the
// window).
Detection DetectEncoding(ByteStream& in);
// DetectBom on a stream at the start of a file; consumes what it reads (at most 3 bytes).
BomKind DetectBom(ByteStream& in);
// The detection window of a stream at the start of a file (consumes the stream, up to the end
// of the window).
std::string ReadDetectionSample(ByteStream& in);
// UTF-16 without a mark.  Zero bytes decide first (a zero first byte of a pair:
// big-endian; two zero second bytes: little-endian; 1A 00 first: undecided), unless the units
// of the other byte order fall into the blocks of Thai and Japanese text (Thai, kana, CJK
// punctuation, full-width forms, general punctuation, with ideographs and ASCII beside them)
// and those of the rule's order do not: so a line indented with U+3000 keeps its order.  A
// sample without zero bytes is UTF-16 when one order's units fall into those blocks, never
// when the sample reads as 8-bit text (a structure check passes, no stray control bytes) short
// of every unit lying in the blocks.
Utf16Guess DetectUtf16NoBomInSample(std::string_view sample);
// Well-formed UTF-8 only; a sequence cut by the end of the sample passes.
bool CheckUtf8Sample(std::string_view sample);
bool CheckShiftJisSample(std::string_view sample);
bool CheckEucJpSample(std::string_view sample);
// Seven-bit bytes with an escape into a Japanese set of ISO-2022-JP (Iso2022Jp.h).
bool IsIso2022JpSample(std::string_view sample);

// The verdict from the mark and the sample (empty for an unreadable file): a byte-order mark
// decides by itself; the sample decides only where there is none.  TIS-620 is weighed last,
// once the UTF-16 and the Japanese checks have spoken (see PreferTis620Reading).
DetectedEncoding DetectEncodingOfSample(BomKind bom, std::string_view sample);

// Whether a file with this mark and this detection window reads in `encoding` as text: no mark
// of another encoding, and no byte in the window that is no character of it (an unmapped
// Shift_JIS or EUC-JP code, ill-formed UTF-8, an unpaired surrogate in UTF-16, and in TIS-620
// the bytes that the Thai model finds in no Thai text; a character cut by the end of the window
// passes); for UTF-16 also no sample that reads as 8-bit text.  The choice a user made for a
// file holds while this stays true.
bool SampleReadsAs(BomKind bom, std::string_view sample, SaveEncoding encoding);

// The choice for a sample that passes the Shift_JIS and the EUC-JP checks but not UTF-8: true
// when the model of Japanese text (JapaneseModel.h) prices the EUC-JP reading below the
// Shift_JIS one.  Even costs keep Shift_JIS.
bool PreferEucJpReading(std::string_view sample);

// Whether a sample that is no UTF-8 reads as TIS-620 (Thai, with the punctuation of Windows code
// page 874, which the TIS-620 reader reads too): the model of Thai text (ThaiModel.h) accepts it,
// and where the Shift_JIS or the EUC-JP structure fits too (`shiftJis`, `eucJp`), the Thai
// reading costs less than each Japanese reading that fits.  Japanese text never reads as Thai:
// its bytes fall on C1 controls, on bytes TIS-620 leaves undefined, or on marks in places no
// Thai text puts them.
bool PreferTis620Reading(std::string_view sample, bool shiftJis, bool eucJp);

}  // namespace quenra
