/*
 * Validates and copies the viewer preferences and the print page ranges that go with them. Each
 * setter here checks its argument before storing it, so a refused value throws and leaves the
 * earlier one in place, while an empty optional passes and clears the preference. Clone builds its
 * copy through these same setters, and HasAny tells whether anything has been set at all.
 */
#include "pdf/model/options/PdfViewerPreferencesOptions.h"

#include "core/Errors.h"
#include "core/text/RecordText.h"
#include "core/office/OfficeValueHash.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

// Refuses an enum value outside 0 to last, which a cast from an integer can produce:
// PdfViewerDirection cast from 2 is above last = 1 and throws. An empty optional passes. The check
// relies on the enum's values running from 0 without gaps.
template <typename E>
void CheckRange(const std::optional<E>& value, int last, const char* name, const char* message) {
  if (value && (static_cast<int>(*value) < 0 || static_cast<int>(*value) > last)) {
    throw core::ArgumentOutOfRangeError(name, message);
  }
}

constexpr const char* kBoxMessage =
    "PDF page boundary box must be MediaBox, CropBox, BleedBox, TrimBox, or ArtBox.";

}  // namespace

// The start is checked first, so (0, -1) is reported as a bad start. Together the two checks also
// keep the end positive: (3, 3) is a valid single page, while (5, 4) throws for the end.
PdfPrintPageRange::PdfPrintPageRange(std::int32_t startPageNumber, std::int32_t endPageNumber)
    : startPageNumber_(startPageNumber), endPageNumber_(endPageNumber) {
  if (startPageNumber <= 0) {
    throw core::ArgumentOutOfRangeError("startPageNumber",
                                        "PDF print page range start page must be positive.");
  }
  if (endPageNumber < startPageNumber) {
    throw core::ArgumentOutOfRangeError(
        "endPageNumber", "PDF print page range end page must be greater than or equal to the start page.");
  }
}

void PdfViewerPreferencesOptions::SetNonFullScreenPageMode(std::optional<PdfNonFullScreenPageMode> value) {
  CheckRange(value, 3, "NonFullScreenPageMode",
             "PDF non-full-screen page mode must be UseNone, UseOutlines, UseThumbs, or UseOC.");
  nonFullScreen_ = value;
}

void PdfViewerPreferencesOptions::SetDirection(std::optional<PdfViewerDirection> value) {
  CheckRange(value, 1, "Direction", "PDF viewer direction must be LeftToRight or RightToLeft.");
  direction_ = value;
}

void PdfViewerPreferencesOptions::SetPrintScaling(std::optional<PdfPrintScaling> value) {
  CheckRange(value, 1, "PrintScaling", "PDF print scaling must be AppDefault or None.");
  printScaling_ = value;
}

void PdfViewerPreferencesOptions::SetDuplex(std::optional<PdfDuplexMode> value) {
  // The bound is the number of the enum's last value, here DuplexFlipLongEdge = 2. A value added
  // to the enum is refused until this number and the message follow.
  CheckRange(value, 2, "Duplex",
             "PDF duplex mode must be Simplex, DuplexFlipShortEdge, or DuplexFlipLongEdge.");
  duplex_ = value;
}

void PdfViewerPreferencesOptions::SetViewArea(std::optional<PdfPageBoundaryBox> value) {
  CheckRange(value, 4, "ViewArea", kBoxMessage);
  viewArea_ = value;
}

void PdfViewerPreferencesOptions::SetViewClip(std::optional<PdfPageBoundaryBox> value) {
  CheckRange(value, 4, "ViewClip", kBoxMessage);
  viewClip_ = value;
}

void PdfViewerPreferencesOptions::SetPrintArea(std::optional<PdfPageBoundaryBox> value) {
  CheckRange(value, 4, "PrintArea", kBoxMessage);
  printArea_ = value;
}

void PdfViewerPreferencesOptions::SetPrintClip(std::optional<PdfPageBoundaryBox> value) {
  CheckRange(value, 4, "PrintClip", kBoxMessage);
  printClip_ = value;
}

void PdfViewerPreferencesOptions::SetNumCopies(std::optional<std::int32_t> value) {
  // Zero copies is refused like a negative count; to leave the count unspecified, pass an empty
  // optional.
  if (value && *value <= 0) {
    throw core::ArgumentOutOfRangeError("NumCopies", PdfArgument::PositiveIntegerMessage("NumCopies"));
  }
  numCopies_ = value;
}

PdfViewerPreferencesOptions& PdfViewerPreferencesOptions::AddPrintPageRange(const PdfPrintPageRange& range) {
  // Ranges stay in the order added, and duplicates or overlaps are kept as they are. The returned
  // reference lets calls be chained.
  printPageRanges_.push_back(range);
  return *this;
}

// Tests whether values are present, not what they are: HideToolbar set to false still counts as a
// preference. A new preference must be added here and in Clone, or it goes unnoticed or is lost in
// copies.
bool PdfViewerPreferencesOptions::HasAny() const noexcept {
  return HideToolbar || HideMenubar || HideWindowUI || FitWindow || CenterWindow || DisplayDocTitle ||
         PickTrayByPDFSize || nonFullScreen_ || direction_ || printScaling_ || duplex_ || viewArea_ ||
         viewClip_ || printArea_ || printClip_ || numCopies_ || !printPageRanges_.empty();
}

std::shared_ptr<PdfViewerPreferencesOptions> PdfViewerPreferencesOptions::Clone() const {
  auto copy = std::make_shared<PdfViewerPreferencesOptions>();
  copy->HideToolbar = HideToolbar;
  copy->HideMenubar = HideMenubar;
  copy->HideWindowUI = HideWindowUI;
  copy->FitWindow = FitWindow;
  copy->CenterWindow = CenterWindow;
  copy->DisplayDocTitle = DisplayDocTitle;
  copy->PickTrayByPDFSize = PickTrayByPDFSize;
  // These values passed the same checks when they were first set, so the setters do not throw
  // here.
  copy->SetNonFullScreenPageMode(nonFullScreen_);
  copy->SetDirection(direction_);
  copy->SetPrintScaling(printScaling_);
  copy->SetDuplex(duplex_);
  copy->SetViewArea(viewArea_);
  copy->SetViewClip(viewClip_);
  copy->SetPrintArea(printArea_);
  copy->SetPrintClip(printClip_);
  copy->SetNumCopies(numCopies_);
  for (const auto& range : printPageRanges_) copy->AddPrintPageRange(range);
  return copy;
}

std::size_t PdfPrintPageRange::Hash() const noexcept {
  // Uses the two members that operator== compares, so equal ranges hash alike.
  return core::ToStdHash(core::CombineHash(startPageNumber_, endPageNumber_));
}

std::string PdfPrintPageRange::ToString() const {
  return core::text::RecordText("PdfPrintPageRange")
      .Add("StartPageNumber", startPageNumber_)
      .Add("EndPageNumber", endPageNumber_)
      .Finish();
}

}  // namespace marlune::pdf
