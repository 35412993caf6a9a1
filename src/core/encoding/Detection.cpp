#include "encoding/Detection.h"

#include <algorithm>
#include <fstream>

#include "encoding/CodeTables.h"
#include "encoding/Utf.h"

namespace quenra {

namespace {

bool InRange(unsigned char b, unsigned lo, unsigned hi) {
    return b >= lo && b <= hi;
}
bool IsContinuation(unsigned char b) {
    return InRange(b, 0x80, 0xBF);
}
bool IsShiftJisLead(unsigned char b) {
    return InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xFC);
}
bool IsShiftJisTrail(unsigned char b) {
    return InRange(b, 0x40, 0xFC) && b != 0x7F;
}

unsigned char At(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

std::string ReadSample(ByteStream& in) {
    std::string sample;
    while (sample.size() < kDetectionSampleLimit) {
        const auto chunk = in.Peek();
        if (chunk.empty()) break;
        const std::size_t take = std::min(chunk.size(), kDetectionSampleLimit - sample.size());
        sample.append(reinterpret_cast<const char*>(chunk.data()), take);
        in.Skip(take);
    }
    return sample;
}

// DetectBom's answer from the first (up to) three bytes of a file.
BomKind BomOfHead(const unsigned char* head, std::size_t n) {
    if (n < 2) return BomKind::NoBom;
    if (head[0] == 0xFF && head[1] == 0xFE) return BomKind::BomUtf16Le;
    if (head[0] == 0xFE && head[1] == 0xFF) return BomKind::BomUtf16Be;
    if (n == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return BomKind::BomUtf8;
    return BomKind::NoBom;
}

}  // namespace

std::string_view StatusText(Detection detection) {
    switch (detection.encoding) {
        case DetectedEncoding::ShiftJis:
            return "SJIS";
        case DetectedEncoding::Utf16:
            if (detection.bom == BomKind::BomUtf16Le) return "UTF16 BOM LE";
            if (detection.bom == BomKind::BomUtf16Be) return "UTF16 BOM BE";
            return "UTF16 nonBOM BE";
        case DetectedEncoding::Utf16LeNoBom:
            return "UTF16 nonBOM LE";
        case DetectedEncoding::Utf8:
            return detection.bom == BomKind::BomUtf8 ? "UTF-8 BOM" : "UTF-8 nonBOM";
        case DetectedEncoding::EucJp:
            return "EUC";
    }
    return "UTF-8 nonBOM";
}

SaveEncoding SaveEncodingAfterOpening(DetectedEncoding encoding) {
    if (encoding == DetectedEncoding::ShiftJis) return SJIS;
    if (encoding == DetectedEncoding::EucJp) return EUC;
    return UTF8;
}

BomKind DetectBom(ByteStream& in) {
    unsigned char head[3];
    std::size_t n = 0;
    while (n < 2 && in.Read(head[n])) ++n;
    // A third byte matters only after EF BB.
    if (n == 2 && head[0] == 0xEF && head[1] == 0xBB && in.Read(head[2])) ++n;
    return BomOfHead(head, n);
}

Utf16Guess DetectUtf16NoBomInSample(std::string_view sample) {
    const std::size_t n = sample.size();
    if (n < 2) return Utf16Guess::Undecided;
    int counter = 0;
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        const unsigned char p = At(sample, i), q = At(sample, i + 1);
        if (p == 0 && q != 0) return Utf16Guess::BigEndian;
        if (p == 0x1A && q == 0)
            return counter > 0 ? Utf16Guess::LittleEndian : Utf16Guess::Undecided;
        if (p != 0 && q == 0 && ++counter == 2) return Utf16Guess::LittleEndian;
    }
    return Utf16Guess::Undecided;
}

bool CheckUtf8Sample(std::string_view sample) {
    const std::size_t n = sample.size();
    if (n == 0) return false;
    std::size_t i = 0;
    while (i + 1 < n) {
        const unsigned char b = At(sample, i);
        if (b < 0x80) {
            i += 1;
        } else if (InRange(b, 0xC2, 0xDF)) {
            if (!IsContinuation(At(sample, i + 1))) return false;
            i += 2;
        } else if (b <= 0xEF) {
            if (i + 2 >= n) return true;
            if (!IsContinuation(At(sample, i + 1)) || !IsContinuation(At(sample, i + 2)))
                return false;
            i += 3;
        } else if (b <= 0xFE) {
            if (i + 3 >= n) return true;
            for (std::size_t k = 1; k <= 3; ++k)
                if (!IsContinuation(At(sample, i + k))) return false;
            i += 4;
        } else {
            i += 1;  // 0xFF passes alone
        }
    }
    return true;
}

bool CheckShiftJisSample(std::string_view sample) {
    const std::size_t n = sample.size();
    if (n == 0) return false;
    std::size_t i = 0;
    while (i + 1 < n) {
        const unsigned char b = At(sample, i);
        if (IsShiftJisLead(b)) {
            if (!IsShiftJisTrail(At(sample, i + 1))) return false;
            i += 2;
        } else if (b < 0x80 || InRange(b, 0xA1, 0xDF)) {
            i += 1;
        } else {
            return false;  // 0x80, 0xA0, 0xFD-0xFF
        }
    }
    return true;
}

bool CheckEucJpSample(std::string_view sample) {
    const std::size_t n = sample.size();
    if (n == 0) return false;
    std::size_t i = 0;
    while (i + 1 < n) {
        const unsigned char b = At(sample, i);
        if (InRange(b, 0xA1, 0xFE)) {
            if (!InRange(At(sample, i + 1), 0xA1, 0xFE)) return false;
            i += 2;
        } else if (b == 0x8E) {
            if (!InRange(At(sample, i + 1), 0xA1, 0xDF)) return false;
            i += 2;
        } else if (b == 0x8F) {
            if (!InRange(At(sample, i + 1), 0xA1, 0xFE)) return false;
            if (i + 2 >= n) return true;
            if (!InRange(At(sample, i + 2), 0xA1, 0xFE)) return false;
            i += 3;
        } else if (b < 0x80) {
            i += 1;
        } else {
            return false;  // 0x80-0x8D, 0x90-0xA0, 0xFF
        }
    }
    return true;
}

ReadingEvidence ShiftJisReadingEvidence(std::string_view sample) {
    // Walks the sample as ShiftJisToUtf16 does.
    ReadingEvidence e;
    const std::size_t n = sample.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = At(sample, i);
        if (IsShiftJisLead(b) && i + 1 < n && IsShiftJisTrail(At(sample, i + 1))) {
            const auto code = static_cast<std::uint16_t>((b << 8) | At(sample, i + 1));
            if (ShiftJisCodeToUnicode(code) == kNoEntry && code != kShiftJisWhiteSquare) {
                ++e.undecodable;
            } else {
                ++e.doubleByte;
            }
            i += 2;
            continue;
        }
        if (InRange(b, 0xA1, 0xDF)) {
            ++e.halfWidthKatakana;
        } else if (b >= 0x80 && i + 1 < n) {
            ++e.undecodable;  // a lead cut off at the end of the sample is no evidence
        }
        i += 1;
    }
    return e;
}

ReadingEvidence EucJpReadingEvidence(std::string_view sample) {
    // Walks the sample as EucJpToUtf16 does.
    ReadingEvidence e;
    const std::size_t n = sample.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = At(sample, i);
        if (b < 0x80) {
            i += 1;
            continue;
        }
        if (i + 1 >= n) break;
        if (b == 0x8F && i + 2 < n && InRange(At(sample, i + 1), 0xA1, 0xFE) &&
            InRange(At(sample, i + 2), 0xA1, 0xFE)) {
            ++e.undecodable;
            i += 3;
            continue;
        }
        const auto code = static_cast<std::uint16_t>((b << 8) | At(sample, i + 1));
        if (EucJpCodeToUnicode(code) == kNoEntry && code != kEucJpWhiteSquare) {
            ++e.undecodable;
        } else if (b == 0x8E) {
            ++e.halfWidthKatakana;
        } else {
            ++e.doubleByte;
            if (b == 0xA4 || b == 0xA5) ++e.kana;
        }
        i += 2;
    }
    return e;
}

bool PreferEucJpReading(std::string_view sample) {
    const ReadingEvidence s = ShiftJisReadingEvidence(sample);
    const ReadingEvidence e = EucJpReadingEvidence(sample);
    if (e.undecodable + e.halfWidthKatakana >= s.undecodable + s.halfWidthKatakana) return false;
    if (s.doubleByte == 0 && s.undecodable == 0) return e.kana > 0 && 3 * e.kana >= e.doubleByte;
    return true;
}

DetectedEncoding DetectEncodingOfSample(BomKind bom, std::string_view sample) {
    DetectedEncoding verdict = (bom == BomKind::BomUtf16Le || bom == BomKind::BomUtf16Be)
                                   ? DetectedEncoding::Utf16
                                   : DetectedEncoding::Utf8;
    switch (DetectUtf16NoBomInSample(sample)) {
        case Utf16Guess::LittleEndian:
            return DetectedEncoding::Utf16LeNoBom;
        case Utf16Guess::BigEndian:
            return DetectedEncoding::Utf16;
        default:
            break;
    }
    const bool u = CheckUtf8Sample(sample);
    const bool s = CheckShiftJisSample(sample);
    const bool e = CheckEucJpSample(sample);
    if (verdict == DetectedEncoding::Utf8 && !u && s && e)
        verdict = PreferEucJpReading(sample) ? DetectedEncoding::EucJp : DetectedEncoding::ShiftJis;
    if (u && !s && !e) verdict = DetectedEncoding::Utf8;
    if (s && !u && !e) verdict = DetectedEncoding::ShiftJis;
    if (e && !u && !s) verdict = DetectedEncoding::EucJp;
    return verdict;
}

std::optional<std::string> ReadDetectionSample(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return std::nullopt;
    ByteStream in(stream);
    SkipBom(in);
    return ReadSample(in);
}

BomKind DetectBom(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return BomKind::Unreadable;
    ByteStream in(stream);
    return DetectBom(in);
}

Utf16Guess DetectUtf16NoBom(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample ? DetectUtf16NoBomInSample(*sample) : Utf16Guess::Unreadable;
}

bool CheckUtf8(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample && CheckUtf8Sample(*sample);
}

bool CheckShiftJis(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample && CheckShiftJisSample(*sample);
}

bool CheckEucJp(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample && CheckEucJpSample(*sample);
}

Detection DetectEncoding(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return {DetectedEncoding::Utf8, BomKind::Unreadable};
    ByteStream in(stream);
    return DetectEncoding(in);
}

Detection DetectEncoding(ByteStream& in) {
    // One reading serves all five detectors: the head is read for DetectBom and given back,
    // then the sample is taken after SkipBom as each detector would take it.
    unsigned char head[3];
    std::size_t n = 0;
    while (n < 3 && in.Read(head[n])) ++n;
    const BomKind bom = BomOfHead(head, n);
    while (n > 0) in.GiveBack(head[--n]);
    SkipBom(in);
    const std::string sample = ReadSample(in);
    return {DetectEncodingOfSample(bom, sample), bom};
}

}  // namespace quenra
