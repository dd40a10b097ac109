/*
 * Runs tables of Word field codes through two entry points and compares the pieces that come back.
 * A WordFieldParser is built from one code and then asked for its type, arguments, switches,
 * formats and messages. WordFieldInventory::ParseInstruction returns similar pieces in one struct
 * and treats a numeric picture as a value of its own. Problems are reported as text beside
 * whatever could still be read, so a row states both the pieces and the messages it expects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "word/fields/WordFieldInventory.h"
#include "word/fields/WordFieldParser.h"

namespace marlune::word {
namespace {

using Strings = std::vector<std::string>;
using Formats = std::vector<WordFieldFormat>;

TEST(WordFieldParser, SplitsCodesIntoTypeArgumentsSwitchesAndFormats) {
  struct Case {
    std::string Code;
    std::optional<WordFieldType> Type;
    Strings Arguments;
    Strings Switches;
    Formats FormatSwitches;
    Strings Messages;
  };
  // An unknown type doesn't stop the split: HYPERLINK yields no type and one message, yet its
  // argument and its \l switch are still returned, quotes included. Letter case in a format name
  // matters: Roman and ROMAN give UpperRoman while roman gives LowerRoman, and the enumerator's
  // own name UpperRoman is refused. The code 42 counts as Page without a message.
  const std::vector<Case> cases = {
      {"PAGE \\* MERGEFORMAT", WordFieldType::Page, {}, {}, {WordFieldFormat::MergeFormat}, {}},
      {"TOC \\o \"1-3\" \\h \\z \\u", WordFieldType::TOC, {}, {"\\o \"1-3\"", "\\h", "\\z", "\\u"}, {}, {}},
      {" MERGEFIELD Name \\* Upper ", WordFieldType::MergeField, {"Name"}, {}, {WordFieldFormat::Upper}, {}},
      {"HYPERLINK \"target\" \\l \"mark\"",
       std::nullopt,
       {"\"target\""},
       {"\\l \"mark\""},
       {},
       {"The field type \"HYPERLINK\" couldn't be processed by the parser because it is not recognized by "
        "Vantrelox."}},
      {"PAGE \\* Roman", WordFieldType::Page, {}, {}, {WordFieldFormat::UpperRoman}, {}},
      {"PAGE \\* roman", WordFieldType::Page, {}, {}, {WordFieldFormat::LowerRoman}, {}},
      {"PAGE \\* ROMAN", WordFieldType::Page, {}, {}, {WordFieldFormat::UpperRoman}, {}},
      {"PAGE \\* alphabetic", WordFieldType::Page, {}, {}, {WordFieldFormat::LowerLetter}, {}},
      {"PAGE \\* UpperRoman",
       WordFieldType::Page,
       {},
       {},
       {},
       {"Field format switch \\* UpperRoman is not recognized by Vantrelox."}},
      {"NUMPAGES \\# \"0\"",
       WordFieldType::NumPages,
       {},
       {},
       {},
       {"Field numeric picture switch \\# \"0\" is not parsed by Vantrelox for this field type."}},
      {"42", WordFieldType::Page, {}, {}, {}, {}},
      {"nonsense",
       std::nullopt,
       {},
       {},
       {},
       {"The field type \"nonsense\" couldn't be processed by the parser because it is not recognized by "
        "Vantrelox."}},
      {"", std::nullopt, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    // The expectations below don't end the loop when they fail, so the trace tells which code a
    // failure belongs to.
    SCOPED_TRACE(c.Code);
    const WordFieldParser parser(c.Code);
    EXPECT_EQ(parser.FieldType(), c.Type);
    EXPECT_EQ(parser.Arguments(), c.Arguments);
    EXPECT_EQ(parser.Switches(), c.Switches);
    EXPECT_EQ(parser.FormatSwitches(), c.FormatSwitches);
    EXPECT_EQ(parser.Messages(), c.Messages);
  }
}

TEST(WordFieldParser, InventoryInstructionsTakeOutTrailingNumericPictures) {
  struct Case {
    std::string Instruction;
    std::optional<WordFieldType> Type;
    Strings Arguments;
    Formats FormatSwitches;
    std::optional<std::string> Picture;
    Strings Diagnostics;
  };
  // The first row gives the picture "00" with its quotes kept, even though a format switch follows
  // it. Written without spaces, PAGE\#"0" still yields Page, but no picture and a diagnostic. For
  // =SUM(ABOVE) the equals sign selects Formula and the rest becomes the argument. Blank input is
  // reported here, whereas the parser in the test above takes an empty code without a message.
  const std::vector<Case> cases = {
      {"PAGE \\# \"00\" \\* MERGEFORMAT",
       WordFieldType::Page,
       {},
       {WordFieldFormat::MergeFormat},
       "\"00\"",
       {}},
      {"PAGE\\#\"0\"",
       WordFieldType::Page,
       {},
       {},
       std::nullopt,
       {"Page field numeric picture switch must appear at the end of the field instruction."}},
      {"DATE \\# \"0\"",
       WordFieldType::Date,
       {},
       {},
       std::nullopt,
       {"Field numeric picture switch \\# \"0\" is not parsed by Vantrelox for this field type."}},
      {"=SUM(ABOVE)", WordFieldType::Formula, {"SUM(ABOVE)"}, {}, std::nullopt, {}},
      {"  ", std::nullopt, {}, {}, std::nullopt, {"Field instruction is empty."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Instruction);
    const WordParsedFieldInstruction parsed = WordFieldInventory::ParseInstruction(c.Instruction);
    EXPECT_EQ(parsed.FieldType, c.Type);
    EXPECT_EQ(parsed.Arguments, c.Arguments);
    EXPECT_EQ(parsed.FormatSwitches, c.FormatSwitches);
    EXPECT_EQ(parsed.NumericPicture, c.Picture);
    EXPECT_EQ(parsed.Diagnostics, c.Diagnostics);
  }
}

}  // namespace
}  // namespace marlune::word
