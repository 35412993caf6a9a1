// How often the spell checker marks words of real, edited Thai text: every translated string of
// the gettext catalogues named on the command line is checked, and the marks are counted
// against the Thai words the list cuts the text into.  Run by hand:
//
//   spell_eval /usr/share/hunspell/th_TH /usr/share/locale/th/LC_MESSAGES/apt.mo ...
//
// Access-key markers ("_", "&") are taken out of the texts first.  With -v it prints each
// marked span with its context.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "encoding/Utf.h"
#include "spelling/SpellCheck.h"

using namespace quenra;

namespace {

std::uint32_t Word(const std::string& data, std::size_t at, bool swap) {
    if (at + 4 > data.size()) return 0;
    std::uint32_t v;
    std::memcpy(&v, data.data() + at, 4);
    if (swap) v = __builtin_bswap32(v);
    return v;
}

// The translations of a .mo file.
std::vector<std::string> Translations(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    if (data.size() < 28) return out;
    const bool swap = Word(data, 0, false) != 0x950412de;
    const std::uint32_t count = Word(data, 8, swap), table = Word(data, 16, swap);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = Word(data, table + 8 * i, swap);
        const std::uint32_t offset = Word(data, table + 8 * i + 4, swap);
        if (std::size_t(offset) + length > data.size()) break;
        out.push_back(data.substr(offset, length));  // plural forms stay joined by NULs
    }
    return out;
}

bool IsThaiLetter(char16_t c) { return c >= u'\u0E01' && c <= u'\u0E4E'; }

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "-v")
            verbose = true;
        else
            args.emplace_back(argv[i]);
    }
    if (args.size() < 2) {
        std::cerr << "usage: spell_eval [-v] DICTIONARY_BASE CATALOGUE.mo...\n";
        return 2;
    }
    SpellChecker checker;
    if (!checker.LoadThai({std::filesystem::path(args[0] + ".aff"), std::filesystem::path(args[0] + ".dic")})) {
        std::cerr << "spell_eval: cannot read " << args[0] << ".dic\n";
        return 1;
    }
    WordTrie list;
    {
        // The same list, for counting words.
        std::ifstream in(args[0] + ".dic");
        std::vector<std::u16string> words;
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line))
            if (!line.empty()) words.push_back(Utf8ToUtf16(line.substr(0, line.find('/'))));
        list = WordTrie(std::move(words));
    }
    std::size_t strings = 0, words = 0, marks = 0, knownWrong = 0;
    for (std::size_t f = 1; f < args.size(); ++f) {
        for (const std::string& text : Translations(args[f])) {
            // Menu and button texts mark their access keys with "_" or "&" before a letter,
            // inside words too (แ_ก้ไข): the reader never sees the marker.
            std::u16string line;
            const std::u16string raw = Utf8ToUtf16(text);
            for (std::size_t k = 0; k < raw.size(); ++k) {
                const bool marker = (raw[k] == u'_' || raw[k] == u'&') && k + 1 < raw.size() &&
                                    raw[k + 1] != raw[k] && raw[k + 1] > u' ';
                if (!marker) line.push_back(raw[k]);
            }
            ++strings;
            for (std::size_t i = 0; i < line.size();) {
                if (!IsThaiLetter(line[i])) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < line.size() && IsThaiLetter(line[j])) ++j;
                words += CutThaiRun(std::u16string_view(line).substr(i, j - i), list).size();
                i = j;
            }
            for (const Misspelling& m : checker.Check(line)) {
                if (!IsThaiLetter(line[m.start])) continue;  // Latin words are not counted here
                ++marks;
                if (m.kind == Misspelling::Kind::KnownWrong) ++knownWrong;
                if (verbose)
                    std::cout << "[" << Utf16ToUtf8(line.substr(m.start, m.length)) << "]\t"
                              << Utf16ToUtf8(line.substr(m.start > 12 ? m.start - 12 : 0, 40))
                              << "\n";
            }
        }
    }
    std::cout << "strings " << strings << ", Thai words " << words << ", marked " << marks
              << " (" << (words ? 100.0 * double(marks) / double(words) : 0.0) << " %), of them "
              << knownWrong << " known wrong forms\n";
}
