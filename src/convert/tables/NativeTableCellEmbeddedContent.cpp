/*
 * Sorts the pictures of one cell into those stacked below its text and those kept in a text line.
 * Paragraphs are first screened for a possible picture, then their runs are read and the pictures
 * collected, run by run and from picture controls. One shared step counts, places and prepares
 * each picture, so the limit and the cancellation check hold for both sources.
 */
#include "convert/tables/NativeTableCellEmbeddedContent.h"

#include "convert/NativeContentRuns.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/pictures/NativeCellImages.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/tables/NativeCellParagraphs.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/PdfInlineImage.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace m = ox::names::m;

// Most cell paragraphs hold no picture: one walk tells before their runs
// are read.
bool MayHoldPicture(pugi::xml_node paragraph) {
  // Stopping at the first w:drawing or v:shape makes the walk return false, which the negation
  // turns into true.
  return !ox::WalkDescendantsUntil(paragraph, [](pugi::xml_node node) {
    return ox::Is(node, w::drawing) || ox::Is(node, word::drawing_names::v::shape) ? ox::WalkStep::Stop
                                                                                   : ox::WalkStep::Descend;
  });
}

bool HasEquation(pugi::xml_node paragraph) {
  return ox::FirstDescendant(paragraph, m::oMath) || ox::FirstDescendant(paragraph, m::oMathPara);
}

// An inline drawing of the paragraph's own text, outside picture controls
// and text boxes.
bool StaysInLine(const word::WordImage& picture, pugi::xml_node paragraph) {
  // The two text boxes compared may both be missing: a body paragraph and its own drawing compare
  // equal, while a drawing inside a text box anchored in that paragraph does not and gets stacked.
  return ox::FirstChild(picture.DrawingElement(), word::drawing_names::wp::inline_) &&
         !IsInsideNativePictureControl(picture.AnchorElement()) &&
         ox::NearestAncestor(picture.AnchorElement(), w::txbxContent) ==
             ox::NearestAncestor(paragraph, w::txbxContent);
}

}  // namespace

NativeTableCellEmbeddedContent CreateNativeTableCellEmbeddedContent(const word::WordTableCell& cell,
                                                                    WordPdfExportOptions* options) {
  const std::int32_t limit = ResolveNativeImageLimit(options);
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  NativeTableCellEmbeddedContent content;
  EnumerateNativeTableCellParagraphs(cell, token, [&](const word::WordParagraph& element) {
    if (!element.Paragraph() || !MayHoldPicture(element.Paragraph())) return;
    const word::WordParagraph paragraph(element.Document(), element.Paragraph());
    const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
    const NativeParagraphPictures pictures = CollectNativeParagraphPictures(paragraph, runs);
    if (!pictures.Any) return;
    const bool equation = HasEquation(paragraph.Paragraph());
    // Counted afresh for each paragraph, over its runs and controls together: with a limit of 2, a
    // third picture throws before it is prepared.
    std::int32_t count = 0;
    const auto add = [&](const word::WordImage& picture) {
      token.ThrowIfCancellationRequested();
      if (++count > limit) ThrowNativeImageLimitExceeded();
      if (equation && StaysInLine(picture, paragraph.Paragraph())) {
        // A picture that gives no image is dropped here, since the return below keeps it out of
        // the stacked images too.
        if (auto image =
                TryCreateNativeCellInlineImage(picture, options, GetNativeTableCellImageLink(picture)))
          content.InlineImages.emplace(picture.AnchorElement(), std::move(image));
        return;
      }
      AddNativeTableCellImage(content.Images, picture, options);
    };
    for (const std::vector<word::WordImage>& run : pictures.ByRun) {
      for (const word::WordImage& picture : run) add(picture);
    }
    for (const word::WordImage& picture : pictures.Controls) add(picture);
  });
  return content;
}

}  // namespace marlune::convert
