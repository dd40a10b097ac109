/*
 * Turns a set of viewer preferences into the text of one PDF dictionary. The builder starts the
 * text, passes it by reference through a fixed run of append helpers, one call per key, and then
 * closes it. A helper leaves the text untouched when its value is unset and throws when the value
 * can't be written, so a caller gets a whole dictionary or an exception. Enumerations become names
 * by their position in small tables, and page ranges are checked before they are written.
 */
#include "pdf/writer/document/PdfViewerPreferenceDictionaryBuilder.h"

#include <span>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/writer/content/PdfIntegerText.h"

namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder {
namespace {

// The enumerator's numeric value is the index into names, so each table below must list its names
// in the order of its enumeration. With the five box names, value 2 gives BleedBox and value 5
// throws. The returned view points at a string literal, so it stays valid after the caller's local
// table is gone.
template <typename Enum>
std::string_view NameOf(Enum value, std::span<const std::string_view> names, const char* parameter,
                        const char* message) {
  const auto index = static_cast<std::int32_t>(value);
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
    throw core::ArgumentOutOfRangeError(parameter, message);
  }
  return names[static_cast<std::size_t>(index)];
}

void AppendBooleanEntry(std::string& out, std::string_view key, const std::optional<bool>& value) {
  // Unset and false differ: false is written out as an entry, while unset leaves the key out.
  if (!value) return;
  out.append(" /").append(key).append(*value ? " true" : " false");
}

void AppendNameEntry(std::string& out, std::string_view key, std::string_view name) {
  out.append(" /").append(key).append(" /").append(name);
}

// Fits an optional enumeration to the three-argument overload above. nameOf runs only for a set
// value, and its out-of-range error passes straight on to the caller.
template <typename Enum>
void AppendNameEntry(std::string& out, std::string_view key, const std::optional<Enum>& value,
                     std::string_view (*nameOf)(Enum)) {
  if (value) AppendNameEntry(out, key, nameOf(*value));
}

void AppendPositiveIntegerEntry(std::string& out, std::string_view key,
                                const std::optional<std::int32_t>& value) {
  if (!value) return;
  // Zero is refused as well as a negative number. The key doubles as the parameter name in the
  // error.
  if (*value <= 0) {
    throw core::ArgumentOutOfRangeError(std::string(key),
                                        PdfArgument::PositiveIntegerMessage(std::string(key)));
  }
  out.append(" /").append(key).push_back(' ');
  AppendInteger(out, *value);
}

void AppendPrintPageRangeEntry(std::string& out, const std::vector<PdfPrintPageRange>& ranges,
                               std::optional<std::int32_t> pageCount) {
  // An empty list returns before the check, so a page count of 0 raises no error here while no
  // range is set.
  if (ranges.empty()) return;
  ValidatePrintPageRanges(ranges, pageCount);
  out.append(" /PrintPageRange [");
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (i > 0) out.push_back(' ');
    // The ranges count pages from 1, the dictionary from 0. Ranges 1 to 3 and 5 to 5 become [0 2 4
    // 4], a flat list of first and last pages.
    AppendInteger(out, ranges[i].StartPageNumber() - 1);
    out.push_back(' ');
    AppendInteger(out, ranges[i].EndPageNumber() - 1);
  }
  out.push_back(']');
}

}  // namespace

std::string_view GetNonFullScreenPageModeName(PdfNonFullScreenPageMode pageMode) {
  constexpr std::string_view kModes[] = {"UseNone", "UseOutlines", "UseThumbs", "UseOC"};
  return NameOf(pageMode, kModes, "pageMode",
                "PDF non-full-screen page mode must be UseNone, UseOutlines, UseThumbs, or UseOC.");
}

std::string_view GetDirectionName(PdfViewerDirection direction) {
  constexpr std::string_view kDirections[] = {"L2R", "R2L"};
  return NameOf(direction, kDirections, "direction",
                "PDF viewer direction must be LeftToRight or RightToLeft.");
}

std::string_view GetPrintScalingName(PdfPrintScaling printScaling) {
  constexpr std::string_view kScalings[] = {"AppDefault", "None"};
  return NameOf(printScaling, kScalings, "printScaling", "PDF print scaling must be AppDefault or None.");
}

std::string_view GetDuplexName(PdfDuplexMode duplex) {
  constexpr std::string_view kDuplex[] = {"Simplex", "DuplexFlipShortEdge", "DuplexFlipLongEdge"};
  return NameOf(duplex, kDuplex, "duplex",
                "PDF duplex mode must be Simplex, DuplexFlipShortEdge, or DuplexFlipLongEdge.");
}

std::string_view GetPageBoundaryBoxName(PdfPageBoundaryBox boundaryBox) {
  constexpr std::string_view kBoxes[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
  return NameOf(boundaryBox, kBoxes, "boundaryBox",
                "PDF page boundary box must be MediaBox, CropBox, BleedBox, TrimBox, or ArtBox.");
}

void ValidatePrintPageRanges(const std::vector<PdfPrintPageRange>& ranges,
                             std::optional<std::int32_t> pageCount) {
  if (!pageCount) return;
  // Tested before the loop, so a direct call with a count of 0 throws even when ranges is empty.
  if (*pageCount <= 0) {
    throw core::ArgumentOutOfRangeError(
        "pageCount", "PDF viewer preference print page ranges require at least one generated page.");
  }
  for (const PdfPrintPageRange& range : ranges) {
    // Both numbers are one-based, so they compare directly: with 5 pages an end of 5 passes and 6
    // throws.
    if (range.EndPageNumber() > *pageCount) {
      throw core::ArgumentOutOfRangeError(
          "ranges",
          "PDF viewer preference print page range cannot exceed the generated document page count.");
    }
  }
}

std::string BuildGeneratedViewerPreferencesDictionary(const PdfViewerPreferencesOptions& preferences,
                                                      std::optional<std::int32_t> pageCount) {
  if (!preferences.HasAny()) {
    throw core::ArgumentError("At least one PDF viewer preference must be configured.", "preferences");
  }
  std::string text = "<<";
  // Each helper writes its own leading space, so entries need no separator and their order here is
  // their order in the output.
  AppendBooleanEntry(text, "HideToolbar", preferences.HideToolbar);
  AppendBooleanEntry(text, "HideMenubar", preferences.HideMenubar);
  AppendBooleanEntry(text, "HideWindowUI", preferences.HideWindowUI);
  AppendBooleanEntry(text, "FitWindow", preferences.FitWindow);
  AppendBooleanEntry(text, "CenterWindow", preferences.CenterWindow);
  AppendBooleanEntry(text, "DisplayDocTitle", preferences.DisplayDocTitle);
  AppendBooleanEntry(text, "PickTrayByPDFSize", preferences.PickTrayByPDFSize);
  AppendNameEntry(text, "NonFullScreenPageMode", preferences.NonFullScreenPageMode(),
                  GetNonFullScreenPageModeName);
  AppendNameEntry(text, "Direction", preferences.Direction(), GetDirectionName);
  AppendNameEntry(text, "PrintScaling", preferences.PrintScaling(), GetPrintScalingName);
  AppendNameEntry(text, "Duplex", preferences.Duplex(), GetDuplexName);
  AppendNameEntry(text, "ViewArea", preferences.ViewArea(), GetPageBoundaryBoxName);
  AppendNameEntry(text, "ViewClip", preferences.ViewClip(), GetPageBoundaryBoxName);
  AppendNameEntry(text, "PrintArea", preferences.PrintArea(), GetPageBoundaryBoxName);
  AppendNameEntry(text, "PrintClip", preferences.PrintClip(), GetPageBoundaryBoxName);
  AppendPositiveIntegerEntry(text, "NumCopies", preferences.NumCopies());
  AppendPrintPageRangeEntry(text, preferences.PrintPageRanges(), pageCount);
  text.append(" >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfViewerPreferenceDictionaryBuilder
