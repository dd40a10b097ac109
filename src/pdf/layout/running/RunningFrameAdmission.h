#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

// One situation in which a block asked to wait for the next page's running
// content: the base options, the header and footer chosen for the page, the
// frame and the height the block needed. Equal situations are tried once.
struct RunningFrameAdmissionProfile {
  const PdfCreateOptions* Source = nullptr;
  const PdfRunningContent* Header = nullptr;
  const PdfRunningContent* Footer = nullptr;
  PdfRunningContentVariant Variant = PdfRunningContentVariant::Default;
  bool Mirrored = false;
  std::int32_t Column = -1;
  bool PartialPhysicalFrame = false;
  double X = 0;
  double Width = 0;
  double Capacity = 0;
  double FrameHeight = 0;
  double ContinuationHeight = 0;
  double ContainerReservation = 0;
  double MeasurementTopPadding = 0;
  double MeasurementBottomInset = 0;
  double RequiredHeight = 0;

  // Member-wise, the three references by identity; two NaN values are equal.
  bool operator==(const RunningFrameAdmissionProfile& other) const noexcept;
  // Combines every member.
  std::size_t Hash() const noexcept;
  // "RunningFrameAdmissionProfile { Source = PdfCreateOptions, Header = ,
  // ... }": the members in order, a reference by its type's name (nothing
  // when there is none), the variant by its name, flags as True or False.
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::RunningFrameAdmissionProfile> {
  std::size_t operator()(const marlune::pdf::RunningFrameAdmissionProfile& profile) const noexcept {
    return profile.Hash();
  }
};

namespace marlune::pdf {

// Created by the first ask that needs it; held by the block flow that asks.
using RunningFrameAdmissionProfiles = std::unique_ptr<std::unordered_set<RunningFrameAdmissionProfile>>;

// The frame a block sequence at the depth would continue in on a new page:
// its left edge, width, and the room the open panels take there.
struct RunningContinuationFrame {
  double X = 0;
  double Width = 0;
  double Reservation = 0;
};

// Moves the flow on (advance gets whether the page holds no body content
// yet) when content of the required height that the capacity (the largest
// continuation frame when none is given) cannot hold might fit under the
// next page's running header and footer, and answers whether it did.
// Context-independent running content is tried once per situation;
// content that changes from page to page only under a page limit.
bool TryAdvanceForRunningContent(LayoutContext& context, RunningFrameAdmissionProfiles& profiles,
                                 double requiredHeight, const std::function<void(bool)>& advance,
                                 std::optional<double> capacity = std::nullopt,
                                 bool assumeContextDependent = false);

// The paddings the open panels take from a continuation page.
double GetRunningBodyContinuationReservation(const LayoutContext& context);
RunningContinuationFrame GetRunningBodyContinuationFrame(const LayoutContext& context,
                                                         const PdfCreateOptions& options, std::size_t depth);

// An imported exact line box (or a picture that may overflow) may stand
// out of its frame; never in running content or inside a panel.
bool CanOverflowImportedExactLine(const LayoutContext& context, const PdfParagraphStyle* style);
bool CanOverflowImportedExactFirstBlock(const LayoutContext& context, const IPdfBlock& block);

// The style of the paragraph (else the options' default one) lets its
// first line overlap a raised running footer.
bool AllowsRunningFooterOverlap(const LayoutContext& context, const RichParagraphBlock& block);
bool CanOverlapRunningFooterWithFirstLine(const LayoutContext& context, const PdfParagraphStyle* style,
                                          double height);

}  // namespace marlune::pdf
