// Encoding detection on outside bytes: the three structure checks, the UTF-16 guess, the
// Japanese and Thai models' prices and the verdict, on a sample and on a stream read in pieces of
// any size (past the window of plain ASCII too).
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "encoding/ByteStream.h"
#include "encoding/Detection.h"
#include "encoding/JapaneseModel.h"
#include "encoding/ThaiModel.h"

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

    // Every character costs something, and nothing more than an undefined cell and its extras.
    const std::int64_t sjisCost = ShiftJisReadingCost(sample);
    const std::int64_t eucCost = EucJpReadingCost(sample);
    FUZZ_CHECK(sjisCost >= 0 && eucCost >= 0);
    FUZZ_CHECK(sjisCost <= 256 * static_cast<std::int64_t>(sample.size()));
    FUZZ_CHECK(eucCost <= 256 * static_cast<std::int64_t>(sample.size()));
    FUZZ_CHECK(PreferEucJpReading(sample) == (eucCost < sjisCost));

    const ThaiReading thai = ReadAsThai(sample);
    FUZZ_CHECK(thai.impossible || (thai.misplaced <= thai.thaiBytes &&
                                   thai.longestRun <= thai.thaiBytes && thai.cost >= 0));

    for (BomKind bom : {BomKind::BomUtf16Le, BomKind::BomUtf16Be, BomKind::BomUtf8, BomKind::NoBom,
                        BomKind::Unreadable}) {
        const DetectedEncoding verdict = DetectEncodingOfSample(bom, sample);
        (void)StatusText({verdict, bom});
        // TIS-620 only for what the Thai model reads as Thai, and never over a mark.
        if (verdict == DetectedEncoding::Tis620)
            FUZZ_CHECK(ReadsAsThai(sample) &&
                       (bom == BomKind::NoBom || bom == BomKind::Unreadable));
    }

    // A marked input is read in its mark's encoding, whatever follows the mark.
    struct Marked {
        const char* mark;
        SaveEncoding encoding;
    };
    for (const Marked& marked : {Marked{"\xFF\xFE", UTF16LE}, Marked{"\xFE\xFF", UTF16BE},
                                 Marked{"\xEF\xBB\xBF", UTF8}}) {
        std::istringstream file{std::string(marked.mark) + std::string(sample)};
        ByteStream in(file, chunk);
        const Detection found = DetectEncoding(in);
        FUZZ_CHECK(found.bom != BomKind::NoBom && found.bom != BomKind::Unreadable);
        FUZZ_CHECK(SaveEncodingAfterOpening(found) == marked.encoding);
    }

    // The stream form must agree with the sample form on what it read, whatever the pieces.
    std::istringstream whole{std::string(sample)};
    ByteStream stream(whole, chunk);
    const Detection detection = DetectEncoding(stream);
    FUZZ_CHECK(!StatusText(detection).empty());

    std::istringstream again{std::string(sample)};
    ByteStream big(again);
    FUZZ_CHECK(DetectEncoding(big) == detection);

    // Behind a full window of plain ASCII the verdict is that of the sample from its first byte
    // beyond plain ASCII (the length of the ASCII keeps that byte at an even distance, so that a
    // zero byte takes no byte before it along).
    std::size_t first = 0;
    while (first < sample.size() && sample[first] != 0 &&
           static_cast<unsigned char>(sample[first]) < 0x80)
        ++first;
    if (first < sample.size()) {
        const std::string ascii(kDetectionSampleLimit + first % 2, 'a');
        std::istringstream late{ascii + std::string(sample)};
        ByteStream lateStream(late, chunk * 1021);  // pieces of about a kilobyte and more
        const std::string_view window = sample.substr(first, kDetectionSampleLimit);
        FUZZ_CHECK(DetectEncoding(lateStream) ==
                   (Detection{DetectEncodingOfSample(BomKind::NoBom, window), BomKind::NoBom}));
    }
    return 0;
}
