/*
 * Runs two case-blind comparisons over one table of string pairs, so equality and prefix matching
 * are checked on the same inputs.
 */
#include <gtest/gtest.h>

#include "core/text/AsciiCase.h"

namespace marlune::core::text {
namespace {

TEST(AsciiCase, OnlyAsciiLettersFold) {
  const struct {
    std::string_view text, other;
    // The second string is the prefix: "autos" starts with "auto", while "aut" is too short to. An
    // empty prefix matches empty text.
    bool equal, startsWith;
  } cases[] = {
      {"AUTO", "auto", true, true},
      {"Paragraph", "paragraph", true, true},
      {"auto", "AUTO", true, true},
      {"autos", "auto", false, true},
      {"aut", "auto", false, false},
      {"", "", true, true},
      {"Calibri Light", "calibri", false, true},
      // '@' and '`' sit next to the letters; only A to Z fold.
      {"@", "`", false, false},
      {"\xC3\x84", "\xC3\xA4", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.text, c.other), c.equal) << c.text << " / " << c.other;
    EXPECT_EQ(StartsWithIgnoringAsciiCase(c.text, c.other), c.startsWith) << c.text << " / " << c.other;
  }
}

}  // namespace
}  // namespace marlune::core::text
