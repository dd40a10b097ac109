/*
 * Runs a pull reader over XML bytes and compares what it stops at with expected text. Trace reads
 * a whole document and flattens each stop into one string, so order, depth, namespaces and decoded
 * values are checked in a single comparison. The tests for Skip() and for UTF-16 step the reader
 * by hand instead. Malformed input and input over the character cap must surface as XmlError by
 * the time the document has been read through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/xml/XmlStreamReader.h"

namespace marlune::core::xml {
namespace {

// The span points into text and owns nothing, so the string must outlive the reader built on it.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every tag the reader stops at: "+ns|name@depth" for a start ("/" appended
// when empty), "-name@depth" for an end, attributes as " name=value".
std::string Trace(const std::string& text, XmlStreamReaderSettings settings = {}) {
  XmlStreamReader reader(Bytes(text), settings);
  std::string trace;
  while (reader.Read()) {
    if (!trace.empty()) trace += ' ';
    // An end tag contributes only its name and depth; the continue keeps the empty-element and
    // attribute queries for start tags.
    if (reader.Type() == XmlStreamReader::NodeType::EndElement) {
      trace += "-" + std::string(reader.LocalName()) + "@" + std::to_string(reader.Depth());
      continue;
    }
    trace += "+" + std::string(reader.NamespaceUri()) + "|" + std::string(reader.LocalName()) + "@" +
             std::to_string(reader.Depth());
    if (reader.IsEmptyElement()) trace += "/";
    for (const auto& attribute : reader.Attributes()) {
      trace += " " + std::string(attribute.NamespaceUri) + "|" + std::string(attribute.LocalName) + "=" +
               reader.Value(attribute);
    }
  }
  return trace;
}

TEST(XmlStreamReader, StopsAtTagsWithResolvedNamesAndDecodedValues) {
  // Namespace declarations are not listed as attributes, and the unprefixed w has no namespace
  // although the default is urn:d. In w, &#10; stays a newline while the literal tab becomes a
  // space. On c, xmlns="" clears the default, so c and d have none. The empty b and d get no end
  // entry.
  EXPECT_EQ(Trace("\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><a:r xmlns:a=\"urn:a\" xmlns=\"urn:d\">"
                  "<?pi x?>text &amp; <![CDATA[<not a tag>]]><b a:v=\"1&lt;2\" w='x&#x41;&#10;\ty'/>"
                  "<c xmlns=\"\"><d/></c></a:r>\n"),
            "+urn:a|r@0 +urn:d|b@1/ urn:a|v=1<2 |w=xA\n y +|c@1 +|d@2/ -c@1 -r@0");
}

TEST(XmlStreamReader, SkipsASubtreeAndStopsAtItsEndTag) {
  const std::string text = "<r><a><b><c/></b></a><z/></r>";
  XmlStreamReader reader(Bytes(text), {});
  ASSERT_TRUE(reader.Read());
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.LocalName(), "a");
  // Goes from the start of a to its own end tag, past b and c, so the next Read() gives z.
  reader.Skip();
  EXPECT_EQ(reader.Type(), XmlStreamReader::NodeType::EndElement);
  EXPECT_EQ(reader.LocalName(), "a");
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.LocalName(), "z");
  reader.Skip();  // empty: stays put
  EXPECT_EQ(reader.Type(), XmlStreamReader::NodeType::StartElement);
}

TEST(XmlStreamReader, RefusesWhatTheTreeParserRefuses) {
  // In the case with p and q, both prefixes stand for urn:x, so p:a and q:a are one attribute
  // given twice. Several cases go wrong only after a good start tag, which is why they are read to
  // the end.
  const char* malformed[] = {
      "<!DOCTYPE r><r/>",
      "<r></s>",
      "<r>",
      "<r/><s/>",
      "<r/>tail",
      "lead<r/>",
      "<r a=\"1\" a=\"2\"/>",
      "<r xmlns:p=\"urn:x\" xmlns:q=\"urn:x\" p:a=\"1\" q:a=\"2\"/>",
      "<p:r/>",
      "<r q:a=\"1\"/>",
      "<r a=\"&bogus;\"/>",
      "<r>&#0;</r>",
      "<r a=\"<\"/>",
      "<r a=1/>",
      "<r a=\"1\"b=\"2\"/>",
      "<r><?xml version=\"1.0\"?></r>",
      "<r><!-- open",
      "<![CDATA[x]]><r/>",
  };
  for (const char* text : malformed) {
    EXPECT_THROW(Trace(text), XmlError) << text;
  }
}

TEST(XmlStreamReader, CapsTheCharactersReadInUtf16Units) {
  // "<r>" + U+1F600 (two UTF-16 units, four bytes) + "</r>": nine units.
  const std::string text = "<r>\xF0\x9F\x98\x80</r>";
  // A cap equal to the length passes, one below it throws, and zero means no cap.
  EXPECT_EQ(Trace(text, {9}), "+|r@0 -r@0");
  EXPECT_THROW(Trace(text, {8}), XmlError);
  EXPECT_EQ(Trace(text, {0}), "+|r@0 -r@0");
}

TEST(XmlStreamReader, ReadsUtf16WithAByteOrderMark) {
  const std::u16string text = u"<r a=\"\u00E7\"/>";
  std::vector<std::uint8_t> little{0xFF, 0xFE};
  std::vector<std::uint8_t> big{0xFE, 0xFF};
  // U+00E7 becomes E7 00 in the little-endian copy and 00 E7 in the big-endian one; both must come
  // back as the same UTF-8 value.
  for (char16_t unit : text) {
    little.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    little.push_back(static_cast<std::uint8_t>(unit >> 8));
    big.push_back(static_cast<std::uint8_t>(unit >> 8));
    big.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  }
  for (const auto& bytes : {little, big}) {
    XmlStreamReader reader(bytes, {});
    ASSERT_TRUE(reader.Read());
    ASSERT_EQ(reader.Attributes().size(), 1u);
    EXPECT_EQ(reader.Value(reader.Attributes()[0]), "\xC3\xA7");
  }
}

}  // namespace
}  // namespace marlune::core::xml
