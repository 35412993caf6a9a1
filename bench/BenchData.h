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

namespace quenra::bench {

enum class Language { Thai, Japanese };

// Size of the benchmark documents in UTF-8: QUENRA_BENCH_MB megabytes, 100 by default.
inline std::size_t DocumentBytes() {
    const char* mb = std::getenv("QUENRA_BENCH_MB");
    return std::size_t(mb ? std::atoi(mb) : 100) << 20;
}

inline std::u16string FromUtf8(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c;
        int n;
        if (b < 0x80)
            c = b, n = 1;
        else if (b < 0xE0)
            c = b & 0x1F, n = 2;
        else if (b < 0xF0)
            c = b & 0x0F, n = 3;
        else
            c = b & 0x07, n = 4;
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += std::size_t(n);
        if (c >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

inline std::size_t Utf8Length(std::u16string_view s) {
    std::size_t n = 0;
    for (char16_t c : s) n += c < 0x80 ? 1 : c < 0x800 ? 2 : (c >= 0xD800 && c < 0xE000) ? 2 : 3;
    return n;
}

// Phrases of a sample file: its lines cut at spaces and at Japanese commas and stops.
inline std::vector<std::u16string> Phrases(const char* file) {
    std::ifstream in(std::string(QUENRA_BENCH_TEXT_DIR) + "/" + file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + file);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::u16string> phrases;
    std::u16string current;
    for (char16_t c : FromUtf8(s.str())) {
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
        total += Utf8Length(line) + 1;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines as one UTF-8 file body, each followed by LF.
inline std::string ToUtf8File(const std::vector<std::u16string>& lines) {
    std::string out;
    for (const std::u16string& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            char32_t c = line[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < line.size()) {
                c = 0x10000 + ((c - 0xD800) << 10) + (line[++i] - 0xDC00);
            }
            if (c < 0x80) {
                out.push_back(char(c));
            } else if (c < 0x800) {
                out.push_back(char(0xC0 | (c >> 6)));
                out.push_back(char(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                out.push_back(char(0xE0 | (c >> 12)));
                out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(char(0x80 | (c & 0x3F)));
            } else {
                out.push_back(char(0xF0 | (c >> 18)));
                out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(char(0x80 | (c & 0x3F)));
            }
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace quenra::bench
