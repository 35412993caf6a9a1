// The standard order of a cell's marks is libthai's: compared with th_wnormalize on every
// string where both apply (no orphan marks, no nikhahit and no doubled sara e, which libthai
// leaves to the renderer).
#include <gtest/gtest.h>

#include <random>
#include <string>

extern "C" {
#include <thai/thwstr.h>
}

#include "encoding/Utf.h"
#include "text/ThaiForms.h"

using namespace quenra;

TEST(ThaiFormsAgainstLibthai, TheSameStandardOrderAndTheSameWinnerOfAPlace) {
    const std::u16string consonants = u"กนมอ";
    const std::u16string marks = u"\u0E31\u0E34\u0E35\u0E36\u0E37\u0E38\u0E39\u0E3A\u0E47"
                                 u"\u0E48\u0E49\u0E4A\u0E4B\u0E4C";
    const std::u16string others = u"\u0E32\u0E33 a";
    std::mt19937 random(20270102);
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const int length = 1 + int(random() % 8);
        for (int i = 0; i < length; ++i) {
            const unsigned pick = random() % 10;
            const std::u16string& from = pick < 3 ? consonants : pick < 8 ? marks : others;
            text.push_back(from[random() % from.size()]);
        }
        bool orphan = false;
        for (const ThaiLookAlikeSpan& span : FindThaiLookAlikes(text))
            orphan = orphan || span.kind == ThaiLookAlike::OrphanMark;
        if (orphan) continue;
        thwchar_t in[16] = {}, out[32] = {};
        for (std::size_t i = 0; i < text.size(); ++i) in[i] = thwchar_t(text[i]);
        const std::size_t n = th_wnormalize(out, in, 32);
        std::u16string expected;
        for (std::size_t i = 0; i < n; ++i) expected.push_back(char16_t(out[i]));
        ASSERT_EQ(Utf16ToUtf8(NormaliseThai(text).text), Utf16ToUtf8(expected))
            << Utf16ToUtf8(text);
        ++compared;
    }
    EXPECT_GT(compared, 5000);
}
