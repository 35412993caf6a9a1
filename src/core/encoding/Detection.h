// Encoding detection (short EUC-JP files are detected as EUC-JP).
//
// The five detectors stay separate, each on the DetectionSample: DetectBom on the
// first bytes of the file, the other four on at most 60010 bytes after any byte-order mark.
// They are offered on a file name, as the callers use them, and on bytes; DetectEncoding opens
// the file once and runs all five on what it read.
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
enum class DetectedEncoding { ShiftJis, Utf16, Utf16LeNoBom, Utf8, EucJp };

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
// "UTF16 nonBOM LE", "UTF-8 BOM", "UTF-8 nonBOM" or "EUC".
std::string_view StatusText(Detection detection);
// SaveEncoding that opening a file records: SJIS for ShiftJis, EUC for EucJp, else UTF8.
SaveEncoding SaveEncodingAfterOpening(DetectedEncoding encoding);

// --- On a file name.  None of them fails. ---

// The verdict and the mark; an unreadable file gives Utf8 with BomKind::Unreadable.
Detection DetectEncoding(const std::filesystem::path& file);
BomKind DetectBom(const std::filesystem::path& file);
Utf16Guess DetectUtf16NoBom(const std::filesystem::path& file);
// Not valid covers a structure error, an empty sample and an unreadable file.
bool CheckUtf8(const std::filesystem::path& file);
bool CheckShiftJis(const std::filesystem::path& file);
bool CheckEucJp(const std::filesystem::path& file);

// The DetectionSample: SkipBom, then at most kDetectionSampleLimit bytes; nullopt when the
// file cannot be opened.
std::optional<std::string> ReadDetectionSample(const std::filesystem::path& file);

// --- On bytes. ---

// DetectEncoding on a stream at the start of a file (consumes the stream).
Detection DetectEncoding(ByteStream& in);
// DetectBom on a stream at the start of a file; consumes what it reads (at most 3 bytes).
BomKind DetectBom(ByteStream& in);
Utf16Guess DetectUtf16NoBomInSample(std::string_view sample);
bool CheckUtf8Sample(std::string_view sample);
bool CheckShiftJisSample(std::string_view sample);
bool CheckEucJpSample(std::string_view sample);

// The verdict from the mark and the sample (empty for an unreadable file).
DetectedEncoding DetectEncodingOfSample(BomKind bom, std::string_view sample);

// What a sample looks like when it is decoded one way (see PreferEucJpReading).
struct ReadingEvidence {
    std::size_t undecodable = 0;        // characters the table does not hold
    std::size_t halfWidthKatakana = 0;  // single bytes 0xA1-0xDF, or 0x8E pairs in EUC-JP
    std::size_t doubleByte = 0;         // decodable double-byte characters (not katakana)
    std::size_t kana = 0;               // of those, EUC-JP rows 0xA4/0xA5: hiragana, katakana
    bool operator==(const ReadingEvidence&) const = default;
};
ReadingEvidence ShiftJisReadingEvidence(std::string_view sample);
ReadingEvidence EucJpReadingEvidence(std::string_view sample);

// The tie-break for a sample that passes the Shift_JIS and the EUC-JP checks but not UTF-8:
// true when the EUC-JP reading shows fewer undecodable characters plus half-width katakana
// (which EUC-JP hiragana and katakana turn into when read as Shift_JIS) than the Shift_JIS
// reading.  A clean Shift_JIS reading of only ASCII and half-width katakana may be a legacy
// half-width text, so there EUC-JP must also look like Japanese: at least one in three of its
// double-byte characters hiragana or katakana.  Even evidence keeps Shift_JIS.
bool PreferEucJpReading(std::string_view sample);

}  // namespace quenra
