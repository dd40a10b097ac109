#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "pdf/model/blocks/PdfAlign.h"
#include "word/drawings/WordImage.h"

namespace marlune::word {
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfInlineImage;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeObjectParagraphSpacing;
class WordPdfExportOptions;

// The pictures of a paragraph, read once and shared by the inline and the
// block picture paths: for each content run, in order, its pictures (none
// for a hidden run), and the visible pictures of its picture controls
// (whose runs are no content runs).
struct NativeParagraphPictures {
  std::vector<std::vector<word::WordImage>> ByRun;
  std::vector<word::WordImage> Controls;
  bool Any = false;
  // Some content run holds a drawing or VML element at all (hidden ones
  // too): the paragraph's shapes and groups are looked for only then.
  bool AnyGraphicCandidate = false;
};
NativeParagraphPictures CollectNativeParagraphPictures(const word::WordParagraph& paragraph,
                                                       const std::vector<word::WordParagraph>& runs);

// The pictures drawn in their text line, by source element (the VML shape,
// else the w:drawing).
using NativeInlineImages = std::map<pugi::xml_node, std::shared_ptr<const pdf::PdfInlineImage>>;

// The picture limit of the options (1000 without); one of 0 or less is an
// ArgumentOutOfRangeError naming "MaxImagesPerParagraph".
std::int32_t ResolveNativeImageLimit(const WordPdfExportOptions* options);
// The InvalidDataError of a paragraph with more pictures than the limit.
[[noreturn]] void ThrowNativeImageLimitExceeded();

// The paragraph's inline pictures (wp:inline drawings, and simple VML
// pictures of headers and footers) as inline images at their displayed
// size: body pictures may overflow their line, header and footer ones are
// cut at an exact line's top (a text box's paragraph as the story of its
// box). Every picture counts against the limit, anchored ones too.
// Paragraphs of table cells, pictures of picture controls and of nested
// text boxes are left to their own paths; a picture that cannot be
// prepared is left out (its block path reports it).
NativeInlineImages CreateNativeFlowInlineImages(const word::WordParagraph& paragraph,
                                                const std::vector<word::WordParagraph>& runs,
                                                const NativeParagraphPictures& pictures, bool enabled,
                                                WordPdfExportOptions* options);

// The paragraph's other pictures as image blocks before its text, in
// document order: those of picture controls and of runs that are not drawn
// in line, under the same limit; given to the collector of a paragraph
// without text when there is one. True when one was written or collected.
bool RenderNativeParagraphImages(INativePdfFlow& flow, const NativeParagraphPictures& pictures,
                                 pdf::PdfAlign alignment, WordPdfExportOptions* options,
                                 const NativeInlineImages& inlineImages,
                                 NativeObjectParagraphSpacing* collector,
                                 const word::WordSection* runningSection = nullptr);

}  // namespace marlune::convert
