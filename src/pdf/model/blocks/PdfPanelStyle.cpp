/*
 * Validates a panel's measurements and derives from them the paddings and reserved heights of its
 * fragments. The setters keep lengths and point values non-negative, which the derived getters
 * rely on. TopPadding and BottomPadding resolve override against PaddingY, and the other getters
 * build on these two, with PadFragments choosing whether inner fragment edges are padded.
 * ForFrameStart and Clone return independent styles, so changing a copy's borders does not touch
 * the source.
 */
#include "pdf/model/blocks/PdfPanelStyle.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

core::OfficeLength NonNegative(core::OfficeLength value, const char* message, const char* property) {
  if (value.Emu() < 0) throw core::ArgumentError(message, property);
  return value;
}

// None passes through and so clears the value. The message is shared by the four padding setters;
// the property name tells them apart.
std::optional<double> NonNegativePoints(std::optional<double> points, const char* property) {
  if (points && !PdfArgument::IsNonNegativeFinite(*points))
    throw core::ArgumentError("Panel vertical padding must be a non-negative finite value.", property);
  return points;
}

PdfPanelBorderPtr CloneBorder(const PdfPanelBorderPtr& border) {
  return border ? border->Clone() : nullptr;
}

}  // namespace

void PdfPanelStyle::SetAlign(PdfAlign value) {
  // Normalizing first lets Start and End pass the check below as Left and Right.
  const PdfAlign normalized = NormalizeAlign(value);
  if (normalized != PdfAlign::Left && normalized != PdfAlign::Center && normalized != PdfAlign::Right)
    throw core::ArgumentError("Panel box alignment must be Left, Center, Right, Start, or End.", "Align");
  align_ = normalized;
}

void PdfPanelStyle::SetMinimumContentHeight(double points) {
  if (!PdfArgument::IsNonNegativeFinite(points))
    throw core::ArgumentError("Panel minimum content height must be non-negative and finite.",
                              "MinimumContentHeight");
  minimumContentHeight_ = points;
}

void PdfPanelStyle::SetMaximumContentHeight(std::optional<double> points) {
  if (points && !PdfArgument::IsNonNegativeFinite(*points))
    throw core::ArgumentError("Panel maximum content height must be non-negative and finite.",
                              "MaximumContentHeight");
  maximumContentHeight_ = points;
}

void PdfPanelStyle::SetBorderWidth(core::OfficeLength value) {
  borderWidth_ = NonNegative(value, "Panel border width must be a non-negative finite value.", "BorderWidth");
}

void PdfPanelStyle::SetCornerRadius(core::OfficeLength value) {
  cornerRadius_ =
      NonNegative(value, "Panel corner radius must be a non-negative finite value.", "CornerRadius");
}

void PdfPanelStyle::SetPaddingY(core::OfficeLength value) {
  paddingY_ = NonNegative(value, "Panel vertical padding must be a non-negative finite value.", "PaddingY");
}

void PdfPanelStyle::SetPaddingX(core::OfficeLength value) {
  paddingX_ = NonNegative(value, "Panel horizontal padding must be a non-negative finite value.", "PaddingX");
}

void PdfPanelStyle::SetFragmentBottomInset(core::OfficeLength value) {
  fragmentBottomInset_ =
      NonNegative(value, "Panel fragment inset must be a non-negative finite value.", "FragmentBottomInset");
}

void PdfPanelStyle::SetMaxWidth(const std::optional<core::OfficeLength>& value) {
  // Zero is refused here, unlike the other lengths; none removes the limit.
  if (value && value->Emu() <= 0)
    throw core::ArgumentError("Panel maximum width must be a positive finite value.", "MaxWidth");
  maxWidth_ = value;
}

void PdfPanelStyle::SetSpacingBefore(core::OfficeLength value) {
  spacingBefore_ =
      NonNegative(value, "Panel spacing before must be a non-negative finite value.", "SpacingBefore");
}

void PdfPanelStyle::SetSpacingAfter(core::OfficeLength value) {
  spacingAfter_ =
      NonNegative(value, "Panel spacing after must be a non-negative finite value.", "SpacingAfter");
}

void PdfPanelStyle::SetTopPaddingOverride(std::optional<double> points) {
  topPaddingOverride_ = NonNegativePoints(points, "TopPaddingOverride");
}

void PdfPanelStyle::SetContinuationTopPadding(std::optional<double> points) {
  continuationTopPadding_ = NonNegativePoints(points, "ContinuationTopPadding");
}

void PdfPanelStyle::SetPageStartTopPadding(std::optional<double> points) {
  pageStartTopPadding_ = NonNegativePoints(points, "PageStartTopPadding");
}

void PdfPanelStyle::SetBottomPaddingOverride(std::optional<double> points) {
  bottomPaddingOverride_ = NonNegativePoints(points, "BottomPaddingOverride");
}

double PdfPanelStyle::TopPadding() const noexcept {
  // An override of 0 counts as set: it gives no padding, while an unset one falls back to
  // PaddingY.
  return topPaddingOverride_.value_or(paddingY_.ToPoints());
}

double PdfPanelStyle::BottomPadding() const noexcept {
  return bottomPaddingOverride_.value_or(paddingY_.ToPoints());
}

double PdfPanelStyle::GetFragmentTopPadding(bool continuation) const noexcept {
  // Tested first, so ContinuationTopPadding has no effect unless PadFragments is on.
  if (continuation && !PadFragments) return 0;
  if (continuation && continuationTopPadding_) return *continuationTopPadding_;
  return TopPadding();
}

double PdfPanelStyle::GetFragmentBottomPadding(bool continues) const noexcept {
  if (continues && !PadFragments) return 0;
  return BottomPadding();
}

// The inset counts towards the bottom padding: 6 points of padding with an inset of 2 reserve 4,
// and an inset of 8 reserves 0, not a negative height.
double PdfPanelStyle::FragmentPaddingReservation() const noexcept {
  if (!PadFragments) return 0;
  return std::max(0.0, BottomPadding() - fragmentBottomInset_.ToPoints());
}

// Adds the top padding of a continuation, less the inset again. With 6 points at top and bottom
// and an inset of 2 this is 4 + 4 = 8; without PadFragments both terms are 0.
double PdfPanelStyle::FullFragmentPaddingReservation() const noexcept {
  return FragmentPaddingReservation() +
         std::max(0.0, GetFragmentTopPadding(true) - fragmentBottomInset_.ToPoints());
}

// Takes the larger of inset and bottom padding, not their sum: paddings of 6 give 12 with an inset
// of 2, and 14 with an inset of 8.
double PdfPanelStyle::InitialFragmentImageReservation() const noexcept {
  return TopPadding() + std::max(fragmentBottomInset_.ToPoints(), BottomPadding());
}

double PdfPanelStyle::GetActiveFragmentImageReservation(bool continuation) const noexcept {
  const double bottom = std::max(0.0, BottomPadding() - fragmentBottomInset_.ToPoints());
  // Only the first fragment of a panel without PadFragments adds the top padding: paddings of 6
  // and an inset of 2 give 10 there and 4 otherwise.
  return PadFragments || continuation ? bottom : bottom + TopPadding();
}

// Complements FragmentPaddingReservation: that one is 0 without PadFragments, this one is 0 with
// it, so the bottom padding is not counted in both.
double PdfPanelStyle::UnreservedClosingPadding() const noexcept {
  if (!RequiresFullClosingAdvance()) return 0;
  return std::max(0.0, BottomPadding() - fragmentBottomInset_.ToPoints());
}

std::shared_ptr<PdfPanelStyle> PdfPanelStyle::ForFrameStart() const {
  if (!pageStartTopPadding_) return nullptr;
  auto copy = Clone();
  copy->topPaddingOverride_ = pageStartTopPadding_;
  // An unset PageStartTopBorder leaves the copy without a top border. Cloning again keeps the
  // copy's TopBorder and PageStartTopBorder separate objects.
  copy->TopBorder = CloneBorder(PageStartTopBorder);
  return copy;
}

std::shared_ptr<PdfPanelStyle> PdfPanelStyle::Clone() const {
  // The copy constructor takes over every field but shares the border pointers, so each border is
  // then replaced by its own clone. A new border field needs a line here too; AnchoredCanvas stays
  // shared.
  auto copy = std::make_shared<PdfPanelStyle>(*this);
  copy->TopBorder = CloneBorder(TopBorder);
  copy->RightBorder = CloneBorder(RightBorder);
  copy->BottomBorder = CloneBorder(BottomBorder);
  copy->LeftBorder = CloneBorder(LeftBorder);
  copy->PageStartTopBorder = CloneBorder(PageStartTopBorder);
  return copy;
}

}  // namespace marlune::pdf
