#pragma once

#include <string>

#include "pdf/model/PdfPageSize.h"

namespace marlune::word {
class WordImage;
}

namespace marlune::convert {

class WordPdfExportOptions;

// An anchored picture about to take the document flow at its displayed
// size: a wrapped one that is outside the rectangular placement contract
// is reported once per drawing as "native-anchored-image-wrap-approximated"
// with the reason. True when the picture is (or already was) reported so;
// the caller then adds no warning of its own.
bool ReportNativeAnchoredImageWrapRefusal(const word::WordImage& picture, const pdf::PdfPageSize& pageSize,
                                          double width, double height, WordPdfExportOptions& options,
                                          const std::string& source);

}  // namespace marlune::convert
