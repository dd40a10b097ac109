/*
 * Finds the text box of a paragraph and reads the paragraphs and text inside it. The paragraph
 * list built from a box's content is the common ground: one function checks such a list for text
 * worth rendering, another joins the visible text into one string. Paragraphs of a box nested in
 * another belong to the inner box and are not listed for the outer one.
 */
#include "convert/paragraphs/NativeTextBoxParagraphs.h"

#include <algorithm>

#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/WhiteSpace.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Empty text counts as blank.
bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return core::text::IsWhiteSpace(c); });
}

// What the paragraph shows: its visible runs' texts.
std::u16string VisibleText(const word::WordParagraph& paragraph) {
  std::u16string text;
  for (const word::WordParagraph& run : GetNativeRuns(paragraph, false)) {
    if (!IsNativeHiddenTextRun(run, &paragraph)) text += run.Text();
  }
  return text;
}

}  // namespace

// Only the first visible box is returned; further ones are ignored.
std::optional<word::WordTextBox> FindNativeParagraphTextBox(const word::WordParagraph& paragraph) {
  std::vector<word::WordTextBox> boxes =
      GetNativeVisibleTextBoxes(paragraph, GetNativeRuns(paragraph, false));
  if (boxes.empty()) return std::nullopt;
  return boxes.front();
}

std::vector<word::WordParagraph> GetNativeTextBoxParagraphs(const word::WordTextBox& box) {
  std::vector<word::WordParagraph> paragraphs;
  const pugi::xml_node content = box.GetTextBoxContent();
  if (!content) return paragraphs;
  ox::WalkDescendants(content, [&](pugi::xml_node node) {
    // Compares the nearest w:txbxContent rather than the parent, so paragraphs in a table inside
    // the box are kept, while those of a nested box are passed over.
    if (!ox::Is(node, w::p) || ox::NearestAncestor(node, w::txbxContent) != content) return true;
    pugi::xml_node run;
    ox::WalkDescendantsUntil(node, [&](pugi::xml_node inner) {
      // Takes the first run whose nearest w:p is this paragraph, so a run wrapped in a w:hyperlink
      // counts too.
      if (!ox::Is(inner, w::r) || ox::NearestAncestor(inner, w::p) != node) return ox::WalkStep::Descend;
      run = inner;
      return ox::WalkStep::Stop;
    });
    // A paragraph without runs is listed as well; it becomes an empty line in the plain text.
    paragraphs.push_back(run ? word::WordParagraph::ForRun(box.Document(), node, run)
                             : word::WordParagraph(box.Document(), node));
    return true;
  });
  return paragraphs;
}

bool HasNativeRenderableTextBoxText(const std::vector<word::WordParagraph>& paragraphs) {
  return std::any_of(paragraphs.begin(), paragraphs.end(), [](const word::WordParagraph& paragraph) {
    const std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false);
    // Without runs, the text held directly by the paragraph decides.
    if (runs.empty()) {
      const std::u16string text = paragraph.Text();
      return ShouldRenderNativeDirectText(paragraph, runs, text) && !IsBlank(text);
    }
    return std::any_of(runs.begin(), runs.end(), [&](const word::WordParagraph& run) {
      return IsNativeRenderableTextRun(run, paragraph) && !IsBlank(run.Text());
    });
  });
}

// Gives either text with something visible in it or no value, never a blank string.
std::optional<std::u16string> GetNativeTextBoxPlainText(const std::optional<word::WordTextBox>& box) {
  if (!box || !box->GetTextBoxContent()) return std::nullopt;
  std::u16string text;
  bool first = true;
  for (const word::WordParagraph& paragraph : GetNativeTextBoxParagraphs(*box)) {
    std::u16string piece = VisibleText(paragraph);
    while (!piece.empty() && (piece.back() == u'\r' || piece.back() == u'\n')) piece.pop_back();
    // Tests a flag rather than whether text is empty, so a leading empty paragraph keeps its line:
    // "" and "A" give "\nA".
    if (!first) text += u'\n';
    text += piece;
    first = false;
  }
  if (IsBlank(text)) return std::nullopt;
  return text;
}

}  // namespace marlune::convert
