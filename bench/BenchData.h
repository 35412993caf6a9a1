// Generated documents for the benchmarks: lines of 60 to 120 characters, either Thai phrases
// mixed with ASCII words, or Japanese phrases (for the legacy encodings), repeated from the
// sample sentences in a fixed pseudo-random order until their UTF-8 form reaches a size.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "encoding/Utf.h"

namespace quenra::bench {

enum class Language { Thai, Japanese };

// Size of the benchmark documents in UTF-8: QUENRA_BENCH_MB megabytes, 100 by default.
inline std::size_t DocumentBytes() {
    const char* mb = std::getenv("QUENRA_BENCH_MB");
    return std::size_t(mb ? std::atoi(mb) : 100) << 20;
}

// Phrases of a sample file: its lines cut at spaces and at Japanese commas and stops.
inline std::vector<std::u16string> Phrases(const char* file) {
    std::ifstream in(std::string(QUENRA_BENCH_TEXT_DIR) + "/" + file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + file);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::u16string> phrases;
    std::u16string current;
    for (char16_t c : Utf8ToUtf16(s.str())) {
        const bool cut = c == u' ' || c == u'\n' || c == u'\r';
        if (!cut) current.push_back(c);
        if (cut || c == u'\u3001' || c == u'\u3002') {
            if (!current.empty()) phrases.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) phrases.push_back(current);
    return phrases;
}

// The document's lines (without their breaks) for a UTF-8 size of `bytes`, always the same for
// the same arguments.
inline std::vector<std::u16string> GenerateLines(Language language, std::size_t bytes) {
    static const char16_t* const kAscii[] = {u"the",   u"file",  u"editor", u"Thai", u"2026",
                                             u"input", u"UTF-8", u"page",   u"ok",   u"(note)"};
    const std::vector<std::u16string> phrases =
        Phrases(language == Language::Thai ? "th_sentences.txt" : "ja_sentences.txt");
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&state](std::uint32_t bound) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return std::uint32_t(state % bound);
    };
    std::vector<std::u16string> lines;
    std::size_t total = 0;
    while (total < bytes) {
        const std::size_t length = 60 + next(61);
        std::u16string line;
        while (line.size() < length) {
            if (language == Language::Thai) {
                if (!line.empty()) line.push_back(u' ');
                line += next(3) == 0 ? std::u16string(kAscii[next(10)])
                                     : phrases[next(std::uint32_t(phrases.size()))];
            } else {
                line += phrases[next(std::uint32_t(phrases.size()))];
            }
        }
        line.resize(length);
        // A line never ends on half of a pair.
        if (line.back() >= 0xD800 && line.back() < 0xDC00) line.pop_back();
        total += Utf16ToUtf8(line).size() + 1;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines as one UTF-8 file body, each followed by LF.
inline std::string ToUtf8File(const std::vector<std::u16string>& lines) {
    std::string out;
    for (const std::u16string& line : lines) {
        out += Utf16ToUtf8(line);
        out.push_back('\n');
    }
    return out;
}

}  // namespace quenra::bench
