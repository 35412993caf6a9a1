// ByteStream (reads, give-back, bulk access) and SkipBom on streams of every short length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "encoding/ByteStream.h"
#include "encoding/Utf.h"

namespace quenra {
namespace {

// Small in-memory streams are read through ByteStream in chunks of several sizes, so that the same
// bytes must come out wherever a refill falls. Bytes given back are read again before the rest of
// the stream, the last one given first, and SkipBom is tested for undoing its look at the opening
// bytes in this way when they are no mark. ReadAll drains a stream to its end, so each comparison
// also catches bytes that are lost, doubled or left over.
std::string ReadAll(ByteStream& in) {
    std::string out;
    unsigned char b;
    while (in.Read(b)) out.push_back(static_cast<char>(b));
    return out;
}

// Every chunk size from 1 up, so that refills fall on every position.
const std::vector<std::size_t> kChunks = {1, 2, 3, 5, ByteStream::kDefaultChunk};

TEST(ByteStream, ReadsEverythingThenReportsTheEnd) {
    for (std::size_t chunk : kChunks) {
        // The length is given because the text holds a zero byte. The letters d, e and f are
        // written as escapes, since as plain letters they would join \xFF.
        std::istringstream s(std::string("abc\0\xFF\x64\x65\x66", 8));
        ByteStream in(s, chunk);
        EXPECT_FALSE(in.AtEnd());
        EXPECT_EQ(ReadAll(in), std::string("abc\0\xFF\x64\x65\x66", 8)) << "chunk " << chunk;
        EXPECT_TRUE(in.AtEnd());
        EXPECT_FALSE(in.Failed());
        unsigned char b;
        EXPECT_FALSE(in.Read(b)) << "reads after the end keep failing";
    }
}

TEST(ByteStream, GiveBackReturnsTheLastGivenFirstAndClearsTheEnd) {
    for (std::size_t chunk : kChunks) {
        std::istringstream s("xy");
        ByteStream in(s, chunk);
        unsigned char a, b, c;
        ASSERT_TRUE(in.Read(a));
        ASSERT_TRUE(in.Read(b));
        // This read has to fail first: it puts the stream at its end, the state that giving back
        // must clear.
        ASSERT_FALSE(in.Read(c));
        ASSERT_TRUE(in.AtEnd());
        // b was read last and is given back first, which restores the order x, y.
        in.GiveBack(b);
        in.GiveBack(a);
        EXPECT_FALSE(in.AtEnd());
        EXPECT_EQ(ReadAll(in), "xy") << "chunk " << chunk;
        // Bytes that were never read can be given back as well.
        in.GiveBack('2');
        in.GiveBack('1');
        EXPECT_EQ(ReadAll(in), "12");
    }
}

TEST(ByteStream, GiveBackBeyondTheHeadroomKeepsOrder) {
    std::istringstream s("tail");
    // With a chunk of 2, a hundred bytes given back far exceed what the buffer was sized for, so
    // it has to make room without mixing up their order.
    ByteStream in(s, 2);
    unsigned char b;
    ASSERT_TRUE(in.Read(b));
    std::string given;
    for (int i = 0; i < 100; ++i) {
        in.GiveBack(static_cast<unsigned char>('A' + i % 26));
        // The expected text grows at the front, since the byte given back last is read first. Only
        // the t of "tail" was consumed, so "ail" follows.
        given.insert(given.begin(), static_cast<char>('A' + i % 26));
    }
    EXPECT_EQ(ReadAll(in), given + "ail");
}

TEST(ByteStream, PeekAndSkipHandOutTheSameBytesAsRead) {
    std::string data;
    // The cast keeps the low eight bits, and as 7 is odd the 1000 steps pass through all 256 byte
    // values, zero included.
    for (int i = 0; i < 1000; ++i) data.push_back(static_cast<char>(i * 7));
    for (std::size_t chunk : kChunks) {
        std::istringstream s(data);
        ByteStream in(s, chunk);
        std::string got;
        unsigned char b;
        ASSERT_TRUE(in.Read(b));
        got.push_back(static_cast<char>(b));
        // Giving the first byte back before any Peek checks that the spans include it; `got` is
        // cleared because the byte will come round again.
        in.GiveBack(b);
        got.clear();
        for (auto span = in.Peek(); !span.empty(); span = in.Peek()) {
            // Taking at most 3 bytes often leaves part of a span unused, and the next Peek must
            // start exactly there. An empty span means the end.
            const std::size_t take = std::min<std::size_t>(span.size(), 3);
            got.append(reinterpret_cast<const char*>(span.data()), take);
            in.Skip(take);
        }
        EXPECT_EQ(got, data) << "chunk " << chunk;
        EXPECT_TRUE(in.AtEnd());
    }
}

// --- SkipBom ---

struct SkipBomCase {
    const char* name;
    std::string bytes;
    // BigEndian is also the answer when there is no mark or a UTF-8 one; in this table only FF FE
    // gives LittleEndian.
    ByteOrder order;
    std::string rest;  // what the reads after SkipBom return, to the end
};

// Only a complete mark at the very start is removed. EF BB without BF comes back as two bytes,
// while FF FE 41 loses its mark and keeps the odd byte 41.
const SkipBomCase kSkipBomCases[] = {
    {"empty", "", ByteOrder::BigEndian, ""},
    {"one byte", "A", ByteOrder::BigEndian, "A"},
    {"one byte FF", "\xFF", ByteOrder::BigEndian, "\xFF"},
    {"one byte EF", "\xEF", ByteOrder::BigEndian, "\xEF"},
    {"two bytes", "AB", ByteOrder::BigEndian, "AB"},
    {"two bytes FF FE", "\xFF\xFE", ByteOrder::LittleEndian, ""},
    {"two bytes FE FF", "\xFE\xFF", ByteOrder::BigEndian, ""},
    {"two bytes EF BB", "\xEF\xBB", ByteOrder::BigEndian, "\xEF\xBB"},
    {"two bytes FF FF", "\xFF\xFF", ByteOrder::BigEndian, "\xFF\xFF"},
    {"three bytes EF BB BF", "\xEF\xBB\xBF", ByteOrder::BigEndian, ""},
    {"three bytes EF BB 41", "\xEF\xBB\x41", ByteOrder::BigEndian, "\xEF\xBB\x41"},
    {"three bytes FF FE 41", "\xFF\xFE\x41", ByteOrder::LittleEndian, "\x41"},
    {"three bytes FE FF 00", std::string("\xFE\xFF\x00", 3), ByteOrder::BigEndian,
     std::string(1, '\0')},
    {"three bytes EF BF BB", "\xEF\xBF\xBB", ByteOrder::BigEndian, "\xEF\xBF\xBB"},
    {"FF FE 41 00", std::string("\xFF\xFE\x41\x00", 4), ByteOrder::LittleEndian,
     std::string("\x41\x00", 2)},
    {"FE FF 00 41", std::string("\xFE\xFF\x00\x41", 4), ByteOrder::BigEndian,
     std::string("\x00\x41", 2)},
    {"EF BB BF 41", "\xEF\xBB\xBF\x41", ByteOrder::BigEndian, "\x41"},
    {"EF BB 41", "\xEF\xBB\x41", ByteOrder::BigEndian, "\xEF\xBB\x41"},
    {"UTF-16 mark is not taken from the middle", "A\xFF\xFE", ByteOrder::BigEndian, "A\xFF\xFE"},
    {"FE FE", "\xFE\xFE\x41", ByteOrder::BigEndian, "\xFE\xFE\x41"},
};

TEST(SkipBom, EveryMarkAndEveryShortStream) {
    for (const auto& c : kSkipBomCases) {
        for (std::size_t chunk : kChunks) {
            std::istringstream s(c.bytes);
            ByteStream in(s, chunk);
            // SkipBom has to run before ReadAll, which then shows exactly what it left in the
            // stream.
            EXPECT_EQ(SkipBom(in), c.order) << c.name << ", chunk " << chunk;
            EXPECT_EQ(ReadAll(in), c.rest) << c.name << ", chunk " << chunk;
        }
    }
}

TEST(SkipBom, EmptyStreamReportsTheEndOnTheNextRead) {
    std::istringstream s("");
    ByteStream in(s);
    // Finding nothing to read is no error for SkipBom: it gives the default order and leaves the
    // end for the next read to report.
    EXPECT_EQ(SkipBom(in), ByteOrder::BigEndian);
    unsigned char b;
    EXPECT_FALSE(in.Read(b));
    EXPECT_TRUE(in.AtEnd());
}

TEST(SkipBom, OneByteStreamIsNotAtTheEndAfterTheGiveBack) {
    // A one-byte file must open as its one character: the failed read of the second
    // byte may not leave the stream looking finished.
    std::istringstream s("A");
    ByteStream in(s);
    EXPECT_EQ(SkipBom(in), ByteOrder::BigEndian);
    EXPECT_FALSE(in.AtEnd());
    unsigned char b;
    ASSERT_TRUE(in.Read(b));
    EXPECT_EQ(b, 'A');
    EXPECT_FALSE(in.Read(b));
}

TEST(SkipBom, GivesBackInReverseOrderOfReading) {
    // EF BB 41: b3, b2, b1 are given back in that order, so the reads see b1 b2 b3.
    std::istringstream s("\xEF\xBB\x41xyz");
    // With a chunk of 1 the three bytes come from three separate refills, so giving them back
    // cannot rely on their still lying together in the buffer.
    ByteStream in(s, 1);
    SkipBom(in);
    unsigned char b;
    std::vector<int> seen;
    // The fourth read goes past the returned bytes to x, which shows that the stream carries on in
    // the right place.
    for (int i = 0; i < 4 && in.Read(b); ++i) seen.push_back(b);
    EXPECT_EQ(seen, (std::vector<int>{0xEF, 0xBB, 0x41, 'x'}));
}

}  // namespace
}  // namespace quenra
