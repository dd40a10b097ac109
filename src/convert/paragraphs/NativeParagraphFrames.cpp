#include "convert/paragraphs/NativeParagraphFrames.h"

#include "convert/NativeExportWarnings.h"
#include "convert/NativeParagraphStyleDefaults.h"
#include "convert/WordPdfExportOptions.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/WordRunFormatting.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kFrame{"w:framePr"};

bool HasFrame(pugi::xml_node holder) {
  return static_cast<bool>(ox::FirstChild(ox::FirstChild(holder, w::pPr), kFrame));
}

}  // namespace

bool HasNativeParagraphFrame(const word::WordParagraph& paragraph) {
  if (HasFrame(paragraph.Paragraph())) return true;
  for (const pugi::xml_node style : GetNativeParagraphStyleChain(paragraph.Document(), paragraph.StyleId()))
    if (HasFrame(style)) return true;
  const pugi::xml_node styles = word::WordRunFormatting::GetStylesRoot(paragraph.Document());
  return HasFrame(ox::FirstChild(ox::FirstChild(styles, w::docDefaults), ox::QName{"w:pPrDefault"}));
}

void RecordNativeParagraphFrameDiagnostics(const word::WordParagraph& paragraph,
                                           WordPdfExportOptions* options, const std::string& source) {
  if (options == nullptr || !paragraph.Paragraph()) return;
  if (!options->FrameDiagnosticsDone.insert(paragraph.Paragraph().internal_object()).second) return;
  if (!HasNativeParagraphFrame(paragraph)) return;
  AddNativeExportWarning(*options, kNativeParagraphFrameCode, source,
                         "Word paragraph frame positioning, dimensions and wrapping are not supported by PDF "
                         "conversion; its visible content is placed in ordinary flow.");
}

}  // namespace marlune::convert
