/*
 * Decides, for the headers or the footers of a section, whether they are drawn as running stories
 * through the body's element converter or left to the simpler text zones. Content that only a
 * running story can show settles the matter first. Otherwise the stories are walked paragraph by
 * paragraph, and text boxes, pictures, indents, breaks and empty lines are weighed along with the
 * caller's PDF options. The predicates used on the way are also offered separately, and a small
 * cache keeps the answer for each section and side.
 */
#include "convert/headers/stories/NativeRunningStorySelection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeAnchoredImageSource.h"
#include "convert/headers/NativeHeaderFooterDistance.h"
#include "convert/headers/NativePageNumberFields.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/notes/NativeNoteCollection.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/textboxes/running/NativeAnchoredRunningTextBoxes.h"
#include "convert/textboxes/running/NativeRunningTextBoxPeers.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kGraphic{"a:graphic"};
constexpr ox::QName kGraphicData{"a:graphicData"};
constexpr ox::QName kInline{"wp:inline"};
constexpr ox::QName kAnchor{"wp:anchor"};
constexpr ox::QName kObject{"w:object"};
constexpr std::string_view kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kDiagramUri = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
// An inch is 914400 EMU and 72 points, so a point is 914400 / 72 = 12700 EMU.
constexpr double kEmuPerPoint = 12700;

bool HasDescendant(pugi::xml_node root, ox::QName name) {
  return static_cast<bool>(ox::FirstDescendant(root, name));
}

// The walk reports whether it ran to its end, so the result is negated: a stop means that a
// diagram was found.
bool HasDiagram(pugi::xml_node root) {
  return !ox::WalkDescendantsUntil(root, [](pugi::xml_node node) {
    return ox::Is(node, kGraphicData) && node.attribute("uri").value() == kDiagramUri ? ox::WalkStep::Stop
                                                                                      : ox::WalkStep::Descend;
  });
}

// Each block of the root, then every paragraph below it, in order.
template <typename Visit>
bool ForEachStoryParagraph(const word::WordHeaderFooter& story, Visit&& visit) {
  for (pugi::xml_node block = ox::FirstElement(story.Root()); block; block = ox::NextElement(block)) {
    // The walk below covers only descendants, so a block that is itself a paragraph has to be
    // visited here. Paragraphs within paragraphs, such as those of a text box, are visited after
    // the one that holds them.
    if (ox::Is(block, w::p) && !visit(block)) return false;
    const bool finished = ox::WalkDescendantsUntil(block, [&](pugi::xml_node node) {
      if (ox::Is(node, w::p) && !visit(node)) return ox::WalkStep::Stop;
      return ox::WalkStep::Descend;
    });
    if (!finished) return false;
  }
  return true;
}

// Entries are null where the section has no such story; whoever loops over the list has to test
// for that.
std::vector<const word::WordHeaderFooter*> SideStories(const word::WordSection& section, bool footer) {
  const NativeSectionStories stories = GetNativeSectionStories(section, footer);
  return {stories.Default, stories.First, stories.Even};
}

// Only page and column breaks count. A break without a type, or with another one such as a plain
// line break, is passed over.
bool HasBreak(pugi::xml_node paragraph) {
  return !ox::WalkDescendantsUntil(paragraph, [](pugi::xml_node node) {
    if (!ox::Is(node, w::br)) return ox::WalkStep::Descend;
    const std::string_view type = node.attribute("w:type").value();
    return type == "page" || type == "column" ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
}

// boxesPlaced: the paragraph's text boxes stand at their page positions,
// so their drawings (and the alternate content around them) are no
// obstacle.
bool IsAcceptableParagraph(const word::WordParagraph& paragraph, bool boxesPlaced,
                           const word::WordSection& section, const WordPdfExportOptions& options,
                           const pdf::PdfPageMargins& margins) {
  const pugi::xml_node element = paragraph.Paragraph();
  const bool placeable = ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    // This test has to precede the ones for drawings and alternate content, which would otherwise
    // refuse the paragraph because of a box that is already known to be placed.
    if (boxesPlaced && (ox::Is(node, w::drawing) || ox::Is(node, ox::names::mc::AlternateContent)) &&
        HasDescendant(node, w::txbxContent))
      return ox::WalkStep::Skip;
    if (ox::Is(node, w::drawing)) {
      return IsNativeRunningPictureDrawing(node, section, options, margins) ? ox::WalkStep::Skip
                                                                            : ox::WalkStep::Stop;
    }
    // A positioned picture stands at its offset on the running way; the
    // text zones would set it in the line.
    if (ox::Is(node, w::pict))
      return IsNativeRunningVmlPicture(node) || IsNativePositionedRunningVmlPicture(node)
                 ? ox::WalkStep::Skip
                 : ox::WalkStep::Stop;
    // Embedded objects refuse the paragraph, and so does alternate content that was not passed
    // over above as belonging to a placed text box.
    if (ox::Is(node, kObject) || ox::Is(node, ox::names::mc::AlternateContent)) return ox::WalkStep::Stop;
    return ox::WalkStep::Descend;
  });
  return placeable && !HasNativePageBreakBefore(paragraph) && !HasBreak(element);
}

// The paragraphs of the block that hold text boxes, when the running way
// draws every one of their boxes at its page position (a paragraph with a
// field is left to the text zones, as its story would not place it);
// none otherwise.
std::optional<std::set<pugi::xml_node>> PlacedTextBoxParagraphs(pugi::xml_node block,
                                                                const word::WordHeaderFooter& story,
                                                                const pdf::PdfPageSize& size,
                                                                const WordPdfExportOptions& options,
                                                                const NativeDocumentDefaults& defaults,
                                                                const NativeFontMap* fontMap) {
  std::set<pugi::xml_node> placed;
  // Returns true for a paragraph without text boxes and for one whose boxes can be placed, and
  // remembers only the latter. False ends the search, and the whole block then yields no set.
  const auto visit = [&](pugi::xml_node node) {
    if (!HasDescendant(node, w::txbxContent)) return true;
    if (HasDescendant(node, w::fldSimple) || HasDescendant(node, ox::QName{"w:fldChar"})) return false;
    const word::WordParagraph paragraph(story.Document(), node);
    if (!TryPrepareNativeAnchoredRunningTextBoxParagraph(paragraph, CollectNativeContentRuns(paragraph), size,
                                                         &options, defaults, fontMap))
      return false;
    placed.insert(node);
    return true;
  };
  if (ox::Is(block, w::p) && !visit(block)) return std::nullopt;
  const bool finished = ox::WalkDescendantsUntil(block, [&](pugi::xml_node node) {
    // Paragraphs inside a box belong to the paragraph that holds the box, so they are not tested
    // on their own.
    if (ox::Is(node, w::txbxContent)) return ox::WalkStep::Skip;
    if (!ox::Is(node, w::p)) return ox::WalkStep::Descend;
    return visit(node) ? ox::WalkStep::Skip : ox::WalkStep::Stop;
  });
  if (!finished) return std::nullopt;
  return placed;
}

// A twip is 635 EMU and a twentieth of a point. The distance is rounded to whole twips, checked in
// that unit and then converted: 457200 EMU give 720 twips, which are 36 points. A missing distance
// counts as 0.
double DistancePoints(const std::optional<core::OfficeLength>& distance) {
  const double twips = std::round((distance ? distance->Emu() : 0) / 635.0);
  CheckNativeHeaderFooterDistanceTwips(twips);
  return twips / 20;
}

}  // namespace

// The visitor returns false at the first match, which ends the walk, so the negated result means
// "found". A paragraph whose text cannot be built is passed over and does not count as a match.
bool NativeRunningStoryUsesSectionPageCount(const word::WordHeaderFooter* story,
                                            const NativeDocumentDefaults& defaults) {
  if (story == nullptr) return false;
  return !ForEachStoryParagraph(*story, [&](pugi::xml_node element) {
    const word::WordParagraph paragraph(story->Document(), element);
    std::u16string text;
    std::optional<pdf::PdfPageNumberStyle> style;
    std::vector<NativeHeaderFooterTextPiece> pieces;
    if (!TryBuildNativeHeaderFooterParagraphText(paragraph, defaults, text, style, &pieces)) return true;
    for (const auto& piece : pieces) {
      // The token flag is needed besides the text: someone may have typed "{sectionpages}"
      // literally, and that is not a field.
      if (piece.IsToken && piece.Text == u"{sectionpages}") return false;
    }
    return true;
  });
}

// One table, note reference, section page count or diagram anywhere in the story is enough. A
// missing story requires nothing.
bool RequiresNativeRunningStory(const word::WordHeaderFooter* story, const NativeDocumentDefaults& defaults) {
  if (story == nullptr) return false;
  for (pugi::xml_node block = ox::FirstElement(story->Root()); block; block = ox::NextElement(block)) {
    if (ox::Is(block, w::tbl) || HasDescendant(block, w::tbl)) return true;
  }
  if (HasNativeRunningFootnoteReference(*story)) return true;
  if (NativeRunningStoryUsesSectionPageCount(story, defaults)) return true;
  for (pugi::xml_node block = ox::FirstElement(story->Root()); block; block = ox::NextElement(block)) {
    if (HasDiagram(block)) return true;
  }
  return false;
}

// Headers come before footers within each kind, in the order default, first, even. Missing stories
// are left out, but a story that serves several kinds is listed once for each.
std::vector<const word::WordHeaderFooter*> EnumerateNativeActiveRunningStories(
    const word::WordSection& section) {
  const NativeSectionStories headers = GetNativeSectionStories(section, false);
  const NativeSectionStories footers = GetNativeSectionStories(section, true);
  std::vector<const word::WordHeaderFooter*> result;
  for (const auto* story :
       {headers.Default, footers.Default, headers.First, footers.First, headers.Even, footers.Even}) {
    if (story != nullptr) result.push_back(story);
  }
  return result;
}

bool UsesNativeSectionPageCounts(const word::WordSection& section, const NativeDocumentDefaults& defaults) {
  for (const auto* story : EnumerateNativeActiveRunningStories(section)) {
    if (NativeRunningStoryUsesSectionPageCount(story, defaults)) return true;
  }
  return false;
}

// Compares the options with the values that count as untouched: an offset of 18 points (228600
// EMU), a size of 9 points (114300 EMU), centred, with no explicit font, family or colour. Any
// difference is an override. These numbers must stay in step with the defaults of the PDF options,
// or untouched options would be taken for overrides.
bool HasNativeRunningStoryOverrides(const pdf::PdfCreateOptions* options, bool footer) {
  if (options == nullptr) return false;
  const double offset = (footer ? options->FooterOffset() : options->HeaderOffset()).Emu() / kEmuPerPoint;
  if (offset != 18) return true;
  if (footer ? options->HasExplicitFooterFont() : options->HasExplicitHeaderFont()) return true;
  if (footer ? options->FooterFontFamily().has_value() : options->HeaderFontFamily().has_value()) return true;
  const double size = (footer ? options->FooterFontSize() : options->HeaderFontSize()).Emu() / kEmuPerPoint;
  if (size != 9) return true;
  if (footer ? options->FooterColor.has_value() : options->HeaderColor.has_value()) return true;
  return (footer ? options->FooterAlign() : options->HeaderAlign()) != pdf::PdfAlign::Center;
}

// The controls inside are looked at from an explicit list: outside input
// may nest them without bound.
bool IsNativeParagraphOnlyRunningBlock(pugi::xml_node sdt) {
  std::vector<pugi::xml_node> controls{sdt};
  while (!controls.empty()) {
    const pugi::xml_node content = ox::FirstChild(controls.back(), w::sdtContent);
    controls.pop_back();
    // A control with no block in it refuses the whole tree, even if the controls around it hold
    // paragraphs.
    if (!ox::FirstElement(content)) return false;
    for (pugi::xml_node child = ox::FirstElement(content); child; child = ox::NextElement(child)) {
      if (ox::Is(child, w::sdt))
        controls.push_back(child);
      else if (!ox::Is(child, w::p))
        return false;
    }
  }
  return true;
}

// Accepts a drawing whose graphic data holds exactly one element under the picture URI and which
// is not inside a picture control. An inline picture needs nothing more, while an anchored one
// must also have a readable layout, no text wrapping and a position that can be resolved on the
// section's page.
bool IsNativeRunningPictureDrawing(pugi::xml_node drawing, const word::WordSection& section,
                                   const WordPdfExportOptions& options, const pdf::PdfPageMargins& margins) {
  const pugi::xml_node inlined = ox::FirstChild(drawing, kInline);
  const pugi::xml_node anchor = ox::FirstChild(drawing, kAnchor);
  pugi::xml_node data = ox::FirstChild(ox::FirstChild(inlined, kGraphic), kGraphicData);
  if (!data) data = ox::FirstChild(ox::FirstChild(anchor, kGraphic), kGraphicData);
  if (!data || data.attribute("uri").value() != kPictureUri) return false;
  const pugi::xml_node child = ox::FirstElement(data);
  if (!child || ox::NextElement(child)) return false;
  if (IsInsideNativePictureControl(drawing)) return false;
  if (inlined && !anchor) return true;
  // An anchored picture runs where the body's placement would put it.
  const std::optional<word::WordDrawingLayoutInfo> layout = word::WordDrawingLayoutReader::TryRead(drawing);
  if (!layout) return false;
  const pdf::PdfPageSize size = GetNativePageSize(section, options);
  const double width = layout->WidthEmu / kEmuPerPoint;
  const double height = layout->HeightEmu / kEmuPerPoint;
  // A running story's own lines do not wrap around its pictures, so a
  // wrapped one would hide the text beside it: those stay with the zones,
  // which set them beside the text.
  if (layout->WrapKind != word::WordDrawingWrapKind::None) return false;
  return TryResolveNativeAnchoredImageGeometry(*layout, &section, size, margins, width, height).has_value();
}

// True selects the running way for the given stories of one side. Required content answers first
// and cannot be overruled. After that, a text box that cannot be placed or a paragraph without
// room answers false at once. What remains is true if a list marker was seen, or if there was
// content and all of it passed the plainness tests.
bool UsesNativeRunningStories(const word::WordSection& section, const WordPdfExportOptions* options,
                              const NativeDocumentDefaults& defaults,
                              const std::vector<const word::WordHeaderFooter*>& stories, bool footer,
                              const NativeListMarkerLookup* listMarkers, const NativeFontMap* fontMap) {
  for (const auto* story : stories) {
    if (RequiresNativeRunningStory(story, defaults)) return true;
  }
  const WordPdfExportOptions fallback;
  const WordPdfExportOptions& exportOptions = options != nullptr ? *options : fallback;
  bool contentSeen = false;
  bool listSeen = false;
  // Starts false when the caller's options override the zone's look. From here on it is only
  // narrowed, across blocks, paragraphs and stories, and never returns to true. The walk goes on
  // after it turned false, because a list marker can still decide for the running way and a box or
  // an indent against it.
  bool plain =
      !HasNativeRunningStoryOverrides(options != nullptr ? options->PdfOptions().get() : nullptr, footer);
  const pdf::PdfPageMargins margins = GetNativeMargins(section, exportOptions, 0, 0);
  const pdf::PdfPageSize size = GetNativePageSize(section, exportOptions);
  // For a page 612 points wide with margins of 72 on each side this is 468 points.
  const double textWidth = size.Width().Emu() / kEmuPerPoint - margins.Left().Emu() / kEmuPerPoint -
                           margins.Right().Emu() / kEmuPerPoint;
  const double distance =
      DistancePoints(footer ? section.Margins().FooterDistance() : section.Margins().HeaderDistance());
  for (const auto* story : stories) {
    if (story == nullptr) continue;
    const pugi::xml_node root = story->Root();
    // A part without any element still counts as content, since a running story shows an empty
    // line for it.
    if (!ox::FirstElement(root)) contentSeen = true;
    // The section and the peer flag are set on a copy, as they are when the story is drawn, so
    // that the text box test here judges by the same values. The paragraph styles below keep using
    // the caller's defaults.
    NativeDocumentDefaults boxDefaults = defaults;
    boxDefaults.RunningContentSection = &section;
    boxDefaults.RunningStoryHasDisallowedTextBoxPeers = HasNativeRunningStoryPeerConstraint(story, defaults);
    std::set<pugi::xml_node> placed;
    for (pugi::xml_node block = ox::FirstElement(root); block; block = ox::NextElement(block)) {
      plain = plain &&
              (ox::Is(block, w::p) || (ox::Is(block, w::sdt) && IsNativeParagraphOnlyRunningBlock(block)));
      if (!HasDescendant(block, w::txbxContent)) continue;
      // Text boxes stay with the text zones unless each stands at its page
      // position on the running way.
      const auto boxes = PlacedTextBoxParagraphs(block, *story, size, exportOptions, boxDefaults, fontMap);
      // Returns for the whole side, even if an earlier story already showed a list marker.
      if (!boxes) return false;
      placed.insert(boxes->begin(), boxes->end());
    }
    // Estimates the height taken by empty paragraphs. Each one adds the smallest line height met
    // since the previous empty one, its own included, and the minimum then starts afresh. Line
    // heights of 14.4 (text), 10.8 (empty) and 12 (empty) give 10.8 + 12 = 22.8 points.
    double emptyLines = 0;
    double minimumLine = std::numeric_limits<double>::infinity();
    bool fits = true;
    ForEachStoryParagraph(*story, [&](pugi::xml_node element) {
      contentSeen = true;
      // The text of a placed box is drawn on its canvas, not in the flow.
      if (placed.contains(ox::NearestAncestor(ox::NearestAncestor(element, w::txbxContent), w::p)))
        return true;
      const word::WordParagraph paragraph(story->Document(), element);
      const bool verdict =
          IsAcceptableParagraph(paragraph, placed.contains(element), section, exportOptions, margins) &&
          plain;
      const std::optional<NativeListMarker> marker =
          listMarkers != nullptr ? listMarkers->Find(paragraph) : std::nullopt;
      // A marker without text does not select the running way, though its indent is still applied
      // below.
      if (marker && !marker->Text.empty()) listSeen = true;
      const auto style = CreateNativeParagraphPdfStyle(paragraph, defaults, nullptr).Style;
      // Without a font size or line height of its own, a paragraph counts as 9 points times 1.2,
      // which is 10.8 points.
      const double fontSize = style->FontSize() ? style->FontSize()->ToPoints() : 9;
      const double factor = style->LineHeight().value_or(1.2);
      minimumLine = std::min(minimumLine, fontSize * factor);
      if (ShouldRenderNativeEmptyParagraphLineBox(paragraph)) {
        emptyLines += minimumLine;
        minimumLine = std::numeric_limits<double>::infinity();
      }
      // Has to happen before the widths are taken, because the list indent changes the indents
      // they are computed from.
      if (marker) ApplyNativeInlineListIndent(paragraph, *style);
      const double available = textWidth - style->LeftIndent().ToPoints() - style->RightIndent().ToPoints();
      const double firstLine = available - style->FirstLineIndent().ToPoints();
      // Written as a negated comparison so that a NaN width fails as well; the finite tests catch
      // an infinite one.
      if (!(available > 0) || !(firstLine > 0) || !std::isfinite(available) || !std::isfinite(firstLine)) {
        fits = false;
        return false;
      }
      plain = verdict;
      return true;
    });
    // The walk's own result is not used, so the flag carries the refusal out of the visitor.
    if (!fits) return false;
    // The empty lines and the distance from the page edge must together stay below the page
    // height. On a page of 792 points with a distance of 36, that leaves less than 756 points for
    // empty lines.
    plain = plain && size.Height().Emu() / kEmuPerPoint > emptyLines + distance;
  }
  return listSeen || (contentSeen && plain);
}

// The answer is stored under the section's address and the side, so a section must stay at its
// address while this object is in use. Later calls return the first answer without looking at the
// stories, options or list markers again, and changes made to them in between have no effect. If
// the decision throws, nothing is stored and the next call tries again.
bool NativeRunningStoryDecisions::Get(const word::WordSection& section, bool footer) {
  const auto key = std::make_pair(&section, footer);
  if (const auto found = decisions_.find(key); found != decisions_.end()) return found->second;
  const bool running = UsesNativeRunningStories(section, options_, defaults_, SideStories(section, footer),
                                                footer, listMarkers_, fontMap_);
  decisions_.emplace(key, running);
  return running;
}

}  // namespace marlune::convert
