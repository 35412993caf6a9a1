// Encoding detection on outside bytes: the three structure checks, the UTF-16 guess, the
// evidence counts and the verdict, on a sample and on a stream read in pieces of any size.
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "encoding/ByteStream.h"
#include "encoding/Detection.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::size_t chunk = 1 + input.Byte() % 64;
    const std::string_view sample = input.Rest();

    const bool utf8 = CheckUtf8Sample(sample);
    const bool sjis = CheckShiftJisSample(sample);
    const bool euc = CheckEucJpSample(sample);
    (void)DetectUtf16NoBomInSample(sample);
    // An empty sample is valid for no check.
    if (sample.empty()) FUZZ_CHECK(!utf8 && !sjis && !euc);

    const ReadingEvidence sjisEvidence = ShiftJisReadingEvidence(sample);
    const ReadingEvidence eucEvidence = EucJpReadingEvidence(sample);
    for (const ReadingEvidence& e : {sjisEvidence, eucEvidence}) {
        FUZZ_CHECK(e.undecodable + e.halfWidthKatakana + e.doubleByte <= sample.size());
        FUZZ_CHECK(e.kana <= e.doubleByte);
    }
    (void)PreferEucJpReading(sample);

    for (BomKind bom : {BomKind::BomUtf16Le, BomKind::BomUtf16Be, BomKind::BomUtf8, BomKind::NoBom,
                        BomKind::Unreadable}) {
        const DetectedEncoding verdict = DetectEncodingOfSample(bom, sample);
        (void)StatusText({verdict, bom});
    }

    // The stream form must agree with the sample form on what it read, whatever the pieces.
    std::istringstream whole{std::string(sample)};
    ByteStream stream(whole, chunk);
    const Detection detection = DetectEncoding(stream);
    FUZZ_CHECK(!StatusText(detection).empty());

    std::istringstream again{std::string(sample)};
    ByteStream big(again);
    FUZZ_CHECK(DetectEncoding(big) == detection);
    return 0;
}
