/*
 * Checks how the attributes of a w:tblpPr element become the anchors, alignments, offsets and text
 * distances of a floating table. Read parses one element and returns a copy of the resulting
 * values, so nothing refers to the parsed XML afterwards.
 */
#include <gtest/gtest.h>

#include "convert/XmlFragment.h"
#include "convert/tables/layout/NativeTablePosition.h"

namespace marlune::convert {
namespace {

using testing::XmlFragment;

// Whether tables may overlap is passed in by the caller and is not read from the attributes.
pdf::PdfTablePositionParameters Read(const std::string& attributes, bool allowOverlap = true) {
  XmlFragment position("<w:tblpPr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" " +
                       attributes + "/>");
  return CreateNativeTablePosition(position.Root(), allowOverlap)->Values();
}

TEST(NativeTablePosition, ReadsAnchorsAlignmentsOffsetsAndDistances) {
  const auto left = Read("w:tblpXSpec=\"left\" w:tblpX=\"720\"");
  EXPECT_EQ(left.HorizontalAlignment, pdf::PdfAlign::Left);
  EXPECT_EQ(left.HorizontalOffset.Emu(), 0);  // the alignment replaces the offset
  // Without w:horzAnchor the margin is the anchor. A horizontal anchor of "text" gives the margin
  // too, as the next case shows.
  EXPECT_EQ(left.HorizontalAnchor, pdf::PdfTableAnchor::Margin);

  const auto text =
      Read("w:vertAnchor=\"text\" w:tblpYSpec=\"bottom\" w:tblpY=\"200\" w:horzAnchor=\"text\"");
  EXPECT_EQ(text.VerticalAlignment, pdf::PdfTableVerticalAlignment::Top);  // not read under a text anchor
  // Since the alignment is ignored here, the offset remains in force: 200 / 20 = 10 pt.
  EXPECT_DOUBLE_EQ(text.VerticalOffset.ToPoints(), 10);
  EXPECT_EQ(text.HorizontalAnchor, pdf::PdfTableAnchor::Margin);

  const auto page = Read(
      "w:horzAnchor=\"page\" w:vertAnchor=\"page\" w:tblpXSpec=\"outside\" w:tblpYSpec=\"center\" "
      "w:tblpX=\"-200\" w:leftFromText=\"-100\" w:rightFromText=\"180\"",
      false);
  EXPECT_EQ(page.HorizontalAnchor, pdf::PdfTableAnchor::Page);
  EXPECT_EQ(page.VerticalAnchor, pdf::PdfTableAnchor::Page);
  // "outside" becomes right alignment plus the mirror flag.
  EXPECT_EQ(page.HorizontalAlignment, pdf::PdfAlign::Right);
  EXPECT_TRUE(page.MirrorHorizontalAlignment);
  EXPECT_EQ(page.VerticalAlignment, pdf::PdfTableVerticalAlignment::Center);
  // A negative distance from the text is raised to 0, unlike a negative offset. The right distance
  // is 180 / 20 = 9 pt.
  EXPECT_EQ(page.DistanceLeft.Emu(), 0);
  EXPECT_DOUBLE_EQ(page.DistanceRight.ToPoints(), 9);
  EXPECT_FALSE(page.AllowOverlap);

  EXPECT_DOUBLE_EQ(Read("w:tblpX=\"-200\"").HorizontalOffset.ToPoints(), -10);  // offsets may be negative
}

}  // namespace
}  // namespace marlune::convert
