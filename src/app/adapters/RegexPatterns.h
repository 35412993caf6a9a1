// Regular expressions for the search engine, by QRegularExpression: Unicode properties (\p{Thai}),
// Unicode classes for \w, \d and \b, and "." never crossing a line break unless the pattern says
// (?s); a pattern can match across line breaks with \R or \n.
#pragma once

#include "search/SearchMatch.h"

namespace quenra {

class RegexPatterns final : public PatternCompiler {
  public:
    std::unique_ptr<PatternSearch> Compile(std::u16string_view pattern, bool matchCase,
                                           std::u16string& error) const override;
};

}  // namespace quenra
