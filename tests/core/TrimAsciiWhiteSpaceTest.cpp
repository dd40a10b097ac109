#include <gtest/gtest.h>
#include <unicode/uchar.h>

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

// ASCII is answered without ICU: the answers, and those just past it, must
// be the property's.
TEST(WhiteSpace, AnswersTheUnicodeProperty) {
  for (char32_t c = 0; c < 0x100; ++c)
    EXPECT_EQ(IsWhiteSpace(c), u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0)
        << static_cast<std::uint32_t>(c);
}

}  // namespace
}  // namespace marlune::core::text
