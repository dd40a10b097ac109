/*
 * Pins the exact bytes the escaper produces for the values that go into PDF syntax: references,
 * strings, names and link targets. The functions are called directly, without a document, and
 * their output is compared as text. Rejected input is checked by its message and, in most cases,
 * by the parameter name the error carries.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {
namespace {

using namespace PdfSyntaxEscaper;

TEST(WriterSyntaxEscaper, IndirectReferences) {
  EXPECT_EQ(IndirectReference(7, 0), "7 0 R");
  // FAIL is reached only when nothing was thrown; it records the failure and leaves the test.
  try {
    IndirectReference(0, 0);
    FAIL();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "PDF object number must be positive.");
    EXPECT_EQ(error.ParamName(), "objectNumber");
  }
  try {
    IndirectReference(1, -1);
    FAIL();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "PDF generation number cannot be negative.");
  }
}

// The three forms differ in when they leave plain bytes. LiteralString keeps U+00E9 as the single
// byte E9 but turns the euro sign into UTF-16 hex with a FEFF mark. LiteralTextString already
// switches to UTF-16 for U+00E9. TextString writes hex throughout, adding the mark once a
// character such as a newline falls outside printable ASCII; a character beyond 16 bits becomes a
// surrogate pair.
TEST(WriterSyntaxEscaper, StringForms) {
  const struct {
    std::string (*form)(std::u16string_view, const core::CancellationToken&);
    std::u16string input;
    std::string expected;
  } cases[] = {
      {&LiteralString, u"a\t(b", "(a\\t\\(b)"},
      {&LiteralString, u"x)\\\r\n\b\f", "(x\\)\\\\\\r\\n\\b\\f)"},
      {&LiteralString, std::u16string(u"\x01\x7F\x0B", 3), "(\\001\\177\\013)"},
      {&LiteralString, u"\u00E9", "(\xE9)"},
      {&LiteralString, u"\u20AC", "<FEFF20AC>"},
      {&LiteralTextString, u"(ok)", "(\\(ok\\))"},
      {&LiteralTextString, u"\u00E9", "<FEFF00E9>"},
      {&TextString, u"Hello", "<48656C6C6F>"},
      {&TextString, u"a\n", "<FEFF0061000A>"},
      {&TextString, u"", "<>"},
      {&TextString, u"\U0001F600", "<FEFFD83DDE00>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form(c.input, {}), c.expected);
  std::string appended;
  AppendTextStringCancellable(appended, u"\u015Eablon", {});
  EXPECT_EQ(appended, "<FEFF015E00610062006C006F006E>");
  // The explicit length keeps the leading zero byte, where a plain C string would end.
  EXPECT_EQ(HexString(std::string("\x00\xAB", 2), {}), "<00AB>");
}

// The number sign introduces an escape in a name, so a literal one must itself become #23.
// Non-ASCII characters are escaped byte by byte in UTF-8, which is why U+00E9 gives two escapes.
TEST(WriterSyntaxEscaper, Names) {
  EXPECT_EQ(Name(u"A B"), "A#20B");
  EXPECT_EQ(Name(u"Hello#1"), "Hello#231");
  EXPECT_EQ(Name(u"a/b(c)[d]{e}<f>%"), "a#2Fb#28c#29#5Bd#5D#7Be#7D#3Cf#3E#25");
  EXPECT_EQ(Name(u"\u00E9"), "#C3#A9");
  EXPECT_EQ(Name(u"F1"), "F1");
}

// Two layers of escaping meet here: percent encoding for the URI, then backslashes for the
// parentheses of the PDF string around it. A non-ASCII host becomes punycode instead of percent
// escapes.
TEST(WriterSyntaxEscaper, UriStrings) {
  EXPECT_EQ(UriString(u"https://example.com/a b"), "(https://example.com/a%20b)");
  EXPECT_EQ(UriString(u"page2"), "(page2)");
  EXPECT_EQ(UriString(u"https://example.com/\u00FC?q=(1)"), "(https://example.com/%C3%BC?q=\\(1\\))");
  EXPECT_EQ(UriString(u"https://b\u00FCcher.example/x"), "(https://xn--bcher-kva.example/x)");
  const char* tail = "Parameter 'value' must be an absolute URI or a relative URI action target.";
  // Control characters are refused rather than percent-encoded, both the ASCII newline and U+0085
  // from the upper control range.
  for (const std::u16string& bad : {std::u16string(u"https://a/\n"), std::u16string(u"a\u0085b")}) {
    try {
      UriString(bad);
      FAIL();
    } catch (const core::ArgumentError& error) {
      EXPECT_STREQ(error.what(), tail);
      EXPECT_EQ(error.ParamName(), "value");
    }
  }
  try {
    UriString(u"  ");
    FAIL();
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Parameter 'value' cannot be empty or whitespace.");
  }
}

}  // namespace
}  // namespace marlune::pdf
