#include <gtest/gtest.h>

#include "pdf/writer/forms/PdfChoiceAppearanceSelection.h"
#include "pdf/writer/forms/PdfFormAppearanceLines.h"

namespace marlune::pdf::PdfWriter {
namespace {

using Texts = std::vector<std::u16string>;
using Indices = std::vector<std::int32_t>;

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
  EXPECT_EQ(ResolveChoiceAppearanceValue(Choice({u"1", u"2"}, pairs, {1, 7})), u"Two, 1");
  EXPECT_EQ(ResolveChoiceAppearanceValue(Choice({u"b", u"a"})), u"b, a");
  FormFieldAnnotation single = Choice({});
  single.Value = u"Hayır";
  EXPECT_EQ(ResolveChoiceAppearanceValue(single), u"Hayır");
}

TEST(WriterFormAppearanceText, ListBoxSelectionsResolveSortAndPlaceTheFirstRow) {
  FormFieldAnnotation list = Choice({u"c", u"a"});
  list.Options = {u"a", u"b", u"c"};
  const std::vector<PdfFormFieldOption> pairs = ResolveChoiceOptionPairs(list);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[2].DisplayText, u"c");
  Indices indices = ResolveChoiceSelectedIndices(list, pairs);
  EXPECT_EQ(indices, (Indices{2, 0}));
  Texts values = list.Values;
  SortChoiceSelections(indices, values);
  EXPECT_EQ(indices, (Indices{0, 2}));
  EXPECT_EQ(values, (Texts{u"a", u"c"}));
  EXPECT_EQ(ResolveListBoxTopIndex(3, indices, 10, 40), 0);

  // Two equal values take two options; a value without option is skipped.
  const std::vector<PdfFormFieldOption> repeated{{u"x", u"X1"}, {u"x", u"X2"}};
  EXPECT_EQ(ResolveChoiceSelectedIndices(Choice({u"x", u"q", u"x"}), repeated), (Indices{0, 1}));
  // Indices kept only when there is one per value.
  EXPECT_EQ(ResolveChoiceSelectedIndices(Choice({u"c"}, {}, {2}), pairs), (Indices{2}));
  Indices uneven{2};
  Texts two{u"c", u"a"};
  SortChoiceSelections(uneven, two);
  EXPECT_EQ(two, (Texts{u"c", u"a"}));

  // Twenty options in a box of three rows (40 high, rows of 12): the ninth
  // selected stays first; the last keeps the box filled.
  EXPECT_EQ(ResolveListBoxTopIndex(20, {8}, 10, 40), 8);
  EXPECT_EQ(ResolveListBoxTopIndex(20, {19}, 10, 40), 17);
  EXPECT_EQ(ResolveListBoxTopIndex(20, {}, 10, 40), 0);
}

TEST(WriterFormAppearanceText, LinesAlignInsideTheMarginsAndSplitAtEveryBreak) {
  PdfCreateOptions options;
  PdfFormFieldStyle style;
  EXPECT_EQ(ResolveFormFieldTextAppearanceAlignment(style, options), PdfFormFieldTextAlignment::Left);
  options.SetAcroFormDefaultTextAlignment(PdfFormFieldTextAlignment::Center);
  EXPECT_EQ(ResolveFormFieldTextAppearanceAlignment(style, options), PdfFormFieldTextAlignment::Center);
  style.SetTextAlignment(PdfFormFieldTextAlignment::Right);
  EXPECT_EQ(ResolveFormFieldTextAppearanceAlignment(style, options), PdfFormFieldTextAlignment::Right);

  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Left, 20, 94), 3);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Center, 20, 94), 40);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Right, 20, 94), 77);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Right, 120, 94), 3);
  EXPECT_EQ(CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment::Center, 0, 0), 3);

  EXPECT_EQ(SplitFormTextFieldAppearanceLines(u"a\r\nb\rc\n\nd"), (Texts{u"a", u"b", u"c", u"", u"d"}));
  EXPECT_EQ(SplitFormTextFieldAppearanceLines(u""), (Texts{u""}));

  std::vector<PdfAcroFormDictionaryBuilder::FontResource> resources;
  RegisterAppearanceFontResource(resources, "Helv", 3);
  RegisterAppearanceFontResource(resources, "F2", 8);
  RegisterAppearanceFontResource(resources, "Helv", 9);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].ObjectId, 3);
}

}  // namespace
}  // namespace marlune::pdf::PdfWriter
