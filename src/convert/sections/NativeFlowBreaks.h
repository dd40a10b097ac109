#pragma once

#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;

// A paragraph cut at a page or column break: the content before and after
// it as paragraphs of their own (either may be missing).
struct NativeParagraphSplit {
  std::string BreakType;  // "page" or "column"
  std::optional<word::WordParagraph> Before;
  std::optional<word::WordParagraph> After;
};

// Renders a paragraph that holds visible page or column breaks as its parts
// with a break block between consecutive parts; false (nothing written) when
// it holds none. The runs are the paragraph's visible runs. More than 256
// such breaks is a NotSupportedError.
bool TryRenderNativeParagraphFlowBreaks(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                        const std::vector<word::WordParagraph>& runs,
                                        WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                                        NativeFontMap* fontMap, const word::WordParagraph* next);

// Splits at the first page or column break of a visible run.
std::optional<NativeParagraphSplit> TrySplitNativeParagraphAtVisibleFlowBreak(
    const word::WordParagraph& paragraph);

// Splits at the first visible break of the given type ("page" or
// "column"); none when no visible run holds one.
std::optional<NativeParagraphSplit> TrySplitNativeParagraphAtVisibleBreak(
    const word::WordParagraph& paragraph, const std::string& breakType);

// Splits at the first of the given w:br elements of that type; the break
// itself is dropped and every container on its path is present in both
// parts with its properties.
std::optional<NativeParagraphSplit> TrySplitNativeParagraphAtBreak(const word::WordParagraph& paragraph,
                                                                   const std::set<pugi::xml_node>& breaks,
                                                                   const std::string& breakType);

// Text, bookmark starts, tabs, drawings, note references, equations, VML
// shapes and breaks are renderable content.
bool HasNativeRenderableOpenXmlContent(pugi::xml_node element);

}  // namespace marlune::convert
