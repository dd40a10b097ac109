#include "convert/headers/text/NativeHeaderFooterTextBoxReplacements.h"

#include <algorithm>

#include "convert/headers/text/NativeHeaderFooterListMarkers.h"
#include "convert/headers/text/NativeHeaderFooterParagraphText.h"
#include "convert/headers/text/NativeHeaderFooterSpacingReplacements.h"
#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/lists/WordListScopes.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

void AppendMarker(NativeHeaderFooterReplacements& replacements, const word::WordParagraph& paragraph,
                  const NativeHeaderFooterTextSources& sources) {
  if (sources.ListMarkers == nullptr) return;
  const std::optional<NativeListMarker> marker = sources.ListMarkers->Find(paragraph);
  if (!marker || marker->Text.empty()) return;
  const std::optional<word::ListInfo> info = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (!info) return;
  const std::u16string text = NormalizeNativeDirectText(
      marker->Text + word::WordDocumentTraversal::ResolveTextListMarkerSuffix(info->Suffix));
  const NativeResolvedTextStyle style =
      ResolveNativeTextRunStyle(paragraph, nullptr, sources.Defaults, sources.FontMap);
  replacements.push_back(
      {text,
       CreateNativeHeaderFooterListMarkerTextRun(marker->Text, *info, style, sources.FontMap,
                                                 ResolveNativeHeaderFooterListOffsets(paragraph, *info)),
       false});
}

void AppendParagraph(NativeHeaderFooterReplacements& replacements, const word::WordParagraph& paragraph,
                     const NativeHeaderFooterTextSources& sources, int depth, bool inTextBox);

// The box's paragraphs, list items behind their marker pieces and apart by
// line feeds.
void AppendBox(NativeHeaderFooterReplacements& replacements, const word::WordTextBox& box,
               const NativeHeaderFooterTextSources& sources, int depth) {
  const std::vector<word::WordParagraph> inner = GetNativeTextBoxParagraphs(box);
  const bool list = std::any_of(inner.begin(), inner.end(), [](const word::WordParagraph& p) {
    return word::WordDocumentTraversal::GetListInfo(p).has_value();
  });
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (list && i > 0)
      AppendNativeHeaderFooterSpacingReplacements(replacements, inner[i], inner[i], u"\n", false,
                                                  sources.Defaults, sources.FontMap);
    AppendParagraph(replacements, inner[i], sources, depth + 1, true);
  }
}

// A run holding a text box, element by element: its text where it stands,
// and for each drawing its first text box, standing alone or in a group.
void AppendBoxRun(NativeHeaderFooterReplacements& replacements, const word::WordParagraph& paragraph,
                  const word::WordParagraph& run, const NativeHeaderFooterTextSources& sources, int depth) {
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    if (ox::Is(element, ox::names::w::rPr)) continue;
    const word::WordParagraph view = run.CreateContentView({element});
    std::vector<word::WordTextBox> boxes = view.GetTextBoxes();
    if (boxes.empty()) boxes = view.GetGroupTextBoxes();
    if (boxes.empty()) {
      AppendNativeHeaderFooterSpacingReplacements(replacements, paragraph, view, view.Text(), false,
                                                  sources.Defaults, sources.FontMap);
    } else {
      AppendBox(replacements, boxes.front(), sources, depth);
    }
  }
}

void AppendParagraph(NativeHeaderFooterReplacements& replacements, const word::WordParagraph& paragraph,
                     const NativeHeaderFooterTextSources& sources, int depth, bool inTextBox) {
  // Depth counts the boxes entered: the paragraphs of the sixteenth box
  // (which the story's nesting check lets through) are read too.
  if (depth > 0) EnsureNativeHeaderFooterTextBoxDepth(depth - 1);
  if (inTextBox) AppendMarker(replacements, paragraph, sources);
  // The page-field walk gives a run one piece per text, tab or break: a
  // run holding a box is read once, element by element.
  pugi::xml_node boxRun;
  for (const NativeHeaderFooterVisibleTextRun& visible :
       GetNativeHeaderFooterVisibleTextRuns(paragraph, sources.Defaults)) {
    if (IsNativeHiddenTextRun(visible.Run, &paragraph)) continue;
    if (!visible.IsToken && ox::FirstDescendant(visible.Run.Run(), ox::names::w::txbxContent)) {
      if (visible.Run.Run() == boxRun) continue;
      boxRun = visible.Run.Run();
      AppendBoxRun(replacements, paragraph, visible.Run, sources, depth);
      continue;
    }
    AppendNativeHeaderFooterSpacingReplacements(replacements, paragraph, visible.Run, visible.Text,
                                                visible.IsToken, sources.Defaults, sources.FontMap);
  }
}

}  // namespace

NativeHeaderFooterReplacements CreateNativeHeaderFooterTextBoxReplacements(
    const word::WordParagraph& paragraph, const NativeHeaderFooterTextSources& sources,
    std::u16string& text) {
  NativeHeaderFooterReplacements replacements;
  AppendParagraph(replacements, paragraph, sources, 0, false);
  text.clear();
  for (const NativeHeaderFooterStyledReplacement& replacement : replacements) text += replacement.Text;
  return replacements;
}

}  // namespace marlune::convert
