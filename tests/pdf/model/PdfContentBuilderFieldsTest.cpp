/*
 * Adds check boxes and choice fields through the content builder and reads them back from the
 * document's block list. Each kind is added once with few arguments, to show the defaults, and
 * once with explicit values. A rejected field must leave the list as it was.
 */
#include <gtest/gtest.h>

#include "../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/forms/FormFieldBlocks.h"

using namespace marlune::pdf;
using pdftest::Pt;

TEST(PdfContentBuilderFields, DefaultsFillWhatIsNotGiven) {
  PdfDocument document;
  document.PopScope();
  PdfContentBuilder content(&document);
  content.CheckBox(u"onay", true)
      .CheckBox(u"ikinci", false, Pt(10), PdfAlign::End, Pt(2), Pt(3), u"Evet")
      .ChoiceField(u"il", {u"Ankara", u"İzmir"}, u"İzmir")
      .ChoiceField(u"ilce", {u"A"}, std::nullopt, Pt(90), Pt(15), PdfAlign::Center, Pt(8), Pt(1), Pt(0),
                   true);
  const auto& blocks = document.Blocks();
  // Stops the test here if a block is missing, since the lines below index the list.
  ASSERT_EQ(blocks.size(), 4u);

  const auto plainBox = BlockAs<CheckBoxBlock>(blocks[0]);
  ASSERT_TRUE(plainBox);
  EXPECT_EQ(plainBox->Size(), 14);
  EXPECT_EQ(plainBox->SpacingBefore(), 0);
  EXPECT_EQ(plainBox->SpacingAfter(), 6);
  const auto givenBox = BlockAs<CheckBoxBlock>(blocks[1]);
  EXPECT_EQ(givenBox->Size(), 10);
  // The alignment was given as End and comes back as Right.
  EXPECT_EQ(givenBox->Align(), PdfAlign::Right);
  EXPECT_EQ(givenBox->SpacingAfter(), 3);
  EXPECT_EQ(givenBox->CheckedValueName(), u"Evet");

  const auto plainChoice = BlockAs<ChoiceFieldBlock>(blocks[2]);
  ASSERT_TRUE(plainChoice);
  EXPECT_EQ(plainChoice->Width(), 180);
  EXPECT_EQ(plainChoice->Height(), 22);
  EXPECT_EQ(plainChoice->FontSize(), 10);
  EXPECT_EQ(plainChoice->SpacingAfter(), 6);
  // The single choice passed in is stored as a list with one entry.
  EXPECT_EQ(plainChoice->SelectedValues(), std::vector<std::u16string>{u"İzmir"});
  EXPECT_FALSE(plainChoice->AllowMultipleSelection());
  const auto givenChoice = BlockAs<ChoiceFieldBlock>(blocks[3]);
  EXPECT_EQ(givenChoice->Width(), 90);
  EXPECT_EQ(givenChoice->FontSize(), 8);
  // An explicit zero is kept. Were it taken for a value not given, the default of 6 would appear
  // here.
  EXPECT_EQ(givenChoice->SpacingAfter(), 0);
  EXPECT_TRUE(givenChoice->IsComboBox());

  // The block's own checks still apply, and a refused field adds nothing.
  EXPECT_THROW(content.CheckBox(u"x", true, {}, PdfAlign::Left, {}, {}, u"Off"),
               marlune::core::ArgumentError);
  EXPECT_EQ(document.Blocks().size(), 4u);
}
