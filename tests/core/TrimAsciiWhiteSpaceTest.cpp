#include <gtest/gtest.h>

#include "core/text/WhiteSpace.h"

namespace marlune::core::text {
namespace {

TEST(TrimAsciiWhiteSpace, BothEndsOnlyAsciiSpaces) {
  const struct {
    std::string_view text, trimmed;
  } cases[] = {
      {" \t\r\n\v\f12 \n", "12"},
      {"a b", "a b"},
      {"   ", ""},
      {"", ""},
      // A no-break space (U+00A0) and other bytes stay.
      {"\xC2\xA0x\x1F", "\xC2\xA0x\x1F"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimAsciiWhiteSpace(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace marlune::core::text
