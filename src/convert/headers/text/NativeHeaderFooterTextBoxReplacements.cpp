#include "convert/headers/text/NativeHeaderFooterTextBoxReplacements.h"

#include <algorithm>
#include <optional>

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
#include "core/text/WhiteSpace.h"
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

// The pieces of a paragraph holding text boxes. The line's text and a box's
// text meet with a space between them: Word sets the box apart from the
// line, and the zone shows both in it.
class BoxReplacementWriter {
 public:
  explicit BoxReplacementWriter(const NativeHeaderFooterTextSources& sources) : sources_(sources) {}

  void AppendParagraph(const word::WordParagraph& paragraph, int depth, bool inTextBox) {
    // Depth counts the boxes entered: the paragraphs of the sixteenth box
    // (which the story's nesting check lets through) are read too.
    if (depth > 0) EnsureNativeHeaderFooterTextBoxDepth(depth - 1);
    if (inTextBox) AppendMarker(replacements_, paragraph, sources_);
    // The page-field walk gives a run one piece per text, tab or break: a
    // run holding a box is read once, element by element.
    pugi::xml_node boxRun;
    for (const NativeHeaderFooterVisibleTextRun& visible :
         GetNativeHeaderFooterVisibleTextRuns(paragraph, sources_.Defaults)) {
      if (IsNativeHiddenTextRun(visible.Run, &paragraph)) continue;
      if (!visible.IsToken && ox::FirstDescendant(visible.Run.Run(), ox::names::w::txbxContent)) {
        if (visible.Run.Run() == boxRun) continue;
        boxRun = visible.Run.Run();
        AppendBoxRun(paragraph, visible.Run, depth);
        continue;
      }
      AppendText(paragraph, visible.Run, visible.Text, visible.IsToken);
    }
  }

  NativeHeaderFooterReplacements Take() { return std::move(replacements_); }

 private:
  // A run holding a text box, element by element: its text where it stands,
  // and for each drawing its first text box, standing alone or in a group.
  void AppendBoxRun(const word::WordParagraph& paragraph, const word::WordParagraph& run, int depth) {
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      if (ox::Is(element, ox::names::w::rPr)) continue;
      const word::WordParagraph view = run.CreateContentView({element});
      std::vector<word::WordTextBox> boxes = view.GetTextBoxes();
      if (boxes.empty()) boxes = view.GetGroupTextBoxes();
      if (boxes.empty()) {
        AppendText(paragraph, view, view.Text(), false);
        continue;
      }
      if (EndsInText()) AppendSpace(paragraph, view);
      spaceBeforeText_ = false;
      AppendBox(boxes.front(), depth);
      spaceBeforeText_ = true;
    }
  }

  // The box's paragraphs apart by line feeds, as the box shows them, each
  // feed styled as the paragraph it leads into: list items each behind its
  // marker piece; in a plain box the blank lines between paragraphs that
  // show text are kept, and its leading and trailing empty paragraphs add
  // no lines to the zone.
  void AppendBox(const word::WordTextBox& box, int depth) {
    const std::vector<word::WordParagraph> inner = GetNativeTextBoxParagraphs(box);
    const bool list = std::any_of(inner.begin(), inner.end(), [](const word::WordParagraph& p) {
      return word::WordDocumentTraversal::GetListInfo(p).has_value();
    });
    std::optional<std::size_t> lastShown;
    for (std::size_t i = 0; i < inner.size(); ++i) {
      if (list && i > 0) AppendLineFeed(replacements_, inner[i]);
      const std::size_t paragraphStart = replacements_.size();
      AppendParagraph(inner[i], depth + 1, true);
      if (list || paragraphStart == replacements_.size()) continue;
      if (lastShown) {
        // The paragraph's text is known to show only now: its feeds go in
        // front of it.
        NativeHeaderFooterReplacements feeds;
        for (std::size_t j = *lastShown + 1; j <= i; ++j) AppendLineFeed(feeds, inner[j]);
        replacements_.insert(replacements_.begin() + static_cast<std::ptrdiff_t>(paragraphStart),
                             feeds.begin(), feeds.end());
      }
      lastShown = i;
    }
  }

  // A line feed styled as the paragraph it leads into.
  void AppendLineFeed(NativeHeaderFooterReplacements& replacements, const word::WordParagraph& paragraph) {
    AppendNativeHeaderFooterSpacingReplacements(replacements, paragraph, paragraph, u"\n", false,
                                                sources_.Defaults, sources_.FontMap);
  }

  void AppendText(const word::WordParagraph& paragraph, const word::WordParagraph& run,
                  std::u16string_view text, bool isToken) {
    if (text.empty()) return;
    const std::size_t before = replacements_.size();
    if (spaceBeforeText_ && !core::text::IsWhiteSpace(text.front()) && EndsInText())
      AppendSpace(paragraph, run);
    AppendNativeHeaderFooterSpacingReplacements(replacements_, paragraph, run, text, isToken,
                                                sources_.Defaults, sources_.FontMap);
    // Text that shows nothing (a hidden run) keeps the space for the next.
    if (replacements_.size() > before) spaceBeforeText_ = false;
  }

  // A space in the run's style.
  void AppendSpace(const word::WordParagraph& paragraph, const word::WordParagraph& run) {
    AppendNativeHeaderFooterSpacingReplacements(replacements_, paragraph, run, u" ", false, sources_.Defaults,
                                                sources_.FontMap);
  }

  bool EndsInText() const {
    for (auto piece = replacements_.rbegin(); piece != replacements_.rend(); ++piece) {
      if (!piece->Text.empty()) return !core::text::IsWhiteSpace(piece->Text.back());
    }
    return false;
  }

  const NativeHeaderFooterTextSources& sources_;
  NativeHeaderFooterReplacements replacements_;
  // A box's text ended: the line's text that follows is kept apart.
  bool spaceBeforeText_ = false;
};

}  // namespace

NativeHeaderFooterReplacements CreateNativeHeaderFooterTextBoxReplacements(
    const word::WordParagraph& paragraph, const NativeHeaderFooterTextSources& sources,
    std::u16string& text) {
  BoxReplacementWriter writer(sources);
  writer.AppendParagraph(paragraph, 0, false);
  NativeHeaderFooterReplacements replacements = writer.Take();
  text.clear();
  for (const NativeHeaderFooterStyledReplacement& replacement : replacements) text += replacement.Text;
  return replacements;
}

}  // namespace marlune::convert
