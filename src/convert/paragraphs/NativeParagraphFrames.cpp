/*
 * Detects framed paragraphs and warns once for each paragraph element, keeping the elements
 * already reported in the export options.
 */
#include "convert/paragraphs/NativeParagraphFrames.h"

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kFrame{"w:framePr"};

}  // namespace

bool HasNativeParagraphFrame(const word::WordParagraph& paragraph) {
  // The element's presence is enough; its attributes are not read, so the nearer levels cannot
  // switch off a frame set further out.
  if (ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), kFrame)) return true;
  if (GetNativeParagraphStyleDefaults(paragraph).Framed) return true;
  const NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&paragraph.Document());
  return cache != nullptr && cache->DefaultParagraphFramed;
}

void RecordNativeParagraphFrameDiagnostics(const word::WordParagraph& paragraph,
                                           WordPdfExportOptions* options, const std::string& source) {
  if (options == nullptr || !paragraph.Paragraph()) return;
  // Only framed paragraphs are remembered: a set of every paragraph would
  // grow with the document for a warning most never give.
  if (!HasNativeParagraphFrame(paragraph)) return;
  // The key is the address of the XML node, so two facades of one w:p count as the same paragraph.
  // The insert reports false the second time, and the warning keeps the source text of the first
  // call.
  if (!options->FrameDiagnosticsDone.insert(paragraph.Paragraph().internal_object()).second) return;
  AddNativeExportWarning(*options, kNativeParagraphFrameCode, source,
                         "Word paragraph frame positioning, dimensions and wrapping are not supported by PDF "
                         "conversion; its visible content is placed in ordinary flow.");
}

}  // namespace marlune::convert
