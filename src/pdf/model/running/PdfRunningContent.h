#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/running/PdfPageNumberStyle.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

enum class PdfRunningContentVariant : std::int32_t { Default = 0, FirstPage = 1, EvenPages = 2 };
enum class PdfFooterSegmentKind : std::int32_t {
  Text = 0,
  PageNumber = 1,
  TotalPages = 2,
  DocumentPages = 3
};

// One immutable piece of header or footer text: literal text, or a page
// number styled by its run. Equal by value (the run by identity), with a
// hash of the same members and a text form naming them in the order Text,
// StyledRun, Kind.
class PdfFooterSegment {
 public:
  PdfFooterSegment(PdfFooterSegmentKind kind, std::optional<std::u16string> text);
  PdfFooterSegment(PdfFooterSegmentKind kind, std::optional<std::u16string> text, PdfTextRunPtr styledRun);

  static std::shared_ptr<const PdfFooterSegment> RichText(const PdfTextRunPtr& run);
  static std::shared_ptr<const PdfFooterSegment> PageNumber(const PdfTextRunPtr& style);
  static std::shared_ptr<const PdfFooterSegment> TotalPages(const PdfTextRunPtr& style);
  static std::shared_ptr<const PdfFooterSegment> DocumentPages(const PdfTextRunPtr& style);

  PdfFooterSegmentKind Kind() const noexcept { return kind_; }
  const std::optional<std::u16string>& Text() const noexcept { return text_; }
  const PdfTextRunPtr& StyledRun() const noexcept { return styledRun_; }

  // Header and footer text carries no inline visuals, links or tabs.
  static void ValidateStyledRun(const PdfTextRunPtr& run, const std::string& parameterName);

  friend bool operator==(const PdfFooterSegment&, const PdfFooterSegment&) = default;
  std::size_t Hash() const noexcept;
  std::string ToString() const;

 private:
  PdfFooterSegmentKind kind_;
  std::optional<std::u16string> text_;
  PdfTextRunPtr styledRun_;
};

using PdfFooterSegmentPtr = std::shared_ptr<const PdfFooterSegment>;
using PdfFooterSegmentList = std::vector<PdfFooterSegmentPtr>;

// Three optional segment lists, one per zone.
struct PdfPageTextZoneSegments {
  std::optional<PdfFooterSegmentList> Left, Center, Right;
  bool HasContent() const noexcept {
    return (Left && !Left->empty()) || (Center && !Center->empty()) || (Right && !Right->empty());
  }
};

// What a running content callback learns about one page. Equal by value,
// with a hash of the same members and a text form naming them in order
// (the lengths in points).
struct PdfRunningContentContext {
  std::int32_t PageNumber = 1;
  std::int32_t TotalPages = 1;
  std::int32_t PhysicalPageNumber = 1;
  std::int32_t DocumentPages = 1;
  std::int32_t VariantPageNumber = 1;
  std::int32_t SectionPages = 1;
  PdfPageNumberStyle PageNumberStyle = PdfPageNumberStyle::Arabic;
  core::OfficeLength ContentWidth, PageWidth, PageHeight;

  std::u16string FormatPageNumber(std::int32_t number, std::optional<PdfPageNumberStyle> style = {}) const {
    return PdfPageNumberFormatter::Format(number, style.value_or(PageNumberStyle));
  }

  friend bool operator==(const PdfRunningContentContext&, const PdfRunningContentContext&) = default;
  std::size_t Hash() const noexcept;
  std::string ToString() const;
};

// Blocks that a header or footer produces per page. Immutable.
class PdfRunningContent {
 public:
  // None stands for a producer that had nothing to give, which the layout
  // refuses rather than taking it for empty content.
  using Materializer = std::function<std::optional<PdfBlockList>(const PdfRunningContentContext&)>;

  PdfRunningContent(Materializer materialize, double distanceFromEdge, double bodyGap, bool isComposed,
                    bool allowTextFallback = false, bool reserveEmptyDistance = false,
                    bool retainTextProjection = false);

  const Materializer& Materialize() const noexcept { return materialize_; }
  double DistanceFromEdge() const noexcept { return distanceFromEdge_; }
  double BodyGap() const noexcept { return bodyGap_; }
  bool IsComposed() const noexcept { return isComposed_; }
  bool AllowTextFallback() const noexcept { return allowTextFallback_; }
  bool ReserveEmptyDistance() const noexcept { return reserveEmptyDistance_; }
  bool RetainTextProjection() const noexcept { return retainTextProjection_; }

  std::shared_ptr<const PdfRunningContent> WithTextFallback() const;
  std::shared_ptr<const PdfRunningContent> WithReservedEmptyDistance() const;
  std::shared_ptr<const PdfRunningContent> WithTextProjection() const;

 private:
  Materializer materialize_;
  double distanceFromEdge_;
  double bodyGap_;
  bool isComposed_;
  bool allowTextFallback_;
  bool reserveEmptyDistance_;
  bool retainTextProjection_;
};

using PdfRunningContentPtr = std::shared_ptr<const PdfRunningContent>;

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfFooterSegment> {
  std::size_t operator()(const marlune::pdf::PdfFooterSegment& segment) const noexcept {
    return segment.Hash();
  }
};

template <>
struct std::hash<marlune::pdf::PdfRunningContentContext> {
  std::size_t operator()(const marlune::pdf::PdfRunningContentContext& context) const noexcept {
    return context.Hash();
  }
};
