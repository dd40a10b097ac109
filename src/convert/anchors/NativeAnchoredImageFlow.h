#pragma once

#include <pugixml.hpp>
#include <string>

#include "pdf/model/PdfPageSize.h"

namespace marlune::word {
class WordImage;
}

namespace marlune::convert {

class WordPdfExportOptions;
struct NativeAnchoredImageGeometry;

inline constexpr const char* kNativeAnchoredImageClipped =
    "The anchored image extends beyond the page; the page boundary clips its visible appearance.";

// An anchored picture about to take the document flow at its displayed
// size: a wrapped one that is outside the rectangular placement contract
// is reported once per drawing as "native-anchored-image-wrap-approximated"
// with the reason. True when the picture is (or already was) reported so;
// the caller then adds no warning of its own.
bool ReportNativeAnchoredImageWrapRefusal(const word::WordImage& picture, const pdf::PdfPageSize& pageSize,
                                          double width, double height, WordPdfExportOptions& options,
                                          const std::string& source);

// A wrapped picture placed at the position that leaves the page is reported
// once per drawing as "native-anchored-image-clipped"; nothing without
// options.
void RecordNativeWrappedImagePageClipping(WordPdfExportOptions* options, pugi::xml_node drawing,
                                          const std::string& source, const pdf::PdfPageSize& pageSize,
                                          double width, double height,
                                          const NativeAnchoredImageGeometry& position);

}  // namespace marlune::convert
