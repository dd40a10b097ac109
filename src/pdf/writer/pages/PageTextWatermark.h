#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/layout/watermarks/TextWatermarks.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/document/PdfPageDictionaryBuilder.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// The runs and width of each text watermark shown, made once per document
// write for every page of its variant. It holds the watermarks it has seen.
class TextWatermarkPreparations {
 public:
  const PreparedTextWatermark& Get(const PdfCreateOptions::TextWatermarkPtr& watermark,
                                   PdfCreateOptions& options);

 private:
  std::map<PdfCreateOptions::TextWatermarkPtr, PreparedTextWatermark> prepared_;
};

// A page's text watermark once its fonts and graphics state are registered.
struct PageTextWatermarkPlan {
  PdfCreateOptions::TextWatermarkPtr Watermark;
  const PreparedTextWatermark* Prepared = nullptr;
  // The page resource of the watermark's face ("FW" when free).
  std::string FontResource;
  // The page graphics state of its opacity, below full opacity.
  std::optional<std::string> GraphicsState;
};

// Registers the watermark's face under "FW", the faces of its runs, and a
// graphics state of its opacity when it is translucent. None for no
// watermark or one of opacity 0.
std::optional<PageTextWatermarkPlan> PreparePageTextWatermark(
    Page& page, const PdfCreateOptionsPtr& options, const PdfCreateOptions::TextWatermarkPtr& watermark,
    TextWatermarkPreparations& preparations, PdfPageFonts& pageFonts, PdfWriteFonts& fonts,
    IPdfObjectStore& objects);

// A translucent watermark drawn with synthetic bold, painted once into a
// transparency group of the page's size that holds only the fonts it uses
// and listed among the page's XObjects; its resource name ("WmText"), or
// none for any other watermark.
std::optional<std::string> CreateTextWatermarkGroup(IPdfObjectStore& objects, PdfCreateOptions& options,
                                                    const PageTextWatermarkPlan& plan,
                                                    const PdfPageFonts& pageFonts,
                                                    PdfPageDictionaryBuilder::PageResources& resources);

// The page background's text watermark. A translucent watermark drawn with
// synthetic bold (whose stroked and filled glyphs would otherwise overlap
// at half strength) is painted once into a transparency group listed among
// the page's XObjects as "WmText", and drawn through it in the opacity's
// state; any other is drawn directly.
std::string BuildPageTextWatermark(IPdfObjectStore& objects, PdfCreateOptions& options,
                                   const PageTextWatermarkPlan& plan, const PdfPageFonts& pageFonts,
                                   PdfPageDictionaryBuilder::PageResources& resources);

}  // namespace marlune::pdf::PdfWriter
