/*
 * Appends a Word paragraph's visible content to a PDF paragraph by one of four routes: equation
 * pieces, run by run, one whole hyperlink, or the text as a single piece. The routes write to the
 * same target and share one tab counter, so tabs go on counting from one piece to the next. The
 * run count taken after the list marker tells where the paragraph's own content starts, and the
 * later steps work from it. The order is therefore fixed: marker, content, note references,
 * repeating section items, closing strut.
 */
#include "convert/paragraphs/NativeParagraphContent.h"

#include <algorithm>

#include "convert/controls/NativeInlineControlProjection.h"
#include "convert/equations/NativeEquationContent.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/links/NativeHyperLinks.h"
#include "convert/links/NativeLinkTargets.h"
#include "convert/lists/NativeInlineListMarker.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "convert/notes/NativeNoteReferenceRuns.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/runs/NativeCasedText.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeRunProjection.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/spacing/NativeParagraphMarkStrut.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::convert {
namespace {

// The inline pictures an element of a run stands for: itself, or those
// among its descendants, in document order.
std::vector<const NativeInlineImages::mapped_type*> InlineImagesOf(pugi::xml_node element,
                                                                   const NativeInlineImages& images) {
  // The pointers lead into the map's own values, so they hold only while the caller keeps the map
  // alive and those entries in it.
  std::vector<const NativeInlineImages::mapped_type*> found;
  // A match on the element itself ends the search, so pictures nested inside it are not added as
  // well.
  if (const auto self = images.find(element); self != images.end()) {
    found.push_back(&self->second);
    return found;
  }
  core::ooxml::WalkDescendants(element, [&](pugi::xml_node node) {
    if (const auto image = images.find(node); image != images.end()) found.push_back(&image->second);
    return true;
  });
  return found;
}

// A run with pictures drawn in line: its content element by element, each
// picture as an inline run where it stands.
void AddNativeRunWithInlineImages(pdf::PdfParagraph& target, const word::WordParagraph& run,
                                  const word::WordParagraph& paragraph,
                                  const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                                  const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                  NativeRunStyleCache* styles, const NativeInlineImages& images) {
  // Going by element keeps the order within the run: text, drawing, text becomes a text run, a
  // picture run and another text run.
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    const std::vector<const NativeInlineImages::mapped_type*> pictures = InlineImagesOf(element, images);
    if (pictures.empty()) {
      // The view holds this one element only, so a neighbouring picture element does not reach
      // AddNativeRun; the tab counter carries on from view to view.
      const word::WordParagraph view = run.CreateContentView({element});
      AddNativeRun(target, view, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
      continue;
    }
    // An element that yields pictures writes nothing but those pictures here, each with an empty
    // run made by the target.
    for (const NativeInlineImages::mapped_type* picture : pictures)
      target.AddRun(pdf::PdfTextRun::Inline(*picture, target.CreateRun(u"")));
  }
}

// A paragraph showing only pictures that may stand out of their frame: none
// of the runs from first on shows text or an element other than a picture.
bool IsPictureOnly(const std::vector<pdf::PdfTextRunPtr>& runs, std::size_t first,
                   const NativeInlineImages* images) {
  // An empty map ends here too, since none_of is true over no entries.
  if (images == nullptr || std::none_of(images->begin(), images->end(),
                                        [](const auto& entry) { return entry.second->AllowFrameOverflow(); }))
    return false;
  // Stays false when there are no runs after first, or only blank ones and struts: at least one
  // picture must be met.
  bool pictures = false;
  for (std::size_t i = first; i < runs.size(); ++i) {
    const pdf::PdfTextRun& run = *runs[i];
    if (run.InlineElement()) {
      if (!dynamic_cast<const pdf::PdfInlineImage*>(run.InlineElement().get())) return false;
      pictures = true;
    } else if (!run.IsLineBoxStrut() && !core::text::IsBlank(run.Text())) {
      // Only visible text gets here. Blank text and struts are passed over, so a space beside a
      // picture leaves the paragraph picture-only.
      return false;
    }
  }
  return pictures;
}

// The cheap tests come first, so the elements are searched only for a run that may hold a graphic.
// True implies that images is not null, which the caller relies on when it dereferences the
// pointer.
bool HasInlineImage(const word::WordParagraph& run, const NativeInlineImages* images) {
  if (images == nullptr || images->empty() || !run.HasGraphicCandidate()) return false;
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    if (!InlineImagesOf(element, *images).empty()) return true;
  }
  return false;
}

// Each non-blank item on a line of its own after what the paragraph holds.
void AddNativeRepeatingSectionItems(pdf::PdfParagraph& target, const std::vector<pugi::xml_node>& controls,
                                    const word::WordParagraph& paragraph,
                                    const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                                    std::size_t firstRun, const NativeDocumentDefaults& defaults,
                                    const NativeFontMap* fontMap) {
  // Resolved at the first item and kept for the rest, so controls without items cost no style
  // look-up.
  std::optional<NativeResolvedTextStyle> style;
  for (const pugi::xml_node control : controls) {
    for (const std::string& item : GetNativeRepeatingSectionItems(control)) {
      if (!style) style = ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap);
      // With firstRun 2 and two runs in the target, nothing but the marker stands there and the
      // first item joins its line; with three runs the item starts with a break.
      if (target.Runs()->size() > firstRun) {
        target.AddRun(pdf::PdfTextRun::LineBreak());
        // The item begins a new line, so its tabs count from the start again.
        tabCounter = 0;
      }
      AddNativeCasedText(target, core::text::Utf8ToUtf16(item), *style, tabStops, tabCounter);
      ResetNativeTextStyle(target);
    }
  }
}

// The hyperlink a visible facade stands for, when it has text to show.
std::optional<word::WordHyperLink> WholeHyperlink(const word::WordParagraph& paragraph) {
  // A hidden link or one without text gives none, and the caller then falls back to writing
  // paragraphText.
  std::optional<word::WordHyperLink> hyperlink = paragraph.Hyperlink();
  if (!hyperlink || IsNativeHiddenTextRun(paragraph) || hyperlink->Text().empty()) return std::nullopt;
  return hyperlink;
}

}  // namespace

// The list marker, pictures, controls and repeating sections may each be null, which skips their
// step.
void AddNativeParagraphContent(pdf::PdfParagraph& target, const word::WordParagraph& paragraph,
                               const std::vector<word::WordParagraph>& runs,
                               const std::vector<word::WordTabStop>& tabStops, bool projectRuns,
                               std::u16string_view paragraphText, const NativeDocumentDefaults& defaults,
                               const NativeFontMap* fontMap, bool emptyLine, NativeRunStyleCache* styles,
                               const NativeInlineListMarker* listMarker,
                               const NativeInlineImages* inlineImages,
                               NativeInlineControlProjection* controls, bool equationsInRuns,
                               const std::vector<pugi::xml_node>* repeatingSections) {
  // An empty line ends here: a marker, note references, repeating items and strut are left out
  // even when their arguments are given.
  if (emptyLine) {
    const double size =
        ResolveNativeParagraphFontSize(paragraph, defaults, GetNativeParagraphStyleDefaults(paragraph));
    // One point is 12700 EMU, so a size of 10.5 gives 133350 EMU. The default is set before the
    // run is created so that the line break takes this size.
    target.Defaults().SetFontSize(
        core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), size));
    target.AddRun(target.CreateRun(u"\n"));
    return;
  }
  // A marker with empty text counts as no marker, here and in the strut test at the end.
  const bool hasMarker = listMarker != nullptr && !listMarker->Marker.Text.empty();
  if (hasMarker) {
    AddNativeInlineListMarkerPrefix(target, listMarker->Marker, listMarker->Metrics, listMarker->ColumnWidth,
                                    listMarker->AlignMarker, paragraph, defaults, fontMap);
  }
  int tabCounter = 0;
  // Taken after the marker: if the marker added two runs this is 2, and the later steps start at
  // index 2 without taking the marker for content.
  const std::size_t initialRunCount = target.Runs()->size();
  if (!equationsInRuns && HasNativeEquations(paragraph)) {
    AddNativeEquationContent(target, paragraph, tabStops, tabCounter, defaults, fontMap, styles,
                             inlineImages);
  } else if (projectRuns || std::any_of(runs.begin(), runs.end(), [&](const word::WordParagraph& run) {
               // One run with note content is enough to choose this route even when projectRuns is
               // false, because the single-piece routes below do not go through the runs.
               return HasNativeNoteContent(run, defaults);
             })) {
    for (const word::WordParagraph& run : runs) {
      // Tested first, so a hidden run is neither offered to the controls nor searched for
      // pictures.
      if (IsNativeHiddenTextRun(run, &paragraph)) continue;
      // True means the projection has dealt with the run; otherwise the run goes on to the picture
      // and text steps.
      if (controls != nullptr &&
          controls->TryAddRuns(target, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles))
        continue;
      if (HasInlineImage(run, inlineImages)) {
        AddNativeRunWithInlineImages(target, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles,
                                     *inlineImages);
        continue;
      }
      // Also takes runs whose pictures are not in the map of inline images.
      AddNativeRun(target, run, paragraph, tabStops, tabCounter, defaults, fontMap, styles);
    }
    // What the paragraph's text holds beyond its runs follows them.
    if (const std::optional<std::u16string> rest = GetNativeSupplementalTextAfterRuns(paragraphText, runs)) {
      // This text belongs to no run, so it takes the paragraph's own style, and its tabs follow on
      // from the last run's.
      const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap);
      AddNativeCasedText(target, *rest, style, tabStops, tabCounter);
      ResetNativeTextStyle(target);
    }
  } else if (const std::optional<word::WordHyperLink> hyperlink = WholeHyperlink(paragraph)) {
    // A facade standing for a hyperlink shows the link's text, linked.
    const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap);
    // Without a decision the text is still written, only unlinked.
    const std::optional<NativeHyperLinkDecision> link =
        DecideNativeHyperLink(*hyperlink, GetNativeBookmarkTargets(defaults.Links));
    AddNativeCasedText(target, hyperlink->Text(), style, tabStops, tabCounter, link ? &*link : nullptr);
    ResetNativeTextStyle(target);
  } else {
    const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap);
    AddNativeCasedText(target, paragraphText, style, tabStops, tabCounter);
    ResetNativeTextStyle(target);
  }
  // Follows whichever route was taken, and comes before the repeating items so that it works on
  // the paragraph's own content alone.
  CreateNativeNoteReferenceRuns(target, initialRunCount, paragraph, runs, tabStops, tabCounter, defaults,
                                fontMap, styles);
  if (repeatingSections != nullptr) {
    AddNativeRepeatingSectionItems(target, *repeatingSections, paragraph, tabStops, tabCounter,
                                   initialRunCount, defaults, fontMap);
  }
  // A last line left empty by a closing line break takes the mark's height;
  // a line of body pictures only takes at least the mark's ascent, so a low
  // picture stands on the baseline a line of text would have, but not the
  // mark's descent.
  const bool needsStrut = NeedsNativeParagraphMarkStrut(*target.Runs(), initialRunCount, hasMarker);
  // Tested after the repeating items, whose non-blank text rules out a picture-only paragraph.
  // When both conditions hold, needsStrut wins and the strut keeps its full height.
  if (needsStrut || IsPictureOnly(*target.Runs(), initialRunCount, inlineImages)) {
    pdf::PdfTextRunPtr strut = CreateNativeParagraphMarkStrut(target, paragraph, defaults, fontMap);
    if (!needsStrut) strut = strut->WithLineBoxFlags(false, true);
    const std::vector<pdf::PdfTextRunPtr> struts{std::move(strut)};
    target.AddRuns(&struts);
  }
}

}  // namespace marlune::convert
