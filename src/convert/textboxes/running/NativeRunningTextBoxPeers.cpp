/*
 * Examines the headers, footers and body of a Word document to learn how running text boxes may be
 * placed. One path walks the root of each header and footer part, counts its visible boxes and
 * stores a small record under that root; a later lookup finds the record by the story's root node,
 * so both must refer to the same loaded document. The other path walks body paragraphs, measures
 * their runs and keeps the highest rise of ink above a line box. It gives up with no value at the
 * first content it cannot foresee. Both take the cancellation token from the options and check it
 * as they go.
 */
#include "convert/textboxes/running/NativeRunningTextBoxPeers.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "convert/WordPdfExportOptions.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/running/NativeRunningTextBoxRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/RecordText.h"
#include "pdf/layout/graphics/canvas/CanvasTextBoxes.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/drawings/WordTextBox.h"
#include "word/lists/WordListScopes.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
using core::OfficeLength;

constexpr ox::QName kBody{"w:body"};
constexpr ox::QName kObject{"w:object"};
constexpr ox::QName kFootnoteReference{"w:footnoteReference"};
constexpr ox::QName kEndnoteReference{"w:endnoteReference"};
constexpr ox::QName kFldChar{"w:fldChar"};

// Headers come before footers, and a part that is null or has no root element is left out, so
// callers can use each node as it stands.
std::vector<pugi::xml_node> StoryRoots(word::WordDocument& document) {
  std::vector<pugi::xml_node> roots;
  ox::Part& main = document.MainDocumentPartRoot();
  for (const std::string_view type : {ox::RelationshipTypes::kHeader, ox::RelationshipTypes::kFooter}) {
    for (ox::Part* part : main.PartsOfType(type)) {
      if (part != nullptr && part->Root()) roots.push_back(part->Root());
    }
  }
  return roots;
}

// Visits the paragraphs of one story in document order and folds each visible box into a single
// record. Paint order is judged between paragraphs: the highest stacking order of the paragraphs
// already visited is carried along and compared with each new box.
NativeRunningTextBoxStoryPeers CountPeers(word::WordDocument& document, pugi::xml_node root,
                                          const core::CancellationToken& token) {
  NativeRunningTextBoxStoryPeers peers;
  bool earlier = false;
  std::uint32_t highestEarlier = 0;
  ox::WalkDescendants(root, [&](pugi::xml_node node) {
    // Box content is not entered, so paragraphs and boxes nested inside a text box do not add to
    // the count.
    if (ox::Is(node, w::txbxContent)) return false;
    if (!ox::Is(node, w::p)) return true;
    token.ThrowIfCancellationRequested();
    const word::WordParagraph paragraph(document, node);
    const std::vector<word::WordTextBox> boxes =
        GetNativeVisibleTextBoxes(paragraph, GetNativeRuns(paragraph, false));
    // Kept apart from highestEarlier until the paragraph is finished, so boxes of the same
    // paragraph are not compared with each other.
    std::uint32_t highest = 0;
    for (const word::WordTextBox& box : boxes) {
      token.ThrowIfCancellationRequested();
      // Stops at 2 because the constraint only asks whether there is more than one box; a third
      // box leaves the count at 2.
      peers.VisibleBoxCount = std::min(peers.VisibleBoxCount + 1, 2);
      const auto layout = word::WordDrawingLayoutReader::TryRead(box.Drawing());
      const bool anchored = layout && layout->PlacementKind == word::WordDrawingPlacementKind::Anchor;
      // A box whose layout cannot be read counts as not anchored. That test must come first, since
      // it keeps the missing layout from being dereferenced.
      if (!anchored || !layout->AllowOverlap) peers.HasDisallowedOverlap = true;
      const std::uint32_t order = layout ? layout->RelativeHeight : 0;
      // With orders 5 and 9 in an earlier paragraph, a box of order 7 here sets the flag because 7
      // < 9, while another 9 does not. A box without a readable layout takes part as order 0.
      if (earlier && order < highestEarlier) peers.HasUnsupportedPaintOrder = true;
      highest = std::max(highest, order);
    }
    if (!boxes.empty()) {
      // Paragraphs without boxes leave both values alone, so the comparison still reaches back
      // across them.
      highestEarlier = std::max(highestEarlier, highest);
      earlier = true;
    }
    // Paragraphs do not nest outside text boxes.
    return false;
  });
  return peers;
}

// The walk returns false when a callback stops it, so the negated result is true as soon as one of
// the names is met.
bool HasAny(pugi::xml_node root, std::initializer_list<ox::QName> names) {
  return !ox::WalkDescendantsUntil(root, [&](pugi::xml_node node) {
    for (const ox::QName name : names) {
      if (ox::Is(node, name)) return ox::WalkStep::Stop;
    }
    return ox::WalkStep::Descend;
  });
}

// The limit is exclusive: a paragraph of 128 runs is measured whatever its runs hold, one of 129
// must also pass IsPlainRunParagraph.
constexpr int kPlainRunParagraphThreshold = 128;

// Counts direct children only, so runs wrapped in another element, such as a hyperlink, do not add
// to the number.
int RunChildCount(pugi::xml_node paragraph) {
  int count = 0;
  for (pugi::xml_node child = ox::FirstElement(paragraph); child; child = ox::NextElement(child))
    count += ox::Is(child, w::r) ? 1 : 0;
  return count;
}

// Paragraph properties and runs of properties and text only.
bool IsPlainRunParagraph(pugi::xml_node paragraph) {
  // Any other direct child, even one that draws nothing such as a bookmark start, makes the
  // paragraph not plain, as does a tab or break element inside a run.
  for (pugi::xml_node child = ox::FirstElement(paragraph); child; child = ox::NextElement(child)) {
    if (ox::Is(child, w::pPr)) continue;
    if (!ox::Is(child, w::r)) return false;
    for (pugi::xml_node content = ox::FirstElement(child); content; content = ox::NextElement(content)) {
      if (!ox::Is(content, w::rPr) && !ox::Is(content, w::t)) return false;
    }
  }
  return true;
}

// Empty text is blank too, since all_of holds for an empty range.
bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\n' || c == u'\r' || c == u'\u2028' ||
           c == u'\u2029';
  });
}

// Each character once, in order of first use. A line's ink rise comes from
// the faces that draw it, not from how often each character appears, so a
// run measures the same with this text and shapes far less of it.
std::u16string DistinctCharacters(std::u16string_view text) {
  std::u16string result;
  std::unordered_set<char32_t> seen;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A surrogate pair is kept together as one character; a lone surrogate is handled as a unit of
    // its own.
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    // This is a key for the set, not a Unicode code point. The high surrogate fills the upper 16
    // bits, so the pair D83D DE00 becomes D83DDE00 and cannot equal the key of a single unit,
    // which is at most FFFF.
    const char32_t code = pair ? (char32_t(text[i]) << 16) | text[i + 1] : text[i];
    if (seen.insert(code).second) result.append(text.substr(i, pair ? 2 : 1));
    if (pair) ++i;
  }
  return result;
}

// The lowest ink top of the paragraph's lines, or none when its ink cannot
// be foreseen.
std::optional<double> ParagraphInkTop(const word::WordParagraph& paragraph,
                                      const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                      const core::CancellationToken& token) {
  const pugi::xml_node element = paragraph.Paragraph();
  const auto style = CreateNativeParagraphPdfStyle(paragraph, defaults, fontMap).Style;
  // These checks come before any run is built or measured, so content that rules out a result
  // costs no text shaping.
  if (word::WordDocumentTraversal::GetListInfo(paragraph) ||
      HasNativeParagraphBorder(GetNativeEffectiveParagraphBorders(paragraph)) ||
      CreateNativeParagraphPanelStyle(paragraph, *style) ||
      HasAny(element, {kObject, kFootnoteReference, kEndnoteReference, w::fldSimple, kFldChar}) ||
      HasNativeEquations(paragraph))
    return std::nullopt;
  // A long paragraph is measured only when it is plain runs of text.
  if (RunChildCount(element) > kPlainRunParagraphThreshold && !IsPlainRunParagraph(element))
    return std::nullopt;
  // The measuring box has no fill, border or padding, so the ink top found comes from the text and
  // its line metrics alone.
  pdf::PdfCanvasTextBoxStyle measuring;
  measuring.SetBackgroundColor(std::nullopt);
  measuring.SetBorderColor(std::nullopt);
  measuring.SetBorderWidth(OfficeLength());
  measuring.SetPaddingX(OfficeLength());
  measuring.SetPaddingY(OfficeLength());
  measuring.SetFontSize(style->FontSize());
  // The paragraph's line height is a multiple of its font size: 1.5 at 12 points gives a line of
  // 18 points. Without both values the measuring style's own line height stays.
  if (style->LineHeight() && style->FontSize())
    measuring.SetLineHeight(OfficeLength::FromPoints(*style->LineHeight() * style->FontSize()->ToPoints()));
  measuring.SetLineSpacing(style->LineSpacing());
  const pdf::PdfRunList runs = CreateNativeRunningTextBoxRuns(paragraph, GetNativeRuns(paragraph, false),
                                                              paragraph.Text(), defaults, fontMap);
  // Starting from 0 and taking minimums keeps the result at 0 or below; ink tops of -0.4 and -1.2
  // give -1.2.
  double inkTop = 0;
  for (const pdf::PdfTextRunPtr& run : runs) {
    // Each run is measured on its own, which a long paragraph makes slow.
    token.ThrowIfCancellationRequested();
    if (run->Text().empty()) continue;
    // Tested before blank text is skipped, because a highlight, underline or strike can draw over
    // spaces as well.
    if (run->BackgroundColor() || run->Underline() || run->Strike()) return std::nullopt;
    if (IsBlank(run->Text())) continue;
    // Reached only for text with visible characters, so a paragraph of blanks yields 0 even
    // without a font map.
    if (fontMap == nullptr || !fontMap->Options()) return std::nullopt;
    const pdf::PdfTextRunPtr measured = run->WithText(DistinctCharacters(run->Text()));
    // The width belongs to the reduced text, and the box below is given that same width, so text
    // and box must stay matched.
    const std::optional<double> width = pdf::MeasurePositionedText(measured, *fontMap->Options());
    if (!width) return std::nullopt;
    if (*width <= 0) continue;
    // The run's own size wins over the paragraph's. Without a size or a line spacing there is no
    // advance to compute, and the whole paragraph has no result.
    const std::optional<OfficeLength> size = run->FontSize() ? run->FontSize() : style->FontSize();
    if (!size || !style->LineSpacing()) return std::nullopt;
    const double lineHeight = style->LineSpacing()->GetAdvance(size->ToPoints());
    const auto box =
        pdf::MeasureCanvasTextBox({measured}, measuring, *width, lineHeight, *fontMap->Options());
    if (!box) return std::nullopt;
    inkTop = std::min(inkTop, box->TextInkTop);
  }
  return inkTop;
}

}  // namespace

std::string NativeRunningTextBoxStoryPeers::ToString() const {
  return core::text::RecordText("NativeRunningTextBoxStoryPeers")
      .Add("VisibleBoxCount", VisibleBoxCount)
      .Add("HasDisallowedOverlap", HasDisallowedOverlap)
      .Add("HasUnsupportedPaintOrder", HasUnsupportedPaintOrder)
      .Add("RequiresApproximation", RequiresApproximation())
      .Finish();
}

std::shared_ptr<const NativeRunningTextBoxStoryPeersMap> GetNativeRunningTextBoxStoryPeers(
    word::WordDocument& document, const WordPdfExportOptions* options) {
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  auto peers = std::make_shared<NativeRunningTextBoxStoryPeersMap>();
  for (pugi::xml_node root : StoryRoots(document)) {
    token.ThrowIfCancellationRequested();
    // Testing first avoids walking a story again when its root is listed twice.
    if (!peers->contains(root)) peers->emplace(root, CountPeers(document, root, token));
  }
  return peers;
}

bool HasNativeRunningStoryPeerConstraint(const word::WordHeaderFooter* story,
                                         const NativeDocumentDefaults& defaults) {
  // A story without a root is treated like no story. When the defaults carry no peers map at all,
  // the answer is true, so the caller does not place boxes whose neighbours were not counted.
  if (story == nullptr || !story->Root()) return false;
  if (!defaults.RunningTextBoxStoryPeers) return true;
  const auto found = defaults.RunningTextBoxStoryPeers->find(story->Root());
  return found == defaults.RunningTextBoxStoryPeers->end() || found->second.RequiresApproximation();
}

std::optional<double> GetNativeBodyTextInkTopOffset(word::WordDocument& document,
                                                    const NativeDocumentDefaults& defaults,
                                                    const NativeFontMap* fontMap,
                                                    const WordPdfExportOptions* options) {
  const core::CancellationToken token =
      options != nullptr ? options->CancellationToken : core::CancellationToken();
  const pugi::xml_node body = ox::FirstChild(document.MainDocumentPartRoot().Root(), kBody);
  if (!body) return 0.0;
  const std::vector<pugi::xml_node> roots = StoryRoots(document);
  // Body ink matters only when a header or footer holds text box content, so the costly measuring
  // is skipped otherwise.
  if (std::none_of(roots.begin(), roots.end(),
                   [](pugi::xml_node root) { return HasAny(root, {w::txbxContent}); }))
    return 0.0;
  std::optional<double> offset = 0.0;
  ox::WalkDescendantsUntil(body, [&](pugi::xml_node node) {
    if (ox::Is(node, w::txbxContent)) return ox::WalkStep::Skip;
    if (ox::Is(node, w::tc)) {
      // A table's text is laid out by its cells.
      offset.reset();
      return ox::WalkStep::Stop;
    }
    if (!ox::Is(node, w::p)) return ox::WalkStep::Descend;
    token.ThrowIfCancellationRequested();
    // Checked over the whole paragraph before measuring; one picture anywhere in it leaves the
    // entire body without a value, including paragraphs already measured.
    if (HasAny(node, {w::drawing, w::pict})) {
      offset.reset();
      return ox::WalkStep::Stop;
    }
    const std::optional<double> inkTop =
        ParagraphInkTop(word::WordParagraph(document, node), defaults, fontMap, token);
    if (!inkTop) {
      offset.reset();
      return ox::WalkStep::Stop;
    }
    // Each reset is followed by Stop, so offset still holds a value here. Paragraph results of 0,
    // -0.8 and -0.3 leave -0.8.
    offset = std::min(*offset, *inkTop);
    return ox::WalkStep::Skip;
  });
  return offset;
}

}  // namespace marlune::convert
