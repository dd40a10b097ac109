#include "pdf/writer/document/PdfViewerPreferenceDictionaryBuilder.h"

#include <span>
#include <string_view>

#include "core/Errors.h"
#include "pdf/writer/content/PdfIntegerText.h"

namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder {
namespace {

template <typename Enum>
std::string_view NameOf(Enum value, std::span<const std::string_view> names, const char* parameter,
                        const char* message) {
  const auto index = static_cast<std::int32_t>(value);
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
    throw core::ArgumentOutOfRangeError(parameter, message);
  }
  return names[static_cast<std::size_t>(index)];
}

void AppendBoolean(std::string& out, std::string_view key, const std::optional<bool>& value) {
  if (!value) return;
  out.append(" /").append(key).append(*value ? " true" : " false");
}

void AppendName(std::string& out, std::string_view key, std::string_view name) {
  out.append(" /").append(key).append(" /").append(name);
}

constexpr std::string_view kBoxes[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
constexpr const char* kBoxMessage =
    "PDF page boundary box must be MediaBox, CropBox, BleedBox, TrimBox, or ArtBox.";

void AppendBox(std::string& out, std::string_view key, const std::optional<PdfPageBoundaryBox>& box) {
  if (box) AppendName(out, key, NameOf(*box, kBoxes, "boundaryBox", kBoxMessage));
}

}  // namespace

std::string BuildGeneratedViewerPreferencesDictionary(const PdfViewerPreferencesOptions& preferences,
                                                      std::optional<std::int32_t> pageCount) {
  if (!preferences.HasAny()) {
    throw core::ArgumentError("At least one PDF viewer preference must be configured.", "preferences");
  }
  std::string text = "<<";
  AppendBoolean(text, "HideToolbar", preferences.HideToolbar);
  AppendBoolean(text, "HideMenubar", preferences.HideMenubar);
  AppendBoolean(text, "HideWindowUI", preferences.HideWindowUI);
  AppendBoolean(text, "FitWindow", preferences.FitWindow);
  AppendBoolean(text, "CenterWindow", preferences.CenterWindow);
  AppendBoolean(text, "DisplayDocTitle", preferences.DisplayDocTitle);
  AppendBoolean(text, "PickTrayByPDFSize", preferences.PickTrayByPDFSize);
  if (const auto& mode = preferences.NonFullScreenPageMode()) {
    constexpr std::string_view kModes[] = {"UseNone", "UseOutlines", "UseThumbs", "UseOC"};
    AppendName(text, "NonFullScreenPageMode",
               NameOf(*mode, kModes, "pageMode",
                      "PDF non-full-screen page mode must be UseNone, UseOutlines, UseThumbs, or UseOC."));
  }
  if (const auto& direction = preferences.Direction()) {
    constexpr std::string_view kDirections[] = {"L2R", "R2L"};
    AppendName(text, "Direction",
               NameOf(*direction, kDirections, "direction",
                      "PDF viewer direction must be LeftToRight or RightToLeft."));
  }
  if (const auto& scaling = preferences.PrintScaling()) {
    constexpr std::string_view kScalings[] = {"AppDefault", "None"};
    AppendName(text, "PrintScaling",
               NameOf(*scaling, kScalings, "printScaling", "PDF print scaling must be AppDefault or None."));
  }
  if (const auto& duplex = preferences.Duplex()) {
    constexpr std::string_view kDuplex[] = {"Simplex", "DuplexFlipShortEdge", "DuplexFlipLongEdge"};
    AppendName(text, "Duplex",
               NameOf(*duplex, kDuplex, "duplex",
                      "PDF duplex mode must be Simplex, DuplexFlipShortEdge, or DuplexFlipLongEdge."));
  }
  AppendBox(text, "ViewArea", preferences.ViewArea());
  AppendBox(text, "ViewClip", preferences.ViewClip());
  AppendBox(text, "PrintArea", preferences.PrintArea());
  AppendBox(text, "PrintClip", preferences.PrintClip());
  if (const auto& copies = preferences.NumCopies()) {
    if (*copies <= 0)
      throw core::ArgumentOutOfRangeError("NumCopies", "Parameter 'NumCopies' must be a positive integer.");
    text.append(" /NumCopies ");
    AppendInteger(text, *copies);
  }
  const std::vector<PdfPrintPageRange> ranges = preferences.PrintPageRanges();
  if (!ranges.empty()) {
    if (pageCount) {
      if (*pageCount <= 0) {
        throw core::ArgumentOutOfRangeError(
            "pageCount", "PDF viewer preference print page ranges require at least one generated page.");
      }
      for (const PdfPrintPageRange& range : ranges) {
        if (range.EndPageNumber() > *pageCount) {
          throw core::ArgumentOutOfRangeError(
              "ranges",
              "PDF viewer preference print page range cannot exceed the generated document page count.");
        }
      }
    }
    text.append(" /PrintPageRange [");
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      if (i > 0) text.push_back(' ');
      AppendInteger(text, ranges[i].StartPageNumber() - 1);
      text.push_back(' ');
      AppendInteger(text, ranges[i].EndPageNumber() - 1);
    }
    text.push_back(']');
  }
  text.append(" >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder
