/*
 * Covers the text side of form field appearances, from the field's values to the finished text
 * operators. Choice fields are first resolved to display texts, selected indices and a first
 * visible row. Text fields go through alignment, line splitting and font registration before
 * BuildFormFieldTextAppearanceContent draws them. Drawing asks callbacks for font object numbers
 * and collects the fonts used in a resource list, which the caller needs beside the content. The
 * last test goes one level lower and appends raised and lowered segments directly.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/forms/PdfChoiceAppearanceSelection.h"
#include "pdf/writer/forms/PdfFormAppearanceLines.h"
#include "pdf/writer/forms/PdfFormAppearanceText.h"

namespace marlune::pdf::PdfWriter {
namespace {

using Texts = std::vector<std::u16string>;

namespace pdftest_like {
// Another exception type is not caught here and fails the test by itself. The message is compared
// in full, not as a part.
template <typename Action>
void ExpectMessage(Action action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error: " << message;
  } catch (const core::InvalidOperationError& error) {
    EXPECT_EQ(error.what(), message);
  }
}
}  // namespace pdftest_like
using Indices = std::vector<std::int32_t>;

// Leaves Value and Options empty, so a test that needs them sets them afterwards.
FormFieldAnnotation Choice(Texts values, std::vector<PdfFormFieldOption> pairs = {}, Indices indices = {}) {
  FormFieldAnnotation field;
  field.Kind = FormFieldKind::Choice;
  field.Values = std::move(values);
  field.ChoiceOptions = std::move(pairs);
  field.SelectedIndices = std::move(indices);
  return field;
}

TEST(WriterFormAppearanceText, ComboBoxesShowTheDisplayTextsOfTheirValues) {
  const std::vector<PdfFormFieldOption> pairs{{u"1", u"One"}, {u"2", u"Two"}};
  EXPECT_EQ(ResolveChoiceAppearanceValue(Choice({u"2"}, pairs)), u"Two");
  EXPECT_EQ(ResolveChoiceAppearanceValue(Choice({u"3"}, pairs)), u"3");
  // With one index per value, the indices decide: index 1 gives "Two" although the first value is
  // "1". Index 7 is past the two pairs, and the raw text "1" appears in its place rather than the
  // display text "One".
  EXPECT_EQ(ResolveChoiceAppearanceValue(Choice({u"1", u"2"}, pairs, {1, 7})), u"Two, 1");
  // Without options the values are joined as they are, in the given order and not sorted.
  EXPECT_EQ(ResolveChoiceAppearanceValue(Choice({u"b", u"a"})), u"b, a");
  // An empty value list makes the single Value count.
  FormFieldAnnotation single = Choice({});
  single.Value = u"Hayır";
  EXPECT_EQ(ResolveChoiceAppearanceValue(single), u"Hayır");
}

TEST(WriterFormAppearanceText, ListBoxSelectionsResolveSortAndPlaceTheFirstRow) {
  FormFieldAnnotation list = Choice({u"c", u"a"});
  list.Options = {u"a", u"b", u"c"};
  // Plain options become pairs whose display text is the option itself, so later steps deal with
  // one form.
  const std::vector<PdfFormFieldOption> pairs = ResolveChoiceOptionPairs(list);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[2].DisplayText, u"c");
  // The indices follow the order of the values: "c" is option 2 and "a" is option 0.
  Indices indices = ResolveChoiceSelectedIndices(list, pairs);
  EXPECT_EQ(indices, (Indices{2, 0}));
  Texts values = list.Values;
  // Both lists are reordered together, so each index still belongs to its value: 2, 0 with c, a
  // becomes 0, 2 with a, c.
  SortChoiceSelections(indices, values);
  EXPECT_EQ(indices, (Indices{0, 2}));
  EXPECT_EQ(values, (Texts{u"a", u"c"}));
  // Three rows fit into 40 points, (40 - 4) / 12, so all three options are visible and the list
  // starts at 0.
  EXPECT_EQ(ResolveListBoxTopIndex(3, indices, 10, 40), 0);

  // Two equal values take two options; a value without option is skipped.
  const std::vector<PdfFormFieldOption> repeated{{u"x", u"X1"}, {u"x", u"X2"}};
  EXPECT_EQ(ResolveChoiceSelectedIndices(Choice({u"x", u"q", u"x"}), repeated), (Indices{0, 1}));
  // Indices kept only when there is one per value.
  EXPECT_EQ(ResolveChoiceSelectedIndices(Choice({u"c"}, {}, {2}), pairs), (Indices{2}));
  // One index for two values cannot be paired, so sorting leaves the values alone.
  Indices uneven{2};
  Texts two{u"c", u"a"};
  SortChoiceSelections(uneven, two);
  EXPECT_EQ(two, (Texts{u"c", u"a"}));

  // Twenty options in a box of three rows (40 high, rows of 12): the ninth
  // selected stays first; the last keeps the box filled.
  EXPECT_EQ(ResolveListBoxTopIndex(20, {8}, 10, 40), 8);
  // Starting at 19 would leave two empty rows, so the start is held at 20 - 3 = 17.
  EXPECT_EQ(ResolveListBoxTopIndex(20, {19}, 10, 40), 17);
  EXPECT_EQ(ResolveListBoxTopIndex(20, {}, 10, 40), 0);
}

TEST(WriterFormAppearanceText, LinesAlignInsideTheMarginsAndSplitAtEveryBreak) {
  PdfCreateOptions options;
  PdfFormFieldStyle style;
  // The alignment comes from the style if it sets one, then from the document options, and is
  // otherwise left.
  EXPECT_EQ(ResolveFormFieldTextAppearanceAlignment(style, options), PdfFormFieldTextAlignment::Left);
  options.SetAcroFormDefaultTextAlignment(PdfFormFieldTextAlignment::Center);
  EXPECT_EQ(ResolveFormFieldTextAppearanceAlignment(style, options), PdfFormFieldTextAlignment::Center);
  style.SetTextAlignment(PdfFormFieldTextAlignment::Right);
  EXPECT_EQ(ResolveFormFieldTextAppearanceAlignment(style, options), PdfFormFieldTextAlignment::Right);

  // The last argument is the width between the margins of 3, here 94 for a field of 100. Text 20
  // wide is centred at 3 + (94 - 20) / 2 = 40 and right-aligned at 3 + 94 - 20 = 77. Text wider
  // than the space starts at the left margin, so its beginning stays visible.
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Left, 20, 94), 3);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Center, 20, 94), 40);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Right, 20, 94), 77);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Right, 120, 94), 3);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Center, 0, 0), 3);

  // A carriage return with line feed counts as one break, either alone as one too, and two in a
  // row keep the empty line between them. Empty text still gives one line.
  EXPECT_EQ(SplitFormTextFieldAppearanceLines(u"a\r\nb\rc\n\nd"), (Texts{u"a", u"b", u"c", u"", u"d"}));
  EXPECT_EQ(SplitFormTextFieldAppearanceLines(u""), (Texts{u""}));

  std::vector<PdfAcroFormDictionaryBuilder::FontResource> resources;
  RegisterAppearanceFontResource(resources, "Helv", 3);
  RegisterAppearanceFontResource(resources, "F2", 8);
  // A name already registered keeps its first object number; 9 is dropped, since a font dictionary
  // can hold a name once.
  RegisterAppearanceFontResource(resources, "Helv", 9);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].ObjectId, 3);
}

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  // The search moves on by one character, so overlapping matches would count too.
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The content names its fonts and Resources maps those names to objects, so the two belong
// together.
struct Appearance {
  std::string Content;
  AppearanceFontResources Resources;
};

// Standard fonts get object number 7 and named faces 8, which shows in the resources which
// callback was asked. Note that height comes before width.
Appearance Draw(const std::u16string& value, const PdfFormFieldStyle& style, double fontSize, double height,
                double width) {
  AppearanceFontCallbacks fonts;
  fonts.Standard = [](PdfStandardFont) { return 7; };
  fonts.Named = [](const core::fonts::PdfNamedFontFace&) { return 8; };
  Appearance appearance;
  appearance.Content =
      BuildFormFieldTextAppearanceContent(value, &style, appearance.Resources, fonts,
                                          std::make_shared<PdfCreateOptions>(), fontSize, height, width);
  return appearance;
}

TEST(WriterFormAppearanceText, TextFieldsDrawOneLineManyLinesOrCombCells) {
  PdfFormFieldStyle plain;
  // Frame and background come first and the text after them, or the fill would cover it.
  const Appearance line = Draw(u"abc", plain, 10, 20, 100);
  EXPECT_EQ(line.Content.rfind("q\n1 1 1 rg 0 0 100 20 re f\n0.75 0.75 0.75 RG 1 w 0.5 0.5 99 19 re S\n", 0),
            0u);
  EXPECT_NE(line.Content.find("1 0 0 1 3 6 Tm"), std::string::npos);
  ASSERT_EQ(line.Resources.size(), 1u);
  EXPECT_EQ(line.Resources[0].Name, "Helv");
  EXPECT_EQ(line.Resources[0].ObjectId, 7);

  // Too narrow for text: frame only.
  const Appearance narrow = Draw(u"abc", plain, 10, 20, 6);
  EXPECT_EQ(Count(narrow.Content, "BT"), 0u);
  EXPECT_NE(narrow.Content.find(" re S"), std::string::npos);

  PdfFormFieldStyle multiline;
  multiline.IsMultiline = true;
  // Lines are 12 apart, 1.2 times the font size, so the baselines are 8.5 and -3.5.
  const Appearance lines = Draw(u"first line\nsecond line", multiline, 10, 20, 100);
  // The second line's baseline (-3.5) lies below the box: only the first is drawn.
  EXPECT_NE(lines.Content.find("1 0 0 1 3 8.5 Tm"), std::string::npos);
  EXPECT_EQ(lines.Content.find(" -3.5 Tm"), std::string::npos);
  EXPECT_EQ(lines.Content.find("<7365636F6E64>"), std::string::npos);

  PdfFormFieldStyle comb;
  comb.IsComb = true;
  comb.SetMaxLength(4);
  // MaxLength sets the number of cells, each with its own text object. The letters past the fourth
  // are dropped: D is drawn, E is not.
  const Appearance cells = Draw(u"ABCDEF", comb, 10, 20, 80);
  EXPECT_EQ(Count(cells.Content, "BT"), 4u);
  EXPECT_NE(cells.Content.find("<44> Tj"), std::string::npos);
  EXPECT_EQ(cells.Content.find("<45>"), std::string::npos);

  PdfFormFieldStyle password;
  password.IsPassword = true;
  EXPECT_NE(Draw(u"gizli", password, 10, 20, 100).Content.find("<2A2A2A2A2A>"), std::string::npos);

  // No font on offer has this character, so drawing fails with the character named in UTF-8
  // instead of leaving a gap.
  pdftest_like::ExpectMessage(
      [&] { Draw(u"\u4E2D", plain, 10, 20, 100); },
      "PDF form field appearance text contains glyphs that cannot be written by the selected "
      "standard or embedded fallback fonts: \xE4\xB8\xAD");
}

TEST(WriterFormAppearanceText, RaisedAndLoweredPiecesAreSmallerAndReturnToTheBaseline) {
  const auto options = std::make_shared<PdfCreateOptions>();
  const std::vector<RichSeg> base = BuildFormAppearanceSegments(u"ab", PdfFormFieldStyle(), options, 10);
  ASSERT_EQ(base.size(), 1u);
  // Copies the segment's fields and changes the baseline alone, so text, font and nominal size
  // stay equal to the normal piece.
  const auto shifted = [&](PdfTextBaseline baseline) {
    return RichSeg(base[0].Fields(), [&](RichSegFields& fields) { fields.Baseline = baseline; });
  };
  AppearanceFontCallbacks fonts;
  fonts.Standard = [](PdfStandardFont) { return 7; };
  struct Case {
    PdfTextBaseline baseline;
    const char* size;
    const char* rise;
  };
  // 0.65 x 10 and +0.35 x 10 or -0.18 x 10 of the nominal size.
  for (const Case& c : {Case{PdfTextBaseline::Superscript, "/Helv 6.5 Tf", "3.5 Ts"},
                        Case{PdfTextBaseline::Subscript, "/Helv 6.5 Tf", "-1.8 Ts"}}) {
    std::string content;
    AppearanceFontResources resources;
    // The shifted piece comes first, so a rise left switched on would show in the normal piece
    // behind it. The text starts at x 3 on baseline 6.
    AppendFormAppearanceSegments(content, {shifted(c.baseline), base[0]}, resources, fonts, options,
                                 core::OfficeColor(0, 0, 0), 6, 3);
    const std::size_t raised = content.find(c.rise);
    ASSERT_NE(raised, std::string::npos) << content;
    EXPECT_NE(content.find(c.size), std::string::npos) << content;
    // The shift is undone inside the first text object; the normal piece
    // after it starts where the smaller piece's width ends.
    const std::size_t reset = content.find("0 Ts", raised + 4);
    ASSERT_NE(reset, std::string::npos) << content;
    EXPECT_LT(reset, content.find("ET"));
    EXPECT_EQ(Count(content, " Ts"), 2u) << content;
    // Measured at the reduced size of 6.5; the width at 10 would push the next piece too far
    // right.
    const double small = EstimateSimpleTextWidthForOptions(u"ab", PdfStandardFont::Helvetica, nullptr, 6.5,
                                                           options.get(), nullptr);
    EXPECT_NE(content.find("1 0 0 1 " + ContentStreamBuilder::F(3 + small) + " 6 Tm"), std::string::npos)
        << content;
  }
  // A normal piece sets no rise at all.
  std::string content;
  AppearanceFontResources resources;
  AppendFormAppearanceSegments(content, base, resources, fonts, options, core::OfficeColor(0, 0, 0), 6, 3);
  EXPECT_EQ(content.find("Ts"), std::string::npos);
  EXPECT_NE(content.find("/Helv 10 Tf"), std::string::npos);
}

}  // namespace
}  // namespace marlune::pdf::PdfWriter
