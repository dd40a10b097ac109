/*
 * Converts small Word documents to PDF and reads the saved files back with command line tools, so
 * that formatting is judged by what the page really holds. Each test builds style and body markup
 * and saves it through SavePdf; the path then goes to Content for drawing operators, to Text for
 * the words, or to Boxes for their positions. Two directions of y meet here: content streams
 * measure it upwards from the page bottom, word boxes downwards from the top. Tests that compare
 * the two have to turn one of them round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "SavedPdf.h"
#include "StyleSheetFixture.h"
#include "convert/WordPdfConverter.h"
#include "support/ExternalTool.h"

// Word formatting followed all the way into the saved PDF: what the page
// draws (content operators), which faces it embeds and where the words sit.
namespace marlune::convert {
namespace {

using testing::CharacterStyle;
using testing::LoadWithStyles;
using testing::ParagraphStyle;

// The document only has to live until the save returns; from there on the tests work from the path
// alone. The name ends up in a file name and later in shell commands, so it must suit both.
std::string SavePdf(const std::string& styles, const std::string& body, const std::string& name) {
  auto document = LoadWithStyles(styles, body);
  return testing::SavePdfToTempFile(*document, "formatting-" + name + ".pdf");
}

// The content streams of the pages, decompressed.
std::string Content(const std::string& path) {
  // Page streams are normally compressed, so qpdf rewrites the file in its QDF form, with plain
  // streams and a comment line ahead of the page contents. The search below depends on that
  // comment. The paths stand in single quotes for the shell, so they must not contain one.
  const std::string plain = path + ".qdf";
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
  std::ifstream in(plain, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string content;
  // Each slice runs from a page marker to the next endstream, so it carries the stream's
  // dictionary as well as its operators. Going on from at + 1 steps past the marker just handled.
  // Without a marker the result is an empty string, not a failure.
  for (std::size_t at = file.find("%% Contents for page"); at != std::string::npos;
       at = file.find("%% Contents for page", at + 1)) {
    content += file.substr(at, file.find("endstream", at) - at);
  }
  return content;
}

// With -raw the words come in content stream order, and the lone dash sends them to standard
// output, where the tool's result picks them up.
std::string Text(const std::string& path) {
  return testsupport::RunTool("pdftotext -raw '" + path + "' -").Output;
}

// One word in points, measured from the top left corner of the page. YMin is therefore the upper
// edge and YMax the lower one, and a word further down the page has the larger values.
struct Box {
  std::string Text;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

std::vector<Box> Boxes(const std::string& path) {
  const std::string xml = testsupport::RunTool("pdftotext -bbox '" + path + "' -").Output;
  // The pattern relies on the attribute order pdftotext writes. The word is the fifth group but
  // the first member of Box, which is why the indexes below start at 5. The output is not parsed
  // as XML, so entities inside a word stay undecoded.
  static const std::regex kWord(
      R"re(<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" yMax="([^"]*)">([^<]*)</word>)re");
  std::vector<Box> boxes;
  for (std::sregex_iterator it(xml.begin(), xml.end(), kWord), end; it != end; ++it) {
    boxes.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()),
                     std::stod((*it)[3].str()), std::stod((*it)[4].str())});
  }
  return boxes;
}

// Compares whole words and returns the first match, so a word looked up by a test should occur
// once on its pages. The reference points into the caller's vector, which must be a named variable
// that outlives it. A missing word records a failure and yields the static all-zero box, so the
// test carries on with valid memory.
const Box& Find(const std::vector<Box>& boxes, const std::string& text) {
  static const Box kNone;
  for (const Box& box : boxes) {
    if (box.Text == text) return box;
  }
  ADD_FAILURE() << "no word " << text;
  return kNone;
}

// Counts matches that do not overlap. The iterator keeps a pointer to the pattern; a temporary
// passed by the caller still lives until this call is over.
std::size_t Count(const std::string& text, const std::regex& pattern) {
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

// One straight stroked segment: an underline or a strike line.
const std::regex kStrokedLine(R"re(m\s+[-\d.]+\s+[-\d.]+\s+l\s+S)re");

class FormattingPdf : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running, so the tests can call the tools
  // without checking for them again.
  void SetUp() override {
    for (const char* tool : {"pdftotext", "qpdf", "pdffonts"}) {
      if (!testsupport::ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
    }
  }
};

// The decorated text is a single word, so each line drawn is one segment and the count tells the
// lines apart: one for single, thick and strike, two for the double forms. Cases without styles
// still name the style U, which is then undefined and adds no decoration.
TEST_F(FormattingPdf, DecorationsDrawTheLinesTheRunAsksFor) {
  struct Case {
    const char* name;
    std::string styles;
    std::string runProperties;
    std::size_t lines;
  } const cases[] = {
      {"none-over-style", ParagraphStyle("U", "", "<w:rPr><w:u w:val=\"single\"/></w:rPr>"),
       "<w:u w:val=\"none\"/>", 0},
      {"style-underline", ParagraphStyle("U", "", "<w:rPr><w:u w:val=\"single\"/></w:rPr>"), "", 1},
      {"thick", "", "<w:u w:val=\"thick\"/>", 1},
      {"double-underline", "", "<w:u w:val=\"double\"/>", 2},
      {"strike", "", "<w:strike/>", 1},
      {"dstrike", "", "<w:dstrike/>", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = SavePdf(c.styles,
                                     "<w:p><w:pPr><w:pStyle w:val=\"U\"/></w:pPr><w:r><w:rPr>" +
                                         c.runProperties + "</w:rPr><w:t>decorated</w:t></w:r></w:p>",
                                     c.name);
    const std::string content = Content(path);
    EXPECT_EQ(Count(content, kStrokedLine), c.lines) << content;
    // Without this check the case that expects no lines would also pass on a page that had lost
    // its text.
    EXPECT_NE(Text(path).find("decorated"), std::string::npos);
  }
}

// The stroked decoration lines of the pages, by the height they are drawn
// at, each span from left to right, in order.
std::map<std::string, std::vector<std::pair<double, double>>> DecorationSpans(const std::string& content) {
  // Captures the start point and the end's x; the height is taken from the start, since these
  // lines are level. For example, "72 700 m 100 700 l S" becomes the span 72 to 100 under the key
  // "700". Lines at one height on different pages would share a key.
  static const std::regex kLine(R"re(([-\d.]+)\s+([-\d.]+)\s+m\s+([-\d.]+)\s+[-\d.]+\s+l\s+S)re");
  std::map<std::string, std::vector<std::pair<double, double>>> byHeight;
  for (std::sregex_iterator it(content.begin(), content.end(), kLine), end; it != end; ++it) {
    const double x1 = std::stod((*it)[1].str());
    const double x2 = std::stod((*it)[3].str());
    // The key is the number as printed, so the map is ordered as text: "98.5" comes after "700". A
    // caller that needs the order on the page has to convert the keys. The min and max make the
    // span independent of the drawing direction.
    byHeight[(*it)[2].str()].emplace_back(std::min(x1, x2), std::max(x1, x2));
  }
  for (auto& [height, spans] : byHeight) std::sort(spans.begin(), spans.end());
  return byHeight;
}

// How far the spans reach without a gap from the first one's start.
double UnbrokenReach(const std::vector<std::pair<double, double>>& spans) {
  // The list must not be empty and must be sorted by start, as DecorationSpans leaves it. With
  // spans 72–100, 100–130 and 140–160 the reach grows from 100 to 130 and stops there, because 140
  // lies beyond 130.01. The small allowance lets spans that meet after rounding count as joined.
  double reach = spans.front().second;
  for (const auto& [start, stop] : spans) {
    if (start > reach + 0.01) break;
    reach = std::max(reach, stop);
  }
  return reach;
}

// A decorated run's lines run on across the spaces between its words, as
// one stretch from its first word to its last; the undecorated space before
// it and its own space at the line's end stay clear, and a words-only
// underline leaves every space bare.
TEST_F(FormattingPdf, DecorationsRunOnAcrossTheSpacesBetweenWords) {
  struct Case {
    const char* name;
    const char* runProperties;
    // True when the line should cover the spaces between the words, false when it should break at
    // the first of them.
    bool spansSpaces;
  } const cases[] = {
      {"underline", "<w:u w:val=\"single\"/>", true},
      {"double-underline", "<w:u w:val=\"double\"/>", true},
      {"strike", "<w:strike/>", true},
      {"dstrike", "<w:dstrike/>", true},
      {"words-underline", "<w:u w:val=\"words\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three runs in one paragraph: plain text ending in a space, the decorated words with a space
    // of their own at the end, then a line break. The break puts that last space at the line's
    // end, where it must stay bare.
    const std::string path =
        SavePdf("",
                std::string("<w:p><w:r><w:t xml:space=\"preserve\">before </w:t></w:r><w:r><w:rPr>") +
                    c.runProperties +
                    "</w:rPr><w:t xml:space=\"preserve\">one two three "
                    "</w:t></w:r><w:r><w:br/><w:t>after</w:t></w:r></w:p>",
                std::string("spaced-") + c.name);
    const std::string content = Content(path);
    const auto byHeight = DecorationSpans(content);
    // An empty map would let the loop below pass without checking anything.
    ASSERT_FALSE(byHeight.empty()) << content;
    const std::vector<Box> boxes = Boxes(path);
    // A double line has two heights, and each of them has to meet the same limits on its own.
    for (const auto& [height, spans] : byHeight) {
      EXPECT_NEAR(spans.front().first, Find(boxes, "one").XMin, 0.5) << height;
      EXPECT_NEAR(spans.back().second, Find(boxes, "three").XMax, 0.5) << height;
      // The first and last ends checked above are the same for both kinds of underline; only the
      // reach tells them apart. It gets to the end of "three" when the spaces are covered, and
      // stops at the end of "one" when they are not.
      const double reach = UnbrokenReach(spans);
      if (c.spansSpaces)
        EXPECT_NEAR(reach, Find(boxes, "three").XMax, 0.5) << "a gap at " << height << ": " << content;
      else
        EXPECT_NEAR(reach, Find(boxes, "one").XMax, 0.5)
            << "a space underlined at " << height << ": " << content;
    }
  }
}

// On a justified paragraph the decoration spans the widened spaces, and
// each line's stretch ends at its last word: the space where the line
// wraps stays bare.
TEST_F(FormattingPdf, DecorationsStopAtTheLastWordOfEachWrappedLine) {
  std::string words;
  // Sixty equal words, enough to wrap into the three or more lines required below, so that there
  // are justified lines as well as a last one.
  for (int i = 0; i < 60; ++i) words += i == 0 ? "word" : " word";
  for (const char* properties : {"<w:u w:val=\"single\"/>", "<w:strike/>"}) {
    SCOPED_TRACE(properties);
    const std::string path = SavePdf("",
                                     std::string("<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:rPr>") +
                                         properties + "</w:rPr><w:t>" + words + "</w:t></w:r></w:p>",
                                     "justified-decorated");
    const std::string content = Content(path);
    // Text lines from the bottom up, each with its first and last word.
    std::map<double, std::pair<double, double>> lines;
    for (const Box& box : Boxes(path)) {
      // Negating the box's lower edge turns the downward y round, so ascending keys run from the
      // bottom of the page up like the heights in the content stream. Rounding gathers the words
      // of one line under one key even when their edges differ slightly.
      auto [at, fresh] = lines.try_emplace(-std::round(box.YMax), box.XMin, box.XMax);
      // A further word on a known line widens its extent to the left or right, whatever order the
      // words arrive in.
      if (!fresh) at->second = {std::min(at->second.first, box.XMin), std::max(at->second.second, box.XMax)};
    }
    ASSERT_GE(lines.size(), 3u);
    // Decoration heights from the bottom up, one a line.
    std::map<double, std::vector<std::pair<double, double>>> decorations;
    // Turning the heights into numbers replaces the text order of the keys by the true order from
    // the bottom up, which the walk below needs.
    for (const auto& [height, spans] : DecorationSpans(content)) decorations[std::stod(height)] = spans;
    // The walk advances both maps together, so unequal sizes would pair the wrong lines or run
    // past the end. One height for each line holds because only single decorations are used here.
    ASSERT_EQ(decorations.size(), lines.size()) << content;
    auto line = lines.begin();
    for (auto it = decorations.begin(); it != decorations.end(); ++it, ++line) {
      const auto& [first, last] = line->second;
      // Three checks share the work: the line starts at the first word, runs without a gap to the
      // last one, and has no separate piece after it. The reach alone would miss a stray span over
      // the space at the wrap.
      EXPECT_NEAR(it->second.front().first, first, 0.5) << it->first;
      EXPECT_NEAR(UnbrokenReach(it->second), last, 0.5) << "a gap at " << it->first << ": " << content;
      EXPECT_NEAR(it->second.back().second, last, 0.5) << "past the last word at " << it->first;
    }
  }
}

TEST_F(FormattingPdf, ColoursAndHighlightsReachThePage) {
  const std::string red = ParagraphStyle("Red", "", "<w:rPr><w:color w:val=\"FF0000\"/></w:rPr>");
  struct Case {
    const char* name;
    std::string styles;
    std::string runProperties;
    // Each case brings its own check, because one looks for an operator, one for its absence and
    // one for a whole sequence.
    std::function<void(const std::string&)> check;
  } const cases[] = {
      {"red-style", red, "",
       [](const std::string& content) { EXPECT_NE(content.find("1 0 0 rg"), std::string::npos); }},
      {"auto-in-red-style", red, "<w:color w:val=\"auto\"/>",
       [](const std::string& content) { EXPECT_EQ(content.find("1 0 0 rg"), std::string::npos); }},
      {"yellow-highlight", "", "<w:highlight w:val=\"yellow\"/>",
       [](const std::string& content) {
         // The operator rg sets the fill colour in parts from 0 to 1, so yellow is 1 1 0. The
         // pattern wants it followed directly by a rectangle and its fill, which is the highlight
         // and not the text.
         static const std::regex kFill(R"re(1 1 0 rg\s+[-\d.]+ [-\d.]+ [-\d.]+ [-\d.]+ re\s+f)re");
         EXPECT_EQ(Count(content, kFill), 1u) << content;
         // Text is painted with the fill colour too, so a second yellow setting would mean that
         // the highlight had leaked into the letters. The black setting checked next is the one
         // the text needs.
         EXPECT_EQ(Count(content, std::regex("1 1 0 rg")), 1u) << "only the fill is yellow";
         EXPECT_NE(content.find("0 0 0 rg"), std::string::npos) << content;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content =
        Content(SavePdf(c.styles,
                        "<w:p><w:pPr><w:pStyle w:val=\"Red\"/></w:pPr><w:r><w:rPr>" + c.runProperties +
                            "</w:rPr><w:t>coloured</w:t></w:r></w:p>",
                        c.name));
    c.check(content);
  }
}

TEST_F(FormattingPdf, TrackedChangesShowInRevisionColour) {
  const std::string path =
      SavePdf("",
              "<w:p><w:r><w:t xml:space=\"preserve\">kept </w:t></w:r>"
              "<w:ins w:id=\"1\" w:author=\"a\"><w:r><w:t>added</w:t></w:r></w:ins>"
              "<w:del w:id=\"2\" w:author=\"a\"><w:r><w:delText>removed</w:delText></w:r></w:del>"
              "</w:p>",
              "revisions");
  const std::string content = Content(path);
  // C00000 for both texts and both lines: the underline and the strike.
  static const std::regex kRevisionLine(R"re(0\.753 0 0 RG\s+[\d.]+ w\s+[-\d.]+ [-\d.]+ m)re");
  // C0 is 192, and 192 / 255 is 0.753 to three places. Lower case rg colours the text and upper
  // case RG the strokes, so the two need separate checks.
  EXPECT_NE(content.find("0.753 0 0 rg"), std::string::npos) << content;
  EXPECT_EQ(Count(content, kRevisionLine), 2u) << content;
  const std::string text = Text(path);
  EXPECT_NE(text.find("added"), std::string::npos) << text;
  EXPECT_NE(text.find("removed"), std::string::npos) << text;
}

TEST_F(FormattingPdf, HiddenTextFollowsDefaultsAndCharacterStyles) {
  // The style hides its text, and the cases use it with and without a direct setting that turns
  // hiding off again.
  const std::string hidden = CharacterStyle("Hid", "", "<w:rPr><w:vanish/></w:rPr>");
  struct Case {
    const char* name;
    std::string styles;
    std::string runProperties;
    bool shown;
  } const cases[] = {
      {"vanish-in-defaults",
       "<w:docDefaults><w:rPrDefault><w:rPr><w:vanish/></w:rPr></w:rPrDefault></w:docDefaults>", "", false},
      {"shown-over-hidden-style", hidden, "<w:rStyle w:val=\"Hid\"/><w:vanish w:val=\"0\"/>", true},
      {"hidden-style", hidden, "<w:rStyle w:val=\"Hid\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The word "anchor" switches hiding off directly on its run, so it must show even where the
    // document defaults hide everything, the word "seen" included. Finding it proves that the page
    // was converted and read, which gives the absence of "secret" a meaning.
    const std::string text = Text(
        SavePdf(c.styles,
                "<w:p><w:r><w:t xml:space=\"preserve\">seen </w:t></w:r><w:r><w:rPr>" + c.runProperties +
                    "</w:rPr><w:t>secret</w:t></w:r></w:p><w:p><w:r><w:rPr><w:vanish w:val=\"0\"/></w:rPr>"
                    "<w:t>anchor</w:t></w:r></w:p>",
                c.name));
    EXPECT_NE(text.find("anchor"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret") != std::string::npos, c.shown) << text;
  }
}

TEST_F(FormattingPdf, HeadingStyleWithoutColourDrawsBlackText) {
  const std::string path = SavePdf(
      ParagraphStyle("Heading2", "",
                     "<w:name w:val=\"heading 2\"/><w:pPr><w:keepNext/><w:outlineLvl w:val=\"1\"/>"
                     "</w:pPr><w:rPr><w:b/><w:sz w:val=\"26\"/></w:rPr>"),
      "<w:p><w:pPr><w:pStyle w:val=\"Heading2\"/></w:pPr><w:r><w:t>Heading</w:t></w:r></w:p>", "heading2");
  const std::string content = Content(path);
  static const std::regex kFillColour(R"re(([-\d.]+ [-\d.]+ [-\d.]+) rg)re");
  // The loop checks every fill colour on the page and would pass on none at all, so at least one
  // must be there first.
  ASSERT_GT(Count(content, kFillColour), 0u) << content;
  for (std::sregex_iterator it(content.begin(), content.end(), kFillColour), end; it != end; ++it) {
    EXPECT_EQ((*it)[1].str(), "0 0 0");
  }
  EXPECT_NE(Text(path).find("Heading"), std::string::npos);
}

TEST_F(FormattingPdf, CharacterStyleItalicBeatsAParagraphStyleItalicOff) {
  // The paragraph style says italic off and the character style says on; the run has no italic
  // setting of its own, so the result comes from the two styles alone.
  const std::string path =
      SavePdf(ParagraphStyle("Upright", "", "<w:rPr><w:i w:val=\"0\"/></w:rPr>") +
                  CharacterStyle("Em", "", "<w:rPr><w:i/></w:rPr>"),
              "<w:p><w:pPr><w:pStyle w:val=\"Upright\"/></w:pPr><w:r><w:rPr><w:rStyle w:val=\"Em\"/></w:rPr>"
              "<w:t>slanted</w:t></w:r></w:p>",
              "italic");
  // The document holds a single word, so an italic face in the font list can only come from it.
  const std::string fonts = testsupport::RunTool("pdffonts '" + path + "'").Output;
  EXPECT_NE(fonts.find("Italic"), std::string::npos) << fonts;
}

TEST_F(FormattingPdf, SmallCapitalsDrawFullAndSmallHeights) {
  const auto boxes = Boxes(
      SavePdf("",
              "<w:p><w:r><w:rPr><w:smallCaps/><w:sz w:val=\"22\"/></w:rPr><w:t>Hello World</w:t></w:r></w:p>"
              "<w:p><w:r><w:rPr><w:smallCaps/><w:sz w:val=\"24\"/></w:rPr><w:t>Big Caps</w:t></w:r></w:p>",
              "small-caps"));
  // Each piece is a word of its own; their boxes scale with the size drawn.
  const Box& h = Find(boxes, "H");
  // Word sizes are in half points, so 22 means 11 pt. Dividing the height of the "H" by 11 gives
  // the box height for one point of size, whatever the face.
  const double em = (h.YMax - h.YMin) / 11;
  const char* words[] = {"H", "ELLO", "W", "ORLD", "B", "IG", "C", "APS"};
  const double sizes[] = {11, 9, 11, 9, 12, 9.5, 12, 9.5};
  for (int i = 0; i < 8; ++i) {
    const Box& box = Find(boxes, words[i]);
    // Dividing by that unit turns a box height back into the size drawn: "ELLO" must come out as 9
    // beside an 11 pt capital, and "IG" as 9.5 beside a 12 pt one.
    EXPECT_NEAR((box.YMax - box.YMin) / em, sizes[i], 0.01) << words[i];
  }
}

TEST_F(FormattingPdf, BaselineVerticalAlignmentKeepsSizeAndBaseline) {
  const auto boxes = Boxes(SavePdf("",
                                   "<w:p><w:r><w:t xml:space=\"preserve\">plain </w:t></w:r>"
                                   "<w:r><w:rPr><w:vertAlign w:val=\"baseline\"/></w:rPr>"
                                   "<w:t xml:space=\"preserve\">level </w:t></w:r>"
                                   "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>"
                                   "<w:t>raised</w:t></w:r></w:p>",
                                   "vert-align"));
  const Box& plain = Find(boxes, "plain");
  const Box& level = Find(boxes, "level");
  EXPECT_NEAR(level.YMax - level.YMin, plain.YMax - plain.YMin, 0.01) << "normal size";
  EXPECT_NEAR(level.YMax, plain.YMax, 0.01) << "no rise";
  // The superscript beside it shows that the boxes do tell size and rise.
  const Box& raised = Find(boxes, "raised");
  EXPECT_LT(raised.YMax - raised.YMin, plain.YMax - plain.YMin - 1);
  // The boxes measure y downwards, so a raised word has the smaller lower edge.
  EXPECT_LT(raised.YMax, plain.YMax - 1);
}

TEST_F(FormattingPdf, LineEndsInsideRunTextStartNewLines) {
  // Character references keep CR LF, or a lone CR, in the run text; a
  // literal CR LF reaches it as a line feed alone, which Word shows as a
  // space (see the next test).
  struct Case {
    const char* name;
    const char* text;
  } const cases[] = {
      {"crlf-references", "first&#13;&#10;second"},
      {"cr-reference", "first&#13;second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = SavePdf(
        "", std::string("<w:p><w:r><w:t xml:space=\"preserve\">") + c.text + "</w:t></w:r></w:p>", c.name);
    const auto boxes = Boxes(path);
    // The pair of CR and LF must still leave just the two words, as the lone CR does.
    ASSERT_EQ(boxes.size(), 2u) << Text(path);
    const Box& first = Find(boxes, "first");
    const Box& second = Find(boxes, "second");
    // A line feed left over after the CR and drawn as a space would push the second word to the
    // right.
    EXPECT_NEAR(first.XMin, second.XMin, 0.01) << "both lines start at the margin";
    EXPECT_GT(second.YMin - first.YMin, 10.0) << "two baselines";
  }
}

TEST_F(FormattingPdf, ALineFeedInsideRunTextIsASpace) {
  // An XML parser turns a literal CR LF into a line feed, and the reference gives one directly, so
  // the three texts should reach the converter alike.
  const char* const texts[] = {"first\nsecond", "first\r\nsecond", "first&#10;second"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::string path = SavePdf(
        "", std::string("<w:p><w:r><w:t xml:space=\"preserve\">") + text + "</w:t></w:r></w:p>", "lf-space");
    const auto boxes = Boxes(path);
    ASSERT_EQ(boxes.size(), 2u) << Text(path);
    const Box& first = Find(boxes, "first");
    const Box& second = Find(boxes, "second");
    EXPECT_NEAR(first.YMax, second.YMax, 0.01) << "one line";
    EXPECT_GT(second.XMin, first.XMax + 1) << "a space between the words";
  }
}

TEST_F(FormattingPdf, LinesAndParagraphsStepByTheirSpacing) {
  const std::string item =
      ParagraphStyle("Item", "", "<w:pPr><w:contextualSpacing/><w:spacing w:after=\"240\"/></w:pPr>");
  // Exact spacing is given in twentieths of a point, so 240 is a line of 12 pt whatever the face.
  // The style's 240 after the paragraph is another 12 pt.
  const std::string exact = "<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>";
  const auto boxes = Boxes(SavePdf(
      item,
      "<w:p><w:pPr><w:spacing w:line=\"360\" w:lineRule=\"auto\"/></w:pPr><w:r><w:rPr><w:rFonts "
      "w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/><w:sz "
      "w:val=\"22\"/></w:rPr><w:t>first</w:t><w:br/><w:t>second</w:t><w:br/><w:t>third</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Item\"/>" +
          exact + "</w:pPr><w:r><w:t>itemOne</w:t></w:r></w:p><w:p><w:pPr><w:pStyle w:val=\"Item\"/>" +
          exact + "</w:pPr><w:r><w:t>itemTwo</w:t></w:r></w:p><w:p><w:pPr>" + exact +
          "</w:pPr><w:r><w:t>other</w:t></w:r></w:p>"
          "<w:p><w:pPr><w:spacing w:line=\"200\" w:lineRule=\"atLeast\"/></w:pPr><w:r><w:rPr><w:rFonts "
          "w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/><w:sz w:val=\"24\"/></w:rPr><w:t>low</w:t><w:br/>"
          "<w:t>high</w:t></w:r></w:p>",
      "spacing"));
  // Auto lines of 1.5 × the face's single line (Carlito: 1.220703125 em).
  const double step = 1.5 * 1.220703125 * 11;
  // Auto spacing counts in 240ths of a line, so 360 is 1.5 lines: 1.5 × 1.220703125 × 11 is about
  // 20.14 pt. Tops of words in one face and size can be compared directly, as the offset inside
  // the line cancels out.
  EXPECT_NEAR(Find(boxes, "second").YMin - Find(boxes, "first").YMin, step, 0.01);
  EXPECT_NEAR(Find(boxes, "third").YMin - Find(boxes, "second").YMin, step, 0.01);
  // Contextual spacing between paragraphs of one style: no gap beyond the line.
  EXPECT_NEAR(Find(boxes, "itemTwo").YMin - Find(boxes, "itemOne").YMin, 12.0, 0.01);
  // The 12 pt line plus the 12 pt after "itemTwo", which counts again because the next paragraph
  // has no such style.
  EXPECT_NEAR(Find(boxes, "other").YMin - Find(boxes, "itemTwo").YMin, 24.0, 0.01)
      << "another style keeps it";
  // At least 10 pt, so the single line of 12 pt Carlito wins.
  EXPECT_NEAR(Find(boxes, "high").YMin - Find(boxes, "low").YMin, 1.220703125 * 12, 0.01);
}

TEST_F(FormattingPdf, TabsBeyondTheLastStopAreDefaultTabs) {
  const std::string path =
      SavePdf("",
              "<w:p><w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"7200\"/></w:tabs></w:pPr>"
              "<w:r><w:t>start</w:t><w:tab/><w:t>middle</w:t><w:tab/><w:t>end</w:t></w:r></w:p>",
              "tabs");
  // The leader dots join the two texts into one word for pdftotext.
  const auto boxes = Boxes(path);
  // The boxes are used by index below, so there must be exactly the joined word and "end".
  ASSERT_EQ(boxes.size(), 2u);
  static const std::regex kLeader(R"re(start\.{20,}middle)re");
  EXPECT_TRUE(std::regex_match(boxes[0].Text, kLeader)) << boxes[0].Text;
  // "middle" ends at the right stop, 360 pt from the left margin; "end" is
  // on the next default stop after it, with no leader.
  EXPECT_NEAR(boxes[0].XMax - boxes[0].XMin, 360.0, 0.05);
  EXPECT_EQ(boxes[1].Text, "end");
  // Word's default stops lie 36 pt apart. The right stop at 360 pt is the tenth of them and
  // "middle" already ends there, so the next is the eleventh, at 396 pt.
  EXPECT_NEAR(boxes[1].XMin - boxes[0].XMin, 396.0, 0.05);
}

}  // namespace
}  // namespace marlune::convert
