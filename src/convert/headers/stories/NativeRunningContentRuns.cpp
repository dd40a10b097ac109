/*
 * Produces the runs of a header or footer paragraph as shown on one page. With a running context,
 * the paragraph is split into pieces: page tokens become new scratch runs holding the formatted
 * number, and the other pieces map back to the runs already collected. Without a context, or when
 * the paragraph can't be split, the collected runs are returned as they are.
 */
#include "convert/headers/stories/NativeRunningContentRuns.h"

#include <unordered_map>

#include "convert/headers/NativePageNumberFields.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

void ReplaceAll(std::u16string& text, std::u16string_view token, const std::u16string& value) {
  for (std::size_t at = text.find(token); at != std::u16string::npos; at = text.find(token, at)) {
    text.replace(at, token.size(), value);
    // The search resumes behind the inserted value, so a token-like text inside a value is not
    // replaced again and the loop ends.
    at += value.size();
  }
}

// A run of the scratch tree styled as the given run, holding the text.
pugi::xml_node CreateTokenRun(pugi::xml_document& scratch, pugi::xml_node styleRun,
                              const std::u16string& text) {
  const pugi::xml_node run = ooxml::AppendElement(scratch, w::r);
  // The properties are copied before the text is added because w:rPr has to come first in a run.
  if (const pugi::xml_node properties = ooxml::FirstChild(styleRun, w::rPr))
    ooxml::AppendCopy(run, properties);
  const pugi::xml_node t = ooxml::AppendElement(run, w::t);
  // Without this, leading and trailing spaces of the text could be dropped.
  ooxml::SetAttribute(t, ooxml::names::xml::space, "preserve");
  t.text().set(core::text::Utf16ToUtf8(text).c_str());
  return run;
}

}  // namespace

std::u16string FormatNativeRunningPageTokens(std::u16string_view text,
                                             const pdf::PdfRunningContentContext& context,
                                             std::optional<pdf::PdfPageNumberStyle> style) {
  std::u16string result(text);
  // The closing brace is part of each token, so "{page}" doesn't match inside "{pages}". On page 3
  // of 12 with decimal numbers, "{page}/{pages}" becomes "3/12".
  ReplaceAll(result, u"{page}", context.FormatPageNumber(context.PageNumber, style));
  ReplaceAll(result, u"{pages}", context.FormatPageNumber(context.TotalPages, style));
  ReplaceAll(result, u"{sectionpages}", context.FormatPageNumber(context.SectionPages, style));
  ReplaceAll(result, u"{documentpages}", context.FormatPageNumber(context.DocumentPages, style));
  return result;
}

std::vector<word::WordParagraph> GetNativeRunningContentRuns(const word::WordParagraph& paragraph,
                                                             const NativeDocumentDefaults& defaults) {
  const pdf::PdfRunningContentContext* context = defaults.RunningContentContext;
  if (context == nullptr) return CollectNativeContentRuns(paragraph);
  std::vector<word::WordParagraph> runs = CollectNativeRunningStoryContentRuns(paragraph);
  if (!paragraph.Paragraph()) return runs;
  std::u16string text;
  std::optional<pdf::PdfPageNumberStyle> paragraphStyle;
  std::vector<NativeHeaderFooterTextPiece> pieces;
  if (!TryBuildNativeHeaderFooterParagraphText(paragraph, defaults, text, paragraphStyle, &pieces))
    return runs;

  // The first collected run that is, or shows the content of, each element.
  std::unordered_map<const pugi::xml_node_struct*, std::size_t> ordinaryRuns;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // emplace keeps an existing entry, so when several runs share an element the first one wins.
    ordinaryRuns.emplace(runs[i].Run().internal_object(), i);
    ordinaryRuns.emplace(runs[i].ContentViewRun().internal_object(), i);
  }

  word::WordDocument& document = paragraph.Document();
  std::vector<word::WordParagraph> result;
  pugi::xml_node last;
  for (const NativeHeaderFooterTextPiece& piece : pieces) {
    // A piece's run may belong to another paragraph than the given one; the given paragraph serves
    // when no owner is found.
    const pugi::xml_node owner = piece.Run ? ooxml::NearestAncestor(piece.Run, w::p) : pugi::xml_node();
    const pugi::xml_node paragraphElement = owner ? owner : paragraph.Paragraph();
    if (piece.IsToken) {
      // Each field in its own number format; one without a switch in the
      // section's.
      const std::u16string value = FormatNativeRunningPageTokens(piece.Text, *context, piece.Style);
      result.push_back(word::WordParagraph::ForRun(document, paragraphElement,
                                                   CreateTokenRun(document.Scratch(), piece.Run, value)));
      // After a token, the next piece is not taken for a repeat, even if it names the run shown
      // before it.
      last = pugi::xml_node();
      continue;
    }
    // A run gives one piece per text, tab or break: it is shown once.
    if (!piece.Run || piece.Run == last) continue;
    last = piece.Run;
    // A collected run is reused where one matches; otherwise a run is created from the piece.
    if (const auto ordinary = ordinaryRuns.find(piece.Run.internal_object());
        ordinary != ordinaryRuns.end()) {
      result.push_back(runs[ordinary->second]);
    } else {
      result.push_back(CreateNativeHeaderFooterPieceRun(paragraph, piece.Run));
    }
  }
  return result;
}

}  // namespace marlune::convert
