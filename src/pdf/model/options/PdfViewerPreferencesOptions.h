/*
 * Holds the viewer preferences of a PDF as optional values, where empty means not specified. Plain
 * switches are public members, since a bool has no invalid value; enum choices and the copy count
 * sit behind setters that check their range. Print page ranges are immutable values, checked when
 * constructed and collected in a list. The enum numbering is tied to the bounds written in the
 * setters.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marlune::pdf {

// With a fixed underlying type, casting any 32-bit integer to these enums is well defined, so an
// unnamed value can reach a setter and has to be refused at run time. Keep the values consecutive
// from 0, because the setters compare against the highest number alone.
enum class PdfNonFullScreenPageMode : std::int32_t { UseNone = 0, UseOutlines = 1, UseThumbs = 2, UseOC = 3 };
enum class PdfViewerDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1 };
enum class PdfPrintScaling : std::int32_t { AppDefault = 0, None = 1 };
enum class PdfDuplexMode : std::int32_t { Simplex = 0, DuplexFlipShortEdge = 1, DuplexFlipLongEdge = 2 };
enum class PdfPageBoundaryBox : std::int32_t {
  MediaBox = 0,
  CropBox = 1,
  BleedBox = 2,
  TrimBox = 3,
  ArtBox = 4
};

// An inclusive range of 1-based pages to print. Equal by value, with a
// hash of the same members and a text form naming them in order.
class PdfPrintPageRange {
 public:
  // Throws ArgumentOutOfRangeError unless 1 <= start <= end.
  PdfPrintPageRange(std::int32_t startPageNumber, std::int32_t endPageNumber);
  std::int32_t StartPageNumber() const noexcept { return startPageNumber_; }
  std::int32_t EndPageNumber() const noexcept { return endPageNumber_; }

  friend bool operator==(const PdfPrintPageRange&, const PdfPrintPageRange&) = default;
  std::size_t Hash() const noexcept;
  std::string ToString() const;

 private:
  // Not changed by any method after construction, so the order start <= end holds for the object's
  // whole life; assignment replaces both from a range already checked.
  std::int32_t startPageNumber_;
  std::int32_t endPageNumber_;
};

// The viewer preferences of the catalog; every member is optional.
class PdfViewerPreferencesOptions {
 public:
  // Each has three states: empty, false and true. An explicit false is a setting of its own and
  // makes HasAny true.
  std::optional<bool> HideToolbar, HideMenubar, HideWindowUI, FitWindow, CenterWindow, DisplayDocTitle,
      PickTrayByPDFSize;

  // Returns a reference to the member, so a reference that is kept shows later changes and must
  // not outlive this object. The other getters that return references behave alike.
  const std::optional<PdfNonFullScreenPageMode>& NonFullScreenPageMode() const noexcept {
    return nonFullScreen_;
  }
  void SetNonFullScreenPageMode(std::optional<PdfNonFullScreenPageMode> value);
  const std::optional<PdfViewerDirection>& Direction() const noexcept { return direction_; }
  void SetDirection(std::optional<PdfViewerDirection> value);
  const std::optional<PdfPrintScaling>& PrintScaling() const noexcept { return printScaling_; }
  void SetPrintScaling(std::optional<PdfPrintScaling> value);
  const std::optional<PdfDuplexMode>& Duplex() const noexcept { return duplex_; }
  void SetDuplex(std::optional<PdfDuplexMode> value);
  const std::optional<PdfPageBoundaryBox>& ViewArea() const noexcept { return viewArea_; }
  void SetViewArea(std::optional<PdfPageBoundaryBox> value);
  const std::optional<PdfPageBoundaryBox>& ViewClip() const noexcept { return viewClip_; }
  void SetViewClip(std::optional<PdfPageBoundaryBox> value);
  const std::optional<PdfPageBoundaryBox>& PrintArea() const noexcept { return printArea_; }
  void SetPrintArea(std::optional<PdfPageBoundaryBox> value);
  const std::optional<PdfPageBoundaryBox>& PrintClip() const noexcept { return printClip_; }
  void SetPrintClip(std::optional<PdfPageBoundaryBox> value);
  const std::optional<std::int32_t>& NumCopies() const noexcept { return numCopies_; }
  void SetNumCopies(std::optional<std::int32_t> value);

  // Appends a copy.
  PdfViewerPreferencesOptions& AddPrintPageRange(const PdfPrintPageRange& range);
  // A new list of copies on every call.
  std::vector<PdfPrintPageRange> PrintPageRanges() const { return printPageRanges_; }

  bool HasAny() const noexcept;
  // The copy shares no state with this object; changing one leaves the other as it was.
  std::shared_ptr<PdfViewerPreferencesOptions> Clone() const;

 private:
  std::optional<PdfNonFullScreenPageMode> nonFullScreen_;
  std::optional<PdfViewerDirection> direction_;
  std::optional<PdfPrintScaling> printScaling_;
  std::optional<PdfDuplexMode> duplex_;
  std::optional<PdfPageBoundaryBox> viewArea_, viewClip_, printArea_, printClip_;
  std::optional<std::int32_t> numCopies_;
  std::vector<PdfPrintPageRange> printPageRanges_;
};

}  // namespace marlune::pdf

// Lets a range be a key in std::unordered_set or std::unordered_map, together with its operator==.
template <>
struct std::hash<marlune::pdf::PdfPrintPageRange> {
  std::size_t operator()(const marlune::pdf::PdfPrintPageRange& range) const noexcept { return range.Hash(); }
};
