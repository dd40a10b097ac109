#include <gtest/gtest.h>

#include <string>

#include "report/json/JsonReader.h"
#include "report/json/JsonSyntaxError.h"
#include "report/json/JsonValue.h"

namespace {

using marlune::report::JsonKind;
using marlune::report::JsonReader;
using marlune::report::JsonSyntaxError;
using marlune::report::JsonValue;

TEST(JsonReader, KeepsNumbersMembersAndSourceTextAsWritten) {
  const auto root = JsonReader::Read(
      "{ \"a\": 1.50, \"b\" : [ -0 , 1e3, true, false, null ],\n"
      "  \"c\": \"x\\\"y\\u015f\", \"a\": { \"k\" : /* note */ 2 } }");
  ASSERT_TRUE(root->IsObject());
  const auto& members = root->Members();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].name, "a");
  EXPECT_EQ(members[0].value.Kind(), JsonKind::Number);
  EXPECT_EQ(members[0].value.Text(), "1.50");
  EXPECT_EQ(members[3].name, "a");  // repeated names are kept in order
  EXPECT_EQ(members[3].value.Raw(), "{ \"k\" : /* note */ 2 }");

  const JsonValue& b = members[1].value;
  ASSERT_TRUE(b.IsArray());
  EXPECT_EQ(b.Raw(), "[ -0 , 1e3, true, false, null ]");
  ASSERT_EQ(b.Elements().size(), 5u);
  EXPECT_EQ(b.Elements()[0].Text(), "-0");
  EXPECT_EQ(b.Elements()[1].Raw(), "1e3");
  EXPECT_EQ(b.Elements()[2].Kind(), JsonKind::True);
  EXPECT_EQ(b.Elements()[2].Raw(), "true");
  EXPECT_EQ(b.Elements()[3].Raw(), "false");
  EXPECT_EQ(b.Elements()[4].Kind(), JsonKind::Null);
  EXPECT_EQ(b.Elements()[4].Raw(), "null");

  const JsonValue& c = members[2].value;
  EXPECT_EQ(c.Kind(), JsonKind::String);
  EXPECT_EQ(c.Text(), "x\"y\xC5\x9F");
  EXPECT_EQ(c.Raw(), "\"x\\\"y\\u015f\"");
}

TEST(JsonReader, KeepsNumbersBeyondTheRangeOfADoubleAsWritten) {
  const std::string beyond[] = {"1e400", "-1E+400", "1.5e-400", "1" + std::string(400, '0'),
                                "179769313486231590000e288", "0.5e999999999999"};
  for (const std::string& number : beyond) {
    // Strings and comments that look like numbers are left alone around it.
    const auto root = JsonReader::Read("[\"1e400\", /* 1e400 */ " + number + ", 2 // 1e400\n]");
    ASSERT_EQ(root->Elements().size(), 3u) << number;
    EXPECT_EQ(root->Elements()[0].Text(), "1e400");
    EXPECT_EQ(root->Elements()[1].Kind(), JsonKind::Number) << number;
    EXPECT_EQ(root->Elements()[1].Text(), number);
    EXPECT_EQ(root->Elements()[2].Raw(), "2");
  }
}

TEST(JsonReader, StringSourceTextEndsAtTheRightQuote) {
  // Escaped quotes and escaped backslashes next to the quotes.
  const auto root = JsonReader::Read(R"([ "a\\", "\"", "", "\\\"\\" ])");
  const auto& e = root->Elements();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].Raw(), R"("a\\")");
  EXPECT_EQ(e[1].Raw(), R"("\"")");
  EXPECT_EQ(e[2].Raw(), R"("")");
  EXPECT_EQ(e[3].Raw(), R"("\\\"\\")");
  EXPECT_EQ(e[3].Text(), R"(\"\)");
}

TEST(JsonReader, AcceptsCommentsAndTrailingCommas) {
  for (const char* text : {"{\"a\": 1,}", "[1, 2,]", "// line\n{ /* block */ \"a\": [ {}, ], }\n// end",
                           "/* only before */ [ ]"}) {
    EXPECT_NO_THROW(JsonReader::Read(text)) << text;
  }
}

std::string Nested(std::size_t depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonReader, LimitsNestingTo64Levels) {
  EXPECT_NO_THROW(JsonReader::Read(Nested(64, '[', ']')));
  std::string objects;
  for (int i = 0; i < 64; ++i) objects += "{\"k\":";
  objects += "1" + std::string(64, '}');
  EXPECT_NO_THROW(JsonReader::Read(objects));

  for (std::size_t depth : {65u, 10'000u}) {
    try {
      JsonReader::Read(Nested(depth, '[', ']'));
      ADD_FAILURE() << depth << " levels parsed";
    } catch (const JsonSyntaxError& e) {
      EXPECT_EQ(e.Line(), 1u);
      EXPECT_EQ(e.Position(), 65u);  // the 65th bracket
    }
  }
}

TEST(JsonReader, ReportsLineAndBytePositionOfAnError) {
  struct Case {
    const char* text;
    std::size_t line;
    std::size_t position;
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n\"b\" 2}", 3, 5},      // missing colon
      {"{\n  \"x\": [1, 2,, 3]\n}", 2, 14},    // second comma
      {"{\r\n\"a\": 1,\r\n\"b\": x}", 3, 6},   // CR counts as a byte of its line
      {"{\"\xC5\x9F\xC4\xB1\": yok}", 1, 10},  // Turkish letters take two bytes each
      {"{\"a\": 1", 1, 8},                     // end of text
      {"{\"a\": 1} x", 1, 10},                 // trailing garbage
      {"[1.]", 1, 4},                          // a number's bad tail
      {"[-]", 1, 3},
      {"[1e+]", 1, 5},
      {"[01]", 1, 3},
      {"", 1, 1},
  };
  for (const Case& c : cases) {
    try {
      JsonReader::Read(c.text);
      ADD_FAILURE() << c.text << " parsed";
    } catch (const JsonSyntaxError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_EQ(e.Position(), c.position) << c.text << ": " << e.what();
    }
  }
}

TEST(JsonReader, RefusesTextAfterANulByte) {
  try {
    JsonReader::Read(std::string("{}\n\0{}", 6));
    ADD_FAILURE() << "text after NUL was dropped";
  } catch (const JsonSyntaxError& e) {
    EXPECT_EQ(e.Line(), 2u);
    EXPECT_EQ(e.Position(), 1u);
  }
}

}  // namespace
