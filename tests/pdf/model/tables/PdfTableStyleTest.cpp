/*
 * Checks the table style and the records it carries: borders, paddings, data bars, icons and
 * position, along with the step that turns relative table widths into points. Setters validate and
 * store copies, Clone() copies again, and the position is the one part expected to stay shared.
 * Relative widths are resolved into a new style, so one source style can be used for containers of
 * different widths. The last test follows a default table style through the document options and
 * their clone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/tables/PdfTableContainedWidth.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using pdftest::Pt;

// Pins the values a style has before anything is set. Other tests here lean on them, such as the
// border width of 0.5 and the header row count of 1.
TEST(PdfTableStyle, NewStylesCarryTheDefaults) {
  const PdfTableStyle style;
  EXPECT_EQ(style.HeaderRowCount(), 1);
  EXPECT_EQ(style.FooterRowCount(), 0);
  EXPECT_EQ(style.MinimumBodyRowsOnFirstPage(), 2);
  EXPECT_EQ(style.MinimumBodyRowsOnLastPage(), 2);
  EXPECT_EQ(style.CellPaddingX(), Pt(4));
  EXPECT_EQ(style.CellPaddingY(), Pt(2));
  EXPECT_EQ(style.BorderWidth(), Pt(0.5));
  EXPECT_EQ(style.CaptionSpacingAfter(), Pt(4));
  EXPECT_EQ(style.BorderColor, OfficeColor(204, 204, 204));
  // Stops the test if a fill is missing, because the lines below dereference all three.
  ASSERT_TRUE(style.HeaderFill && style.FooterFill && style.AlternateRowFill);
  EXPECT_EQ(style.HeaderFill->R(), 242);
  EXPECT_EQ(style.FooterFill->G(), 242);
  EXPECT_EQ(style.AlternateRowFill->B(), 250);
  EXPECT_TRUE(style.HeaderBold && style.FooterBold && style.InlineFlow && style.AllowRowBreakAcrossPages);
  EXPECT_FALSE(style.CollapseBorders || style.AutoFitLayout || style.KeepTogether);
  // These start without a value, which is different from zero; a width fraction of 0, for example,
  // is an error when the width is resolved.
  EXPECT_FALSE(style.RepeatHeaderRowCount() || style.FontSize() || style.PreferredWidthFraction);
  EXPECT_TRUE(style.ColumnWidths().empty() && style.CellBorders().empty());
}

// The expected parameter is the property name in capitals as the setter spells it, unlike the
// constructor parameters of cells and positions, which start in lower case.
TEST(PdfTableStyle, SettersRefuseBadValuesWithTheirMessages) {
  struct Case {
    const char* Name;
    std::function<void(PdfTableStyle&)> Set;
    std::string Param;
    std::string Message;
  };
  // Cell entries are keyed by row and then column: {-1, 0} is above the grid and {0, -1} is left
  // of it. Enum values are forced out of range with a cast, since the type alone does not stop
  // them.
  const Case cases[] = {
      {"caption justified", [](auto& s) { s.SetCaptionAlign(PdfAlign::Justify); }, "CaptionAlign",
       "Table caption alignment must be Left, Center, Right, Start, or End."},
      {"a zero fixed width", [](auto& s) { s.SetColumnWidths({Pt(0)}); }, "ColumnWidths",
       "Table fixed column widths must be positive finite values."},
      {"a zero weight",
       [](auto& s) {
         // The first weight is valid, so the check has to go on to the second entry.
         s.SetColumnWidthWeights({1, 0});
       },
       "ColumnWidthWeights", "Table column width weights must be positive finite values."},
      {"a NaN weight", [](auto& s) { s.SetColumnWidthWeights({std::nan("")}); }, "ColumnWidthWeights",
       "Table column width weights must be positive finite values."},
      {"a null cell border",
       [](auto& s) {
         // A null border gets the message about border widths, while null paddings, data bars and
         // icons have messages of their own.
         s.SetCellBorders({{{0, 0}, nullptr}});
       },
       "CellBorders", "Table cell border widths must be non-negative finite values."},
      {"a cell border above the grid",
       [](auto& s) {
         s.SetCellBorders({{{-1, 0}, std::make_shared<PdfCellBorder>()}});
       },
       "CellBorders", "Table cell border coordinates cannot be negative."},
      {"a null cell padding",
       [](auto& s) {
         s.SetCellPaddings({{{1, 2}, nullptr}});
       },
       "CellPaddings", "Table cell padding values cannot be null."},
      {"a justified column",
       [](auto& s) {
         s.SetAlignments({PdfAlign::Left, PdfAlign::Justify});
       },
       "Alignments", "Table column alignments must be Left, Center, Right, Start, or End."},
      {"vertical alignment 3",
       [](auto& s) {
         s.SetCellVerticalAlignments({{{0, 0}, static_cast<PdfCellVerticalAlign>(3)}});
       },
       "CellVerticalAlignments",
       "Table vertical alignments must be defined PDF cell vertical alignment values."},
      {"a header scope of 3",
       [](auto& s) {
         s.SetCellHeaderScopes({{{0, 0}, static_cast<PdfCanvasTableHeaderScope>(3)}});
       },
       "CellHeaderScopes", "Unsupported table header scope."},
      {"a header cell left of the grid",
       [](auto& s) {
         s.SetCellHeaderScopes({{{0, -1}, PdfCanvasTableHeaderScope::Row}});
       },
       "CellHeaderScopes", "Table header cell coordinates cannot be negative."},
      {"a null data bar",
       [](auto& s) {
         s.SetCellDataBars({{{0, 0}, nullptr}});
       },
       "CellDataBars", "Table cell data bars cannot contain null values."},
      {"a data bar above the grid",
       [](auto& s) {
         s.SetCellDataBars({{{-1, 0}, std::make_shared<PdfTableCellDataBar>()}});
       },
       "CellDataBars", "Table cell data bar coordinates cannot be negative."},
      {"a null icon",
       [](auto& s) {
         s.SetCellIcons({{{3, 3}, nullptr}});
       },
       "CellIcons", "Table cell icons cannot contain null values."},
      {"an icon left of the grid",
       [](auto& s) {
         s.SetCellIcons({{{0, -2}, std::make_shared<PdfTableCellIcon>()}});
       },
       "CellIcons", "Table cell icon coordinates cannot be negative."},
      {"a negative row height",
       [](auto& s) {
         // An unset height is allowed and passes over row 0. The refusal comes from the -1 in row
         // 1.
         s.SetRowMinHeights({std::nullopt, Pt(-1)});
       },
       "RowMinHeights", "Table row minimum heights must be non-negative finite values."},
      {"a negative repeat count", [](auto& s) { s.SetRepeatHeaderRowCount(-1); }, "RepeatHeaderRowCount",
       "Table repeating header row count cannot be negative."},
      {"a zero line height", [](auto& s) { s.SetLineHeight(0.0); }, "LineHeight",
       "Table line height must be a positive finite value."},
      {"a negative spacing", [](auto& s) { s.SetCellSpacing(Pt(-0.5)); }, "CellSpacing",
       "Table cell spacing must be a non-negative finite value."},
      {"a zero preferred width", [](auto& s) { s.SetPreferredWidth(Pt(0)); }, "PreferredWidth",
       "Table preferred width must be a positive finite value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh style for each case keeps one setter's effects out of the next.
    PdfTableStyle style;
    pdftest::ExpectError<core::ArgumentError>([&] { c.Set(style); }, c.Param, c.Message);
  }
}

// Start and End are stored as Left and Right by the caption, column and cell setters, so readers
// only meet the resolved sides.
TEST(PdfTableStyle, SettersNormaliseAndAcceptUnsetEntries) {
  PdfTableStyle style;
  style.SetCaptionAlign(PdfAlign::End);
  EXPECT_EQ(style.CaptionAlign(), PdfAlign::Right);
  // The unset entry keeps its place in the list. Dropping it would move the width of 50 from
  // column 1 to column 0.
  style.SetColumnWidths({std::nullopt, Pt(50)});
  EXPECT_EQ(style.ColumnWidths().size(), 2u);
  style.SetAlignments({PdfAlign::Start, PdfAlign::End});
  EXPECT_EQ(style.Alignments(), (std::vector<PdfAlign>{PdfAlign::Left, PdfAlign::Right}));
  style.SetCellAlignments({{{2, 1}, PdfAlign::End}});
  EXPECT_EQ(style.CellAlignments().at({2, 1}), PdfAlign::Right);
}

// Fills the nested records as well as the plain fields, because a shallow copy would pass for the
// plain ones and only fail for the records.
TEST(PdfTableStyle, CloneCopiesDeeplyButSharesThePosition) {
  PdfTableStyle style;
  style.SetRepeatHeaderRowCount(2);
  style.SetCellPaddingLeft(Pt(1));
  style.Position = std::make_shared<PdfTablePosition>(PdfTablePosition::Parameters{});
  style.BorderFrame = std::make_shared<PdfTableBorderFrame>();
  // The frame is changed after it was assigned, which works because BorderFrame is a plain shared
  // pointer and no setter copies it.
  style.BorderFrame->Padding = 3;
  style.BorderFrame->Border = std::make_shared<PdfCellBorder>();
  auto border = std::make_shared<PdfCellBorder>();
  border->Top = std::make_shared<PdfCellBorderSide>();
  style.SetCellBorders({{{0, 1}, border}});
  style.AutoFitLayout = true;
  style.ColumnWidthFractions = {0.25, std::nullopt};
  style.SetCellHeaderScopes({{{1, 0}, PdfCanvasTableHeaderScope::Both}});
  // Kept in a variable so that the pointer stored by the setter can be compared with the caller's.
  const auto bar = std::make_shared<PdfTableCellDataBar>(PdfTableCellDataBar{0.5, OfficeColor(0, 128, 0)});
  style.SetCellDataBars({{{2, 1}, bar}});
  style.SetCellIcons({{{2, 0}, std::make_shared<PdfTableCellIcon>(PdfTableCellIcon{"3Arrows", 2})}});

  const auto clone = style.Clone();
  EXPECT_EQ(clone->RepeatHeaderRowCount(), 2);
  EXPECT_EQ(clone->CellPaddingLeft(), Pt(1));
  // The same position object is expected in both styles; the frame below, by contrast, must be a
  // new one, and so must the border inside it.
  EXPECT_EQ(clone->Position, style.Position);
  ASSERT_TRUE(clone->BorderFrame);
  EXPECT_NE(clone->BorderFrame, style.BorderFrame);
  EXPECT_EQ(clone->BorderFrame->Padding, 3);
  EXPECT_NE(clone->BorderFrame->Border, style.BorderFrame->Border);
  EXPECT_TRUE(clone->AutoFitLayout);
  EXPECT_EQ(clone->ColumnWidthFractions, style.ColumnWidthFractions);
  EXPECT_EQ(clone->CellHeaderScopes().at({1, 0}), PdfCanvasTableHeaderScope::Both);
  // Records are copies of the caller's, and the clone's copies of those.
  EXPECT_NE(style.CellDataBars().at({2, 1}), bar);
  // There are three separate bars: the caller's, the style's and the clone's. The next lines check
  // that the values survived both copies.
  EXPECT_NE(clone->CellDataBars().at({2, 1}), style.CellDataBars().at({2, 1}));
  EXPECT_EQ(clone->CellDataBars().at({2, 1})->Fraction, 0.5);
  EXPECT_EQ(clone->CellDataBars().at({2, 1})->Color, OfficeColor(0, 128, 0));
  EXPECT_NE(clone->CellIcons().at({2, 0}), style.CellIcons().at({2, 0}));
  EXPECT_EQ(clone->CellIcons().at({2, 0})->IconSet, "3Arrows");
  EXPECT_EQ(clone->CellIcons().at({2, 0})->Index, 2);
  // The setter took a copy of the border, and the clone another.
  EXPECT_NE(style.CellBorders().at({0, 1}), border);
  // The border is const, but its Top is a shared pointer, so the side behind it can still be
  // written to. That makes it a good probe for sharing.
  const PdfCellBorder& cloned = *clone->CellBorders().at({0, 1});
  // Sets the clone's side to 3 points. If Clone() had copied the border but shared its sides, the
  // original would now read 3 and not 0.5.
  cloned.Top->SetWidth(Pt(3));
  EXPECT_EQ(style.CellBorders().at({0, 1})->Top->Width(), Pt(0.5));
}

TEST(PdfTableContainedWidth, ResolvesFractionsOfTheContainingWidth) {
  auto style = std::make_shared<PdfTableStyle>();
  // With no fraction set there is nothing to resolve, and the very same pointer comes back without
  // a copy.
  EXPECT_EQ(ResolveContainedTableWidth(style, 400), style);

  style->PreferredWidthFraction = 0.5;
  style->AutoFitLayout = true;
  // The adjustment is added to the containing width before the fraction is applied: (400 - 2) *
  // 0.5 = 199. Applying it afterwards would give 198.
  style->FrameWidthAdjustment = -2;
  const auto resolved = ResolveContainedTableWidth(style, 400);
  EXPECT_NE(resolved, style);
  EXPECT_EQ(resolved->PreferredWidth(), Pt(199));
  // The result holds a width in points in place of the fraction, so the two cannot compete. The
  // source keeps its 0.5 and can be resolved again for another width.
  EXPECT_FALSE(resolved->PreferredWidthFraction);
  EXPECT_EQ(style->PreferredWidthFraction, 0.5);

  // A fixed table never goes below its column minimums and their spacing.
  style->AutoFitLayout = false;
  // Back to 0, so that half of 400 is a plain 200 in the following checks.
  style->FrameWidthAdjustment = 0;
  // Three columns with minimums 100, unset and 140 need 240 points, the unset one counting as 0.
  // Two gaps of 5 between them bring this to 250, which is more than the 200 from the fraction.
  style->SetColumnMinWidths({Pt(100), std::nullopt, Pt(140)});
  style->SetCellSpacing(Pt(5));
  EXPECT_EQ(ResolveContainedTableWidth(style, 400)->PreferredWidth(), Pt(250));
  // An automatically fitted table ignores these minimums by default and stays at 200.
  style->AutoFitLayout = true;
  EXPECT_EQ(ResolveContainedTableWidth(style, 400)->PreferredWidth(), Pt(200));
  // The flag brings the floor back for automatic fitting, so the result is 250 again.
  style->ApplyColumnMinimumsToAutoFit = true;
  EXPECT_EQ(ResolveContainedTableWidth(style, 400)->PreferredWidth(), Pt(250));

  // The preferred fraction has to go first, or the result would carry a preferred width as well
  // and the last check would fail.
  style->PreferredWidthFraction.reset();
  style->MaxWidthFraction = 0.25;
  // 0.25 * 1200 = 300, stored as the maximum only. The column minimums are still set, but their
  // 250 lies below this value.
  const auto maximum = ResolveContainedTableWidth(style, 1200);
  EXPECT_EQ(maximum->MaxWidth(), Pt(300));
  EXPECT_FALSE(maximum->PreferredWidth());
}

TEST(PdfTableContainedWidth, RefusesBadFractionsAndAdjustments) {
  struct Case {
    const char* Name;
    std::function<void(PdfTableStyle&)> Edit;
    // The containing width is part of the case, because the last one fails through the sum of
    // width and adjustment and not through a single bad value.
    double Width;
    std::string Message;
  };
  const Case cases[] = {
      {"fraction 0", [](auto& s) { s.PreferredWidthFraction = 0.0; }, 400,
       "A table's relative width must be positive and finite."},
      {"NaN frame adjustment",
       [](auto& s) {
         // A fraction is needed here, since a style without one is handed back unchanged, as the
         // previous test shows for a new style.
         s.MaxWidthFraction = 1.0;
         s.FrameWidthAdjustment = std::nan("");
       },
       400, "A table's frame adjustment must be finite."},
      {"infinite resolved adjustment",
       [](auto& s) {
         s.MaxWidthFraction = 1.0;
         s.ResolvedWidthAdjustment = INFINITY;
       },
       400, "A table's resolved width adjustment must be finite."},
      {"a frame the adjustment uses up",
       [](auto& s) {
         // The frame of 10 minus 10 leaves 0, which is not positive. Both numbers are valid by
         // themselves, so the check has to look at the sum.
         s.MaxWidthFraction = 1.0;
         s.FrameWidthAdjustment = -10;
       },
       10, "A table's relative width requires a positive finite containing frame."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto style = std::make_shared<PdfTableStyle>();
    c.Edit(*style);
    pdftest::ExpectError<core::ArgumentError>([&] { ResolveContainedTableWidth(style, c.Width); }, "",
                                              c.Message);
  }
}

// The painted thickness depends on line style and colour as well as on the width, so layout code
// cannot use Width() in its place.
TEST(PdfCellBorder, SidesPaintTheirThickness) {
  PdfCellBorderSide side;
  side.Color = OfficeColor(0, 0, 0);
  side.LineStyle = PdfCellBorderLineStyle::Double;
  side.SetWidth(Pt(2));
  // A double line of width 2 takes 6, three times its width: two strokes and the gap.
  EXPECT_DOUBLE_EQ(side.PaintThickness(), 6);
  side.SetWidth(Pt(0.2));
  // Three times 0.2 would be 0.6, but the result is 1.2, so a thin double line takes more than
  // three widths.
  EXPECT_DOUBLE_EQ(side.PaintThickness(), 1.2);
  side.LineStyle = PdfCellBorderLineStyle::Single;
  EXPECT_DOUBLE_EQ(side.PaintThickness(), 0.2);
  side.Color.reset();
  // Without a colour nothing is painted and the thickness is 0, although the width is still 0.2.
  EXPECT_EQ(side.PaintThickness(), 0);
  pdftest::ExpectError<core::ArgumentError>([&] { side.SetWidth(Pt(-1)); }, "Width",
                                            "Table cell border widths must be non-negative finite values.");
}

// The uniform side is derived from the border's own width and colour. It exists only while the
// width is above zero and a colour is set.
TEST(PdfCellBorder, TheUniformSideFollowsWidthAndColour) {
  PdfCellBorder border;
  const auto first = border.UniformSide();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), Pt(0.5));
  EXPECT_EQ(first->Color, OfficeColor(204, 204, 204));
  // A second call returns the same object, so the raw pointer from ShownSide below can be compared
  // with it.
  EXPECT_EQ(border.UniformSide(), first);
  // No left side was set, so the uniform side stands in for it. Diagonals get no such fallback and
  // stay null.
  EXPECT_EQ(border.ShownSide(PdfCellBorderEdge::Left), first.get());
  EXPECT_EQ(border.ShownSide(PdfCellBorderEdge::DiagonalUp), nullptr);
  border.SetWidth(Pt(0));
  EXPECT_EQ(border.UniformSide(), nullptr);
  border.SetWidth(Pt(1));
  ASSERT_TRUE(border.UniformSide());
  // A change of width yields a new side object. The old one is still held by first, so its address
  // cannot be reused and the comparison means something.
  EXPECT_NE(border.UniformSide(), first);
  EXPECT_EQ(border.UniformSide()->Width(), Pt(1));
  border.SetColor(std::nullopt);
  EXPECT_EQ(border.UniformSide(), nullptr);
}

// The sides are copied as separate objects, while flags, priorities, insets and segment lists are
// copied by value.
TEST(PdfCellBorder, CloneCopiesSidesAndSegments) {
  PdfCellBorder border;
  border.Right = std::make_shared<PdfCellBorderSide>();
  border.Right->ExtendsOutward = true;
  // One entry in one of the lists is enough for HasHiddenSegments() to be true; a new border
  // reports false.
  border.HiddenTopSegments = {1};
  border.ShowDiagonalDown = true;
  border.TopPriority = PdfCellBorderPriority::ExplicitNone;
  border.InsetTop = 1.5;
  EXPECT_TRUE(border.HasHiddenSegments());
  const auto clone = border.Clone();
  EXPECT_NE(clone->Right, border.Right);
  EXPECT_TRUE(clone->Right->ExtendsOutward);
  EXPECT_EQ(clone->HiddenTopSegments, border.HiddenTopSegments);
  EXPECT_TRUE(clone->ShowDiagonalDown);
  EXPECT_EQ(clone->TopPriority, PdfCellBorderPriority::ExplicitNone);
  EXPECT_EQ(clone->InsetTop, 1.5);
  EXPECT_FALSE(PdfCellBorder().HasHiddenSegments());
}

TEST(PdfCellPadding, SidesMustNotBeNegative) {
  PdfCellPadding padding;
  padding.SetLeft(Pt(1));
  // Setting one side leaves the others without a value, not at zero.
  EXPECT_FALSE(padding.Top());
  pdftest::ExpectError<core::ArgumentError>([&] { padding.SetBottom(Pt(-1)); }, "Bottom",
                                            "Table cell padding values must be non-negative finite values.");
  // Runs after the refused SetBottom call, so it also shows that the failed setter left the left
  // padding alone.
  EXPECT_EQ(padding.Clone()->Left(), Pt(1));
}

TEST(PdfTablePosition, ChecksAnchorsAlignmentsAndDistances) {
  PdfTablePosition::Parameters parameters;
  // Offsets may be negative and move the table the other way. Distances may not, as the last case
  // shows.
  parameters.HorizontalOffset = Pt(-20);
  parameters.VerticalAnchor = PdfTableAnchor::Page;
  EXPECT_EQ(PdfTablePosition(parameters).Values().HorizontalOffset, Pt(-20));
  struct Case {
    std::function<void(PdfTablePosition::Parameters&)> Edit;
    std::string Param;
  };
  // Every case spoils one field of otherwise default parameters. Enum values are forced past their
  // range with casts, while Justify is a real alignment that a position cannot use.
  const Case cases[] = {
      {[](auto& p) { p.HorizontalAnchor = static_cast<PdfTableAnchor>(3); }, "horizontalAnchor"},
      {[](auto& p) { p.HorizontalAlignment = PdfAlign::Justify; }, "horizontalAlignment"},
      {[](auto& p) { p.VerticalAlignment = static_cast<PdfTableVerticalAlignment>(5); }, "verticalAlignment"},
      {[](auto& p) { p.DistanceTop = Pt(-1); }, "distanceTop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Param);
    PdfTablePosition::Parameters bad;
    c.Edit(bad);
    pdftest::ExpectError<core::ArgumentOutOfRangeError>([&] { PdfTablePosition position(bad); }, c.Param);
  }
}

// The options remember whether a default table style was set explicitly, and the clone has to
// carry both the style and that mark.
TEST(PdfCreateOptionsTableStyle, CloneCopiesTheDefaultTableStyleWithItsMark) {
  PdfCreateOptions options;
  EXPECT_FALSE(options.HasExplicitDefaultTableStyle());
  EXPECT_EQ(options.DefaultTableStyleSnapshot(), nullptr);
  auto style = std::make_shared<PdfTableStyle>();
  // A value of 2 differs from the default of 1, so a clone holding a newly made default style
  // would be noticed.
  style->SetHeaderRowCount(2);
  options.SetDefaultTableStyle(style);
  // The snapshot is the very object that was passed in: setting it makes no copy. The copy is made
  // by Clone(), as the check on the clone below shows.
  EXPECT_EQ(options.DefaultTableStyleSnapshot(), style);

  const auto clone = options.Clone();
  EXPECT_TRUE(clone->HasExplicitDefaultTableStyle());
  ASSERT_TRUE(clone->DefaultTableStyle());
  EXPECT_NE(clone->DefaultTableStyle(), style);
  EXPECT_EQ(clone->DefaultTableStyle()->HeaderRowCount(), 2);
  // Cloning untouched options must not set the mark, or a default would afterwards look like the
  // caller's own choice.
  EXPECT_FALSE(PdfCreateOptions().Clone()->HasExplicitDefaultTableStyle());
}

}  // namespace
}  // namespace marlune::pdf
