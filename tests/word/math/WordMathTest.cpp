/*
 * Checks how WordMath turns Office Math markup into one line of text and where it refuses to.
 * ParseMath wraps each fragment in an m:oMath root and hands back the owning tree, which must stay
 * alive while its Root() is read. One table test pins the text of each construct; two more pin the
 * guards, a limit on nesting, which has a call of its own, and a limit on output length, passed to
 * GetTextValidated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/XmlTree.h"
#include "word/math/WordMath.h"
#include "word/math/WordMathMlOutputLimitExceededException.h"

namespace marlune::word {
namespace {

std::unique_ptr<core::ooxml::XmlTree> ParseMath(const std::string& inner) {
  std::string xml = "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">" +
                    inner + "</m:oMath>";
  return core::ooxml::XmlTree::Parse(std::vector<std::uint8_t>(xml.begin(), xml.end()));
}

std::string R(const std::string& text) {
  return "<m:r><m:t>" + text + "</m:t></m:r>";
}
std::string E(const std::string& text) {
  return "<m:e>" + R(text) + "</m:e>";
}

// Where a property is missing the default shows: a plain fraction gets brackets, an n-ary without
// m:chr reads "sum", delimiters are round with U+2502 between the parts, and an accent is "hat".
// Empty parts leave no marks: an empty m:sup gives "x", not "x^()". An accent character that has
// no word of its own is written out before the base.
TEST(WordMathTest, ProjectsEachConstructToLinearText) {
  struct Case {
    std::string xml;
    std::u16string expected;
  } cases[] = {
      {"<m:f><m:num>" + R("a") + "</m:num><m:den>" + R("b") + "</m:den></m:f>", u"(a)/(b)"},
      {"<m:f><m:fPr><m:type m:val=\"lin\"/></m:fPr><m:num>" + R("a") + "</m:num><m:den>" + R("b") +
           "</m:den></m:f>",
       u"a/b"},
      {"<m:f><m:fPr><m:type m:val=\"skw\"/></m:fPr><m:num>" + R("a") + "</m:num><m:den>" + R("b") +
           "</m:den></m:f>",
       u"a\u2044b"},
      {"<m:f><m:fPr><m:type m:val=\"noBar\"/></m:fPr><m:num>" + R("a") + "</m:num><m:den>" + R("b") +
           "</m:den></m:f>",
       u"stack(a,b)"},
      {"<m:sSup>" + E("x") + "<m:sup>" + R("2") + "</m:sup></m:sSup>", u"x^(2)"},
      {"<m:sSup>" + E("x") + "<m:sup/></m:sSup>", u"x"},
      {"<m:sSubSup>" + E("x") + "<m:sub>" + R("i") + "</m:sub><m:sup>" + R("2") + "</m:sup></m:sSubSup>",
       u"x_(i)^(2)"},
      {"<m:nary><m:naryPr><m:chr m:val=\"\u2211\"/></m:naryPr><m:sub>" + R("i=1") + "</m:sub><m:sup>" +
           R("n") + "</m:sup>" + E("i") + "</m:nary>",
       u"sum_(i=1)^(n)(i)"},
      {"<m:nary><m:sub/><m:sup/>" + E("x") + "</m:nary>", u"sum(x)"},
      {"<m:nary><m:naryPr><m:chr m:val=\"\u222B\"/></m:naryPr><m:e/></m:nary>", u"int"},
      {"<m:rad><m:deg/>" + E("x") + "</m:rad>", u"sqrt(x)"},
      {"<m:rad><m:deg>" + R("3") + "</m:deg>" + E("x") + "</m:rad>", u"root(3,x)"},
      {"<m:d>" + E("a") + E("b") + "</m:d>", u"(a\u2502b)"},
      {"<m:d><m:dPr><m:begChr m:val=\"[\"/><m:endChr m:val=\"]\"/><m:sepChr m:val=\";\"/></m:dPr>" + E("a") +
           E("b") + "</m:d>",
       u"[a;b]"},
      {"<m:m><m:mr>" + E("1") + E("2") + "</m:mr><m:mr>" + E("3") + E("4") + "</m:mr></m:m>",
       u"matrix(1,2;3,4)"},
      {"<m:acc>" + E("x") + "</m:acc>", u"hat(x)"},
      {"<m:acc><m:accPr><m:chr m:val=\"~\"/></m:accPr>" + E("x") + "</m:acc>", u"tilde(x)"},
      {"<m:acc><m:accPr><m:chr m:val=\"\u20D7\"/></m:accPr>" + E("v") + "</m:acc>", u"accent(\u20D7,v)"},
      {"<m:bar>" + E("x") + "</m:bar>", u"bar(x)"},
      {"<m:groupChr>" + E("x") + "</m:groupChr>", u"underbrace(x)"},
      {"<m:func><m:fName>" + R("sin") + "</m:fName>" + E("x") + "</m:func>", u"sin(x)"},
      {"<m:func><m:fName/>" + E("x") + "</m:func>", u"x"},
      {"<m:limLow>" + E("lim") + "<m:lim>" + R("n") + "</m:lim></m:limLow>", u"lim_(n)"},
      {"<m:sPre><m:sub>" + R("1") + "</m:sub><m:sup>" + R("2") + "</m:sup>" + E("X") + "</m:sPre>",
       u"^(2)_(1)X"},
      {"<m:eqArr>" + E("a") + E("b") + "</m:eqArr>", u"eqarray(a;b)"},
  };
  for (const Case& c : cases) {
    auto tree = ParseMath(c.xml);
    EXPECT_EQ(WordMath::GetTextValidated(tree->Root(), WordMath::kUnboundedCharacters), c.expected) << c.xml;
  }
}

TEST(WordMathTest, DepthLimitCountsEveryLevel) {
  auto nested = [](int levels) {  // the m:oMath root plus levels - 1 boxes
    std::string inner;
    for (int i = 1; i < levels; ++i) inner += "<m:box>";
    for (int i = 1; i < levels; ++i) inner += "</m:box>";
    return ParseMath(inner);
  };
  // The limit is inclusive: 256 levels pass at 256, and 257 fail. The temporary tree lives until
  // the end of the statement, long enough for the call.
  EXPECT_NO_THROW(WordMath::EnsureMaximumProjectionDepth(nested(256)->Root(), 256));
  auto deep = nested(257);
  try {
    WordMath::EnsureMaximumProjectionDepth(deep->Root(), 256);
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "OMML equation nesting exceeds the configured 256-level projection limit.");
  }
  // This tree is too deep as well, yet the argument error is expected, so the limit itself is
  // checked first.
  EXPECT_THROW(WordMath::EnsureMaximumProjectionDepth(deep->Root(), 0), core::ArgumentOutOfRangeError);
  // Hostile depth is refused without exhausting the stack.
  EXPECT_THROW(WordMath::EnsureMaximumProjectionDepth(nested(100000)->Root(), 256), core::InvalidDataError);
}

TEST(WordMathTest, OutputBoundStopsBeforeTheTextGrowsPastIt) {
  auto tree = ParseMath("<m:f><m:num>" + R("a") + "</m:num><m:den>" + R("b") + "</m:den></m:f>");
  try {
    // The full text "(a)/(b)" has 7 characters. "(a)/(" uses up the 5 allowed, so adding "b" would
    // make 6, the attempted length below. A check made only at the end would report 7.
    WordMath::GetTextValidated(tree->Root(), 5);
    FAIL();
  } catch (const WordMathMlOutputLimitExceededException& error) {
    EXPECT_STREQ(error.what(), "MathML output exceeds the configured 5 character limit.");
    EXPECT_EQ(error.AttemptedLength(), 6);
  }
  // A text exactly as long as the limit is allowed.
  EXPECT_EQ(WordMath::GetTextValidated(tree->Root(), 7), u"(a)/(b)");
  // A negative limit is an error and does not mean unbounded; kUnboundedCharacters is for that.
  EXPECT_THROW(WordMath::GetTextValidated(tree->Root(), -1), core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::word
