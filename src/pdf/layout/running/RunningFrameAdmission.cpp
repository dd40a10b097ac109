/*
 * Answers, for a block that does not fit, whether to try another page whose header and footer may
 * leave more room, or to let its first line stand out of the frame or over the footer.
 * TryAdvanceForRunningContent rules out hopeless cases, then records the situation in the caller's
 * profile set before it calls advance, so a situation met again ends the retries. The reservation
 * and frame helpers work out what open panels take from a continuation page. The overlap tests
 * compare the current frame with the base options, whose margins are those before running content
 * narrowed the body.
 */
#include "pdf/layout/running/RunningFrameAdmission.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/running/RunningContentLayout.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/images/PdfInlineImage.h"

namespace marlune::pdf {
namespace {

// Mixes the running seed back in through shifts, so the result depends on the order of the calls:
// the same two values swapped give different seeds in general.
void Combine(std::size_t& seed, std::size_t value) noexcept {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// The result is borrowed from the block or the current options and is null when neither has a
// style, so callers must test it.
const PdfParagraphStyle* EffectiveStyle(const LayoutContext& context, const RichParagraphBlock& block) {
  if (block.Style()) return block.Style().get();
  return context.currentOptions->DefaultParagraphStyle.get();
}

bool HoldsOverflowingPicture(const RichParagraphBlock& block) {
  for (const PdfTextRunPtr& run : block.Runs()) {
    const auto* image = dynamic_cast<const PdfInlineImage*>(run->InlineElement().get());
    if (image != nullptr && image->AllowFrameOverflow()) return true;
  }
  return false;
}

// Exists alone decides whether another page could differ at all; DependsOnContext decides whether
// a page limit or the profile set bounds the retries.
struct PresentContent {
  bool Exists = false;
  bool DependsOnContext = false;
};

// Absent content changes nothing. With countDependence false, content counts as present but its
// being composed is ignored.
void Include(const PdfRunningContentPtr& content, bool countDependence, PresentContent& state) {
  if (!content) return;
  state.Exists = true;
  if (countDependence) state.DependsOnContext |= content->IsComposed();
}

const PdfCreateOptions& BaseOptions(const LayoutContext& context) {
  return context.pageBaseOptions ? *context.pageBaseOptions : *context.currentOptions;
}

}  // namespace

// A member added to the profile belongs here and in Hash: left out here, two different situations
// count as one and the second is never tried. The three pointers are compared by address and never
// followed.
bool RunningFrameAdmissionProfile::operator==(const RunningFrameAdmissionProfile& o) const noexcept {
  return Source == o.Source && Header == o.Header && Footer == o.Footer && Variant == o.Variant &&
         Mirrored == o.Mirrored && Column == o.Column && PartialPhysicalFrame == o.PartialPhysicalFrame &&
         core::SameDouble(X, o.X) && core::SameDouble(Width, o.Width) &&
         core::SameDouble(Capacity, o.Capacity) && core::SameDouble(FrameHeight, o.FrameHeight) &&
         core::SameDouble(ContinuationHeight, o.ContinuationHeight) &&
         core::SameDouble(ContainerReservation, o.ContainerReservation) &&
         core::SameDouble(MeasurementTopPadding, o.MeasurementTopPadding) &&
         core::SameDouble(MeasurementBottomInset, o.MeasurementBottomInset) &&
         core::SameDouble(RequiredHeight, o.RequiredHeight);
}

std::size_t RunningFrameAdmissionProfile::Hash() const noexcept {
  std::size_t seed = std::hash<const void*>{}(Source);
  Combine(seed, std::hash<const void*>{}(Header));
  Combine(seed, std::hash<const void*>{}(Footer));
  Combine(seed, static_cast<std::size_t>(Variant));
  // The flags take separate bits: mirrored alone gives 1, partial frame alone 2, both 3.
  Combine(seed, static_cast<std::size_t>(Mirrored) | static_cast<std::size_t>(PartialPhysicalFrame) << 1);
  Combine(seed, static_cast<std::size_t>(Column));
  for (const double value : {X, Width, Capacity, FrameHeight, ContinuationHeight, ContainerReservation,
                             MeasurementTopPadding, MeasurementBottomInset, RequiredHeight})
    Combine(seed, static_cast<std::uint32_t>(core::HashDouble(value)));
  return seed;
}

std::string RunningFrameAdmissionProfile::ToString() const {
  static constexpr std::string_view kVariants[] = {"Default", "FirstPage", "EvenPages"};
  // A value beyond the table prints as its number, so 7 gives "7". The choice yields a view of a
  // temporary string, which lives until the whole return expression ends; splitting the chain into
  // statements would leave it dangling.
  const auto variant = static_cast<std::size_t>(Variant);
  return core::text::RecordText("RunningFrameAdmissionProfile")
      .Add("Source", Source != nullptr ? "PdfCreateOptions" : "")
      .Add("Header", Header != nullptr ? "PdfRunningContent" : "")
      .Add("Footer", Footer != nullptr ? "PdfRunningContent" : "")
      .Add("Variant", variant < std::size(kVariants) ? kVariants[variant] : std::to_string(variant))
      .Add("Mirrored", Mirrored)
      .Add("Column", Column)
      .Add("PartialPhysicalFrame", PartialPhysicalFrame)
      .Add("X", X)
      .Add("Width", Width)
      .Add("Capacity", Capacity)
      .Add("FrameHeight", FrameHeight)
      .Add("ContinuationHeight", ContinuationHeight)
      .Add("ContainerReservation", ContainerReservation)
      .Add("MeasurementTopPadding", MeasurementTopPadding)
      .Add("MeasurementBottomInset", MeasurementBottomInset)
      .Add("RequiredHeight", RequiredHeight)
      .Finish();
}

// False means no advance took place and the caller still has to deal with the content on this
// page.
bool TryAdvanceForRunningContent(LayoutContext& context, RunningFrameAdmissionProfiles& profiles,
                                 double requiredHeight, const std::function<void(bool)>& advance,
                                 std::optional<double> capacity, bool assumeContextDependent) {
  context.cancellation.ThrowIfCancellationRequested();
  if (context.runningContentMode || context.measuringColumnScope != nullptr || !context.currentPage)
    return false;
  // Running content matters only when the room is too small: with 500 points of room, a height of
  // 480 returns false here, while 520 goes on.
  const double room = capacity.value_or(GetMaximumBlockContinuationHeight(context));
  if (room + kLayoutTolerance >= requiredHeight) return false;

  const PdfCreateOptions& base = BaseOptions(context);
  const PdfRunningContentContext page =
      context.currentPage->RunningPageContext.value_or(GetRunningPageContext(context));
  // The caller's assumption seeds the flag, and Include can only raise it, never clear it.
  PresentContent state{false, assumeContextDependent};
  Include(base.RunningContent(true, PdfRunningContentVariant::Default), true, state);
  Include(base.RunningContent(false, PdfRunningContentVariant::Default), true, state);
  if (base.DifferentOddAndEvenPages) {
    Include(base.RunningContent(true, PdfRunningContentVariant::EvenPages), true, state);
    Include(base.RunningContent(false, PdfRunningContentVariant::EvenPages), true, state);
  }
  // First-page content does not return on later pages, so its being composed cannot make them
  // differ. A composed first-page header over a plain default one still takes the profile path.
  if (page.VariantPageNumber == 1 && base.DifferentFirstPage) {
    Include(base.RunningContent(true, PdfRunningContentVariant::FirstPage), false, state);
    Include(base.RunningContent(false, PdfRunningContentVariant::FirstPage), false, state);
  }
  // Without header or footer no page gains room from leaving one out, so advancing would not help.
  if (!state.Exists) return false;

  if (state.DependsOnContext) {
    // Composed content may leave a different frame on each page, so no profile can show that a
    // retry is pointless. The page limit is then what ends the retries; without one, content that
    // never fits could advance forever.
    if (!context.maxGeneratedPages && !base.MaxGeneratedPages()) return false;
  } else {
    const std::int32_t variantPage =
        base.GetHeaderFooterVariantPageNumber(page.VariantPageNumber, page.PageNumber);
    RunningFrameAdmissionProfile profile;
    profile.Source = &base;
    profile.Header = base.GetRunningContentForPage(variantPage, true).get();
    profile.Footer = base.GetRunningContentForPage(variantPage, false).get();
    profile.Variant = base.VariantForPage(variantPage);
    profile.Mirrored = base.MirrorMargins && page.PageNumber % 2 == 0;
    // Outside a column the value is -1, which keeps it apart from column 0.
    profile.Column =
        context.columnScope != nullptr ? static_cast<std::int32_t>(context.columnScope->ColumnIndex) : -1;
    profile.PartialPhysicalFrame = IsPartialPhysicalColumnFrame(context);
    profile.X = context.currentOptions->MarginLeft().ToPoints();
    profile.Width = context.contentWidth;
    profile.Capacity = room;
    profile.FrameHeight = GetFullPageContentHeight(context);
    profile.ContinuationHeight = GetMeasuredContinuationFrameHeight(context);
    profile.ContainerReservation = GetRunningBodyContinuationReservation(context);
    profile.MeasurementTopPadding = context.measurementTopPaddingReserve;
    profile.MeasurementBottomInset = context.measurementPaddingReserve;
    profile.RequiredHeight = requiredHeight;
    if (!profiles) profiles = std::make_unique<RunningFrameAdmissionProfiles::element_type>();
    // If pages 2 and 3 share header, footer, frame and required height, page 2 inserts the profile
    // and advances; page 3 finds it present and returns false, which ends the loop.
    if (!profiles->insert(profile).second) return false;
  }
  // Called last, since the flow may be on another page afterwards and the values read above would
  // no longer describe it.
  advance(!HasCurrentPageBodyContent(context));
  return true;
}

// Panels add up: two open ones with 10 points above and 5 below reserve 30.
double GetRunningBodyContinuationReservation(const LayoutContext& context) {
  double reservation = 0;
  for (std::size_t i = 0; i < context.containerScopes.Size(); ++i) {
    const PdfPanelStyle& style = *context.containerScopes.At(i).Style;
    reservation += style.GetFragmentTopPadding(true) + style.FragmentBottomInset().ToPoints();
  }
  return reservation;
}

// Starts from the page between its margins, such as 595 - 50 - 50 = 495 wide, then lets each panel
// narrow the result of the one before, so the scope order matters.
RunningContinuationFrame GetRunningBodyContinuationFrame(const LayoutContext& context,
                                                         const PdfCreateOptions& options, std::size_t depth) {
  RunningContinuationFrame frame;
  frame.X = options.MarginLeft().ToPoints();
  frame.Width = options.PageWidth().ToPoints() - frame.X - options.MarginRight().ToPoints();
  const std::vector<BlockSequenceScope>& sequences = context.sequenceFrames;
  for (std::size_t i = 0; i < context.containerScopes.Size(); ++i) {
    const ContainerRenderScope& scope = context.containerScopes.At(i);
    const PdfPanelStyle& style = *scope.Style;
    // Stays past the last index when no open sequence belongs to the panel, which then counts as
    // deeper than any open sequence.
    std::size_t contentDepth = sequences.size();
    for (std::size_t d = 0; d < sequences.size(); ++d) {
      if (sequences[d].Owner == scope.Block) {
        contentDepth = d;
        break;
      }
    }
    frame.Reservation += style.GetFragmentTopPadding(true);
    // At depth 1, a panel owning sequence 1 encloses the content and narrows the frame. One owning
    // sequence 2 lies further in: it leaves edge and width alone and reserves only height,
    // including its closing padding and the spacing after it.
    if (contentDepth <= depth) {
      const ContainerFrame resolved = ResolveContainerFrame(style, frame.Width, frame.X);
      frame.X = resolved.X + style.PaddingX().ToPoints();
      frame.Width = resolved.ContentWidth;
      frame.Reservation += style.FragmentBottomInset().ToPoints();
    } else {
      frame.Reservation += style.BottomPadding() + style.SpacingAfter().ToPoints();
    }
  }
  return frame;
}

bool CanOverflowImportedExactLine(const LayoutContext& context, const PdfParagraphStyle* style) {
  if (context.runningContentMode || !context.containerScopes.Empty() || style == nullptr) return false;
  return style->LineSpacing() && style->LineSpacing()->FixedLineBoxBaseline().has_value();
}

// For columns, the first child that takes visible room decides. Markers, column breaks and spacers
// within the tolerance are passed over; if nothing else follows, the answer is false.
bool CanOverflowImportedExactFirstBlock(const LayoutContext& context, const IPdfBlock& block) {
  if (block.Kind() == PdfBlockKind::RichParagraph) {
    const auto& paragraph = static_cast<const RichParagraphBlock&>(block);
    return CanOverflowImportedExactLine(context, EffectiveStyle(context, paragraph)) ||
           HoldsOverflowingPicture(paragraph);
  }
  if (block.Kind() != PdfBlockKind::MultiColumn) return false;
  bool overflows = false;
  VisitTransparentMeasurementBlocks(
      static_cast<const MultiColumnBlock&>(block).Blocks(), [&](const IPdfBlock& child) {
        if (IsNonVisualFlowMarker(child) || child.Kind() == PdfBlockKind::ColumnBreak) return true;
        if (child.Kind() == PdfBlockKind::Spacer &&
            static_cast<const SpacerBlock&>(child).Height() <= kLayoutTolerance)
          return true;
        // Only a paragraph is passed on, so the recursion goes one level deep at most.
        overflows =
            child.Kind() == PdfBlockKind::RichParagraph && CanOverflowImportedExactFirstBlock(context, child);
        return false;
      });
  return overflows;
}

// Asks the style alone; whether the line has room is left to CanOverlapRunningFooterWithFirstLine.
bool AllowsRunningFooterOverlap(const LayoutContext& context, const RichParagraphBlock& block) {
  const PdfParagraphStyle* style = EffectiveStyle(context, block);
  return style != nullptr && style->AllowFooterOverlap();
}

bool CanOverlapRunningFooterWithFirstLine(const LayoutContext& context, const PdfParagraphStyle* style,
                                          double height) {
  if (context.runningContentMode || style == nullptr || !style->AllowFooterOverlap() ||
      context.columnScope != nullptr)
    return false;
  const double baseBottom = BaseOptions(context).MarginBottom().ToPoints();
  // Overlap has a meaning only where the footer has raised the bottom margin, say from 40 to 70.
  if (context.currentOptions->MarginBottom().ToPoints() <= baseBottom + kLayoutTolerance) return false;
  // Measures down to the base margin instead of the raised one: from a start at 760 with a base of
  // 40, a line up to 720 high passes, though the frame above 70 holds only 690.
  return height <= GetCurrentFramePageStartY(context) - baseBottom + kLayoutTolerance;
}

}  // namespace marlune::pdf
