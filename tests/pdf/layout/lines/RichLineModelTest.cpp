/*
 * Checks the value types that line layout passes around: segments and their shared fields, lines,
 * pending whitespace, and the placement of lines in the intervals of a row. Segment changes return
 * a new segment or detach from shared fields first, so the checks look at the source as well as at
 * the result. Pending whitespace keeps a running total that must agree with its entries after each
 * edit. The row composition is stateful: it resolves a line against frames supplied by a callback,
 * then steps to the next interval or row, so the calls in those tests depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/breaking/PendingSpaceFragments.h"
#include "pdf/layout/glyphs/GlyphPaintPlacement.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/lines/RichRowComposition.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"

namespace marlune::pdf {
namespace {

// LeadingSpace follows from a positive advance, and each segment gets a link with contents so that
// link removal has something to remove.
RichSeg Segment(std::u16string text, double width, double leadingAdvance = 0) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.Width = width;
  fields.LeadingAdvance = leadingAdvance;
  fields.LeadingSpace = leadingAdvance > 0;
  fields.Extras = testing::LinkExtras(u"https://example.org", u"c");
  return RichSeg(fields);
}

TEST(RichSeg, ConstructorNormalisesDecorationsCountAndDefaults) {
  struct Case {
    bool underline;
    PdfUnderlineStyle given;
    PdfUnderlineStyle expected;
  };
  // The flag without a style becomes Single, but a style given without the flag is kept and not
  // cleared. The same flag also drives strike, whose style is left at its default.
  for (const Case& c : {Case{true, PdfUnderlineStyle::None, PdfUnderlineStyle::Single},
                        Case{true, PdfUnderlineStyle::Wavy, PdfUnderlineStyle::Wavy},
                        Case{false, PdfUnderlineStyle::Dotted, PdfUnderlineStyle::Dotted},
                        Case{false, PdfUnderlineStyle::None, PdfUnderlineStyle::None}}) {
    RichSegFields fields;
    fields.Underline = c.underline;
    fields.UnderlineStyle = c.given;
    fields.Strike = c.underline;
    EXPECT_EQ(RichSeg(fields).Fields().UnderlineStyle, c.expected);
    EXPECT_EQ(RichSeg(fields).Fields().StrikeStyle,
              c.underline ? PdfStrikeStyle::Single : PdfStrikeStyle::None);
  }
  RichSegFields fields;
  // A negative count is clamped to 0, unset feature settings become the default ones, and missing
  // text reads as an empty string.
  fields.LeadingSpaceCount = -3;
  const RichSeg seg(fields);
  EXPECT_EQ(seg.Fields().LeadingSpaceCount, 0);
  EXPECT_EQ(seg.Fields().FeatureSettings, core::text::OfficeTextFeatureSettings::Default());
  EXPECT_EQ(seg.Text(), u"");
}

TEST(RichSeg, CopiesChangeOnlyTheirFieldsAndKeepTheMetadata) {
  RichSeg seg = Segment(u"Fatura", 30, 2.5);
  // These three values live on the segment itself and not in its fields, so a copy made from the
  // fields alone would lose them.
  seg.KerningAdjustment = -0.4;
  seg.LineAlignmentRise = 1.5;
  seg.JustificationExtra = 1;

  // A hard break also marks a text separator; the reverse does not hold, as the separator copy
  // below shows.
  const RichSeg hard = seg.WithEndsWithHardBreak();
  EXPECT_TRUE(hard.Fields().EndsWithHardBreak);
  EXPECT_TRUE(hard.Fields().EndsWithTextSeparator);
  EXPECT_FALSE(seg.Fields().EndsWithHardBreak);
  EXPECT_EQ(hard.KerningAdjustment, -0.4);
  EXPECT_EQ(hard.LineAlignmentRise, 1.5);
  // The text is shared, not copied.
  EXPECT_EQ(hard.Text().data(), seg.Text().data());

  const RichSeg separator = seg.WithEndsWithTextSeparator();
  EXPECT_TRUE(separator.Fields().EndsWithTextSeparator);
  EXPECT_FALSE(separator.Fields().EndsWithHardBreak);

  // The extras held nothing but the link, so the whole extras pointer goes away and not just the
  // link inside it.
  const RichSeg unlinked = seg.WithoutLink();
  EXPECT_FALSE(unlinked.Fields().ExtrasOrNone().LinkUri);
  EXPECT_FALSE(unlinked.Fields().ExtrasOrNone().LinkContents);
  EXPECT_FALSE(unlinked.Fields().Extras);
  EXPECT_EQ(unlinked.Width(), 30);
  // A shaded link loses its link and keeps its shading.
  RichSegFields shaded = seg.Fields();
  // Extras are held through a shared pointer, so a fresh copy is made to add the shading without
  // touching the other holders.
  auto shading = std::make_shared<RichSegExtras>(*testing::LinkExtras(u"https://example.org"));
  shading->BackgroundColor = core::OfficeColor{255, 255, 0, 255};
  shaded.Extras = shading;
  const RichSeg shadedUnlinked = RichSeg(shaded).WithoutLink();
  EXPECT_FALSE(shadedUnlinked.Fields().ExtrasOrNone().LinkUri);
  EXPECT_TRUE(shadedUnlinked.Fields().ExtrasOrNone().BackgroundColor);
  // A field's linked text keeps its field.
  RichSegFields fielded = seg.Fields();
  auto withField = std::make_shared<RichSegExtras>(*testing::LinkExtras(u"https://example.org"));
  withField->FormField = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::Text(u"d", u"", u"", 0, 0, 1, 1, 10, nullptr, nullptr), nullptr, nullptr);
  fielded.Extras = withField;
  const RichSeg fieldUnlinked = RichSeg(fielded).WithoutLink();
  EXPECT_FALSE(fieldUnlinked.Fields().ExtrasOrNone().LinkUri);
  // Compares pointers: the field must be the same object after the link is removed, not an equal
  // copy.
  EXPECT_EQ(fieldUnlinked.Fields().ExtrasOrNone().FormField, withField->FormField);

  // Setting an advance through this call also updates LeadingSpace: 0 clears it and a positive
  // value sets it again.
  const RichSeg cleared = seg.WithLeadingAdvance(0);
  EXPECT_FALSE(cleared.LeadingSpace());
  EXPECT_TRUE(cleared.WithLeadingAdvance(4).LeadingSpace());

  // Justification keeps LeadingSpace whatever the advance.
  const RichSeg justified = cleared.WithJustification(nullptr, 2, 3);
  EXPECT_FALSE(justified.LeadingSpace());
  EXPECT_EQ(justified.LeadingAdvance(), 3);
  EXPECT_EQ(justified.Width(), 32);
  EXPECT_EQ(justified.JustificationExtra, 3);

  const auto glyphs = std::make_shared<const core::fonts::PdfTextShowCommand>(
      std::optional<std::string>("0041"), core::fonts::PdfTextShowCommand::Settings{});
  // The prepared width replaces the old 30 and the kerning of -0.4 is reset, since line width adds
  // kerning to the segment width and would otherwise come out at 27.6 plus the leading advance.
  RichSeg prepared = seg.WithPreparedGlyphs(glyphs, 28);
  EXPECT_EQ(prepared.PreparedGlyphs, glyphs);
  EXPECT_EQ(prepared.Width(), 28);
  EXPECT_EQ(prepared.KerningAdjustment, 0);
  EXPECT_EQ(prepared.LeadingAdvance(), 2.5);
  // Later justification without glyphs keeps the prepared ones.
  EXPECT_EQ(prepared.WithJustification(nullptr, 1, 2.5).PreparedGlyphs, glyphs);

  const auto stop = std::make_shared<const PdfTabStop>(core::OfficeLength(0), PdfTabAlignment::Right,
                                                       PdfTabLeaderStyle::Dots);
  // A tab becomes the leading gap of the segment, replacing the 2.5 advance, and is marked as not
  // justifiable.
  const RichSeg tab = seg.WithTabPlacement(stop, 12, PdfTabAlignment::Right, PdfTabLeaderStyle::Dots);
  EXPECT_TRUE(tab.Fields().LeadingIsTab);
  EXPECT_TRUE(tab.LeadingSpace());
  EXPECT_EQ(tab.LeadingAdvance(), 12);
  EXPECT_FALSE(tab.Fields().LeadingSpaceJustifiable);
  EXPECT_EQ(tab.Fields().TabStop, stop);
  EXPECT_EQ(tab.Fields().TabLeader, PdfTabLeaderStyle::Dots);
  // With an advance of 0 the tab leaves no leading space, although seg itself had one.
  EXPECT_FALSE(
      seg.WithTabPlacement(nullptr, 0, PdfTabAlignment::Left, PdfTabLeaderStyle::None).LeadingSpace());
}

TEST(RichSeg, SharedFieldsServeCopiesAndAChangeCopiesThemFirst) {
  // Held in an optional so that the source can be destroyed midway, while its copies are still in
  // use.
  std::optional<RichSeg> source = testing::TextSegment(u"", 0, 2.5);
  source->ShareFields();
  const RichSeg copy = *source;
  // Equal addresses show that the copy refers to the same fields object; the copy, assignment and
  // move below must all preserve that.
  EXPECT_EQ(&copy.Fields(), &source->Fields());

  RichSeg assigned = testing::TextSegment(u"x", 1);
  assigned = copy;
  RichSeg moved = std::move(assigned);
  EXPECT_EQ(&moved.Fields(), &copy.Fields());
  // The shared fields have to outlive the segment that first shared them, so the remaining copies
  // are read after it is gone.
  source.reset();
  EXPECT_EQ(copy.LeadingAdvance(), 2.5);
  EXPECT_EQ(moved.Fields().LeadingSpaceCount, 1);

  // A segment made from a shared one, or changed in place, owns its fields.
  EXPECT_EQ(copy.WithLeadingAdvance(4).LeadingAdvance(), 4);
  const auto glyphs = std::make_shared<const core::fonts::PdfTextShowCommand>(
      std::optional<std::string>("0041"), core::fonts::PdfTextShowCommand::Settings{});
  EXPECT_EQ(copy.WithPreparedGlyphs(glyphs, 7).Width(), 7);
  RichSeg strut = testing::TextSegment(u"", 0);
  {
    // Fields are edited on a copy and a new segment is built from it.
    RichSegFields fields = strut.Fields();
    fields.IsLineBoxStrut = true;
    strut = RichSeg(std::move(fields));
  }
  RichSeg marked = copy;
  // Writes into a segment whose fields are shared with copy and moved. It must take its own fields
  // before writing, or the strut flag would appear on the other two as well.
  marked.CopyLayoutMetadataFrom(strut);
  EXPECT_TRUE(marked.Fields().IsLineBoxStrut);
  EXPECT_NE(&marked.Fields(), &copy.Fields());
  EXPECT_FALSE(copy.Fields().IsLineBoxStrut);
  EXPECT_EQ(copy.Width(), 0);
  EXPECT_EQ(copy.LeadingAdvance(), 2.5);
  EXPECT_FALSE(moved.Fields().IsLineBoxStrut);
}

TEST(RichSegFontFace, CopiesShareOneFaceAndCompareByValue) {
  using core::fonts::PdfNamedFontFace;
  RichSegFields fields;
  fields.NamedFont = PdfNamedFontFace("DEJAVU SANS", "DejaVu Sans", true, false);
  const RichSeg word(fields);
  // Both segments come from one fields value, whose face is already stored, so copying it hands on
  // the same object and the pointers below match.
  const RichSeg next(fields);
  // Segments of one face hold the same copy of it.
  EXPECT_EQ(word.Fields().NamedFont.Get(), next.Fields().NamedFont.Get());
  EXPECT_EQ(word.Fields().NamedFont->FamilyName(), "DejaVu Sans");

  // Faces made apart are equal by family key and style, not by copy.
  struct Case {
    RichSegFontFace Other;
    bool Equal;
  };
  // The display name is ignored, as the first case shows, while a difference in the key or in
  // either flag makes the faces unequal. An empty face never equals a set one.
  const Case cases[] = {
      {PdfNamedFontFace("DEJAVU SANS", "Other Name", true, false), true},
      {PdfNamedFontFace("DEJAVU SANS", "DejaVu Sans", false, false), false},
      {PdfNamedFontFace("DEJAVU SANS", "DejaVu Sans", true, true), false},
      {PdfNamedFontFace("DEJAVU SERIF", "DejaVu Sans", true, false), false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(word.Fields().NamedFont == c.Other, c.Equal);
    // Equality is checked with the operands swapped as well, so it has to be symmetric.
    EXPECT_EQ(c.Other == word.Fields().NamedFont, c.Equal);
  }
  // Two empty faces are equal, whether built by default or from an empty optional, and an empty
  // face tests as false.
  EXPECT_TRUE(RichSegFontFace() == RichSegFontFace(std::optional<PdfNamedFontFace>()));
  EXPECT_FALSE(RichSegFontFace());
}

// Sharing is checked by address and the colour by value; an unset colour such as DecorationColor
// falls back through value_or.
TEST(RichSegColor, SegmentsShareTheirRunsColourAndReadItAsAnOptional) {
  const core::OfficeColor red(255, 0, 0);
  RichSegFields fields;
  fields.Color = red;
  const RichSeg word(fields);
  const RichSeg next(fields);
  EXPECT_EQ(word.Fields().Color.Get(), next.Fields().Color.Get());
  EXPECT_EQ(std::optional<core::OfficeColor>(word.Fields().Color), red);
  EXPECT_EQ(word.Fields().Color.value_or(core::OfficeColor(0, 0, 255)), red);
  EXPECT_TRUE(word.Fields().Color == RichSegColor(core::OfficeColor(255, 0, 0)));
  EXPECT_FALSE(word.Fields().DecorationColor);
  EXPECT_EQ(word.Fields().DecorationColor.value_or(red), red);
  // Resetting the colour in the source fields empties only that holder; segments already built
  // from them keep theirs.
  fields.Color.reset();
  EXPECT_FALSE(std::optional<core::OfficeColor>(fields.Color).has_value());
  EXPECT_TRUE(word.Fields().Color);
}

TEST(RichLine, CopyPlacementLeavesSegmentsFragmentsAndRowGap) {
  RichLine line;
  line.Segments.push_back(Segment(u"a", 5));
  line.RowGap = 4;
  line.BaselineOffset = 9;
  line.InkBottom = 11;
  line.SpaceAfter = 2;
  line.IsLastParagraphLine = true;
  line.FitHeight = 13;
  // Holds one default fragment, so the pointer is set and the null check on the copy means
  // something.
  line.Fragments = std::make_shared<const std::vector<RichLineFragment>>(1);
  const RichLine copy = line.CopyPlacement();
  EXPECT_TRUE(copy.Segments.empty());
  EXPECT_FALSE(copy.Fragments);
  EXPECT_EQ(copy.RowGap, 0);
  EXPECT_EQ(copy.BaselineOffset, 9);
  EXPECT_EQ(copy.InkBottom, 11);
  EXPECT_EQ(copy.SpaceAfter, 2);
  EXPECT_TRUE(copy.IsLastParagraphLine);
  EXPECT_EQ(copy.FitHeight, 13);
}

// The tab adds 20 and no spaces. The space adds 2.5, and AddSpaceToLast repeats that advance while
// raising the count to 2, so the total is 20 + 2.5 + 2.5 = 25.
TEST(PendingSpaceFragments, SpacesTabsAndTheRunningTotal) {
  RichSegFields space;
  space.LeadingAdvance = 2.5;
  RichSegFields tab = space;
  tab.LeadingIsTab = true;
  tab.LeadingAdvance = 20;

  PendingSpaceFragments pending;
  pending.Add(PendingSpaceFragment(RichSeg(tab)));
  pending.Add(PendingSpaceFragment(RichSeg(space)));
  pending.AddSpaceToLast();
  EXPECT_EQ(pending[0].SpaceCount(), 0);
  EXPECT_EQ(pending[0].Advance(), 20);
  EXPECT_EQ(pending[1].SpaceCount(), 2);
  EXPECT_EQ(pending.TotalAdvance(), 25);

  // Taking 8 from the tab leaves 12, and the total drops by the same amount to 17.
  pending.ConsumeFirstAdvance(8);
  EXPECT_EQ(pending[0].Advance(), 12);
  EXPECT_EQ(pending.TotalAdvance(), 17);
  // Replacing the two-space entry with a single space takes out 5 and puts in 2.5, hence 14.5.
  pending.Set(1, PendingSpaceFragment(RichSeg(space)));
  EXPECT_EQ(pending.TotalAdvance(), 14.5);

  pending.RemoveFirst();
  EXPECT_EQ(pending.Count(), 1u);
  EXPECT_EQ(pending[0].SpaceCount(), 1);
  // One entry remains, so index 1 is already out of range and must throw, not read past the end.
  EXPECT_THROW(pending[1], core::ArgumentOutOfRangeError);
  int seen = 0;
  for (const PendingSpaceFragment& fragment : pending) seen += fragment.SpaceCount();
  EXPECT_EQ(seen, 1);
  // The last consumed entry clears everything, the compensation included.
  pending.RemoveFirst();
  EXPECT_EQ(pending.Count(), 0u);
  EXPECT_EQ(pending.TotalAdvance(), 0);
  // Once the list is empty there is no last entry to extend, and the call throws.
  EXPECT_THROW(pending.AddSpaceToLast(), core::ArgumentOutOfRangeError);
}

TEST(PendingSpaceFragments, CompensatedSumAndNonFiniteTotal) {
  PendingSpaceFragments pending;
  pending.AddAdvance(1e16);
  // At 1e16 neighbouring doubles are 2 apart, so a plain sum would round away each added 1 and end
  // at 0. The compensation carries the lost parts until the large value is taken out again,
  // leaving 10.
  for (int i = 0; i < 10; ++i) pending.AddAdvance(1);
  pending.AddAdvance(-1e16);
  EXPECT_EQ(pending.TotalAdvance(), 10);
  try {
    pending.AddAdvance(std::numeric_limits<double>::infinity());
    // Reached only if the infinite advance was accepted, which must count as a failure.
    FAIL();
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "The pending whitespace advance must be finite.");
  }
}

RichTextRowFrame Frame(std::vector<RichTextInterval> intervals, double gap = 0) {
  return {std::make_shared<const std::vector<RichTextInterval>>(std::move(intervals)), gap};
}

TEST(RichRowComposition, IntervalsOfARow) {
  // Each interval is a start and a width: one from 0 to 100 and one from 150 to 350.
  const RichTextRowFrame row = Frame({{0, 100}, {150, 200}});
  std::vector<double> requested;
  RichRowComposition composition([&](int, double, std::optional<double>, double width) {
    requested.push_back(width);
    return row;
  });
  // Starts as true so that the first check shows that Resolve writes the flag even when the answer
  // is false.
  bool needsNewRow = true;
  // Exactly 1e-7 over stays; more moves to the next interval.
  RichRowPlacement placement = composition.Resolve(0, 0, std::nullopt, 100 + 1e-7, true, needsNewRow);
  EXPECT_FALSE(needsNewRow);
  EXPECT_EQ(placement.X, 0);
  placement = composition.Resolve(0, 0, std::nullopt, 100 + 1e-6, true, needsNewRow);
  EXPECT_FALSE(needsNewRow);
  EXPECT_EQ(placement.X, 150);
  EXPECT_EQ(placement.Width, 200);
  // Too wide for the last interval, which is not the first.
  composition.Resolve(0, 0, std::nullopt, 250, true, needsNewRow);
  EXPECT_TRUE(needsNewRow);
  // The requested width reaches the frame source only for an empty line.
  composition.Resolve(0, 0, std::nullopt, 250, false, needsNewRow);
  EXPECT_EQ(requested.back(), 0);

  // The line sat in the last interval, so nothing is left to continue into; the call returns false
  // and moves on to row 1.
  EXPECT_FALSE(composition.TryContinue(1, false));
  EXPECT_EQ(composition.RowIndex(), 1);
  EXPECT_EQ(composition.Resolve(1, 0, std::nullopt, 10, true, needsNewRow).X, 0);
  EXPECT_TRUE(composition.TryContinue(2, false));
  EXPECT_EQ(composition.RowOf(2), 1);
  EXPECT_EQ(composition.Current(2).X, 150);
  EXPECT_FALSE(composition.TryContinue(3, true));
}

TEST(RichRowComposition, ChangedRowUnderAStartedLineAndEmptyFrame) {
  std::vector<RichTextRowFrame> frames = {Frame({{0, 50}, {80, 50}}, 2), Frame({{0, 40}, {80, 50}}, 2),
                                          Frame({})};
  // Each Resolve takes the next frame from the list, so the order and number of calls must match
  // the three entries.
  std::size_t next = 0;
  RichRowComposition composition([&](int, double, std::optional<double>, double) { return frames[next++]; });
  bool needsNewRow = false;
  composition.Resolve(0, 0, std::nullopt, 10, true, needsNewRow);
  ASSERT_TRUE(composition.TryContinue(0, false));
  const RichRowPlacement kept = composition.Resolve(0, 0, std::nullopt, 10, true, needsNewRow);
  // The second frame narrows the first interval from 50 to 40. The line has already moved past it,
  // so a new row is requested even though 10 still fits, and the placement at 80 is kept.
  EXPECT_TRUE(needsNewRow);
  EXPECT_EQ(kept.X, 80);
  try {
    composition.Resolve(1, 0, std::nullopt, 10, true, needsNewRow);
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "A text row must have an available interval after clearance.");
  }
}

// NaN members count as equal here, unlike with plain double comparison. The interval list is
// compared by identity, so two frames with equal but separately made lists differ.
TEST(RichTextRowFrame, EqualityByValueWithNaNAndListIdentity) {
  const double nan = std::nan("");
  EXPECT_EQ((RichTextInterval{nan, 1}), (RichTextInterval{nan, 1}));
  const RichTextRowFrame a = Frame({{0, 1}}, nan);
  EXPECT_EQ(a, (RichTextRowFrame{a.Intervals, nan}));
  EXPECT_NE(a, Frame({{0, 1}}, nan));
}

TEST(GlyphPaintPlacement, TransformPoint) {
  const GlyphPaintPlacement placement{10, 100, 1, 2, 0.5, 1.0 / 3, false};
  // X is 10 + (1 + 4 + 3 × 1/3) × 0.5 = 13, where the slant adds a third of the point's height. Y
  // is 100 + 2 - 3 = 99, as height above the baseline lowers the page coordinate.
  const auto point = placement.TransformPoint({4, 3});
  // Ink above the baseline leans right, as the slanted text matrix draws it.
  EXPECT_DOUBLE_EQ(point.X, 10 + (1 + 4 + 1) * 0.5);
  EXPECT_DOUBLE_EQ(point.Y, 99);
}

}  // namespace
}  // namespace marlune::pdf
