/*
 * Decides which plain text of a paragraph or run is shown, and flattens its line ends and tabs to
 * spaces. The functions keep no state between calls; the hidden text rules are those of
 * IsNativeHiddenTextRun, asked last because the other tests can rule the text out first.
 */
#include "convert/runs/NativeDirectText.h"

#include "convert/notes/NativeNoteMarkers.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::u16string NormalizeNativeDirectText(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Skipping the line feed makes "a\r\nb" come out as "a b" with one space, while "a\n\rb" gets
    // two.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      result.push_back(u' ');
      ++i;
    } else if (c == u'\r' || c == u'\n' || c == u'\t') {
      result.push_back(u' ');
    } else {
      result.push_back(c);
    }
  }
  return result;
}

bool IsNativeRenderableTextRun(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                               NativeRunStyleCache* styles) {
  if (NativeRunCarriesPicture(run)) return false;
  const bool empty = styles ? styles->Text(run).empty() : run.Text().empty();
  // A run without text still passes when it carries note marks, unless it is hidden.
  if (empty && !HasNativeNoteMarks(run)) return false;
  return !IsNativeHiddenTextRun(run, &paragraph);
}

bool ShouldRenderNativeDirectText(const word::WordParagraph& paragraph,
                                  const std::vector<word::WordParagraph>& contentRuns,
                                  std::u16string_view text) {
  if (!contentRuns.empty() || text.empty()) return false;
  // A paragraph inside a field's instruction (one that began in an earlier
  // paragraph) has no text of its own to show.
  if (!word::WordComplexFieldRunVisibility::ForParagraph(paragraph.Paragraph()).IsVisible()) return false;
  if (ox::FirstDescendant(paragraph.Paragraph(), w::fldChar)) return false;
  return !IsNativeHiddenTextRun(paragraph);
}

std::optional<std::u16string> GetNativeSupplementalTextAfterRuns(
    std::u16string_view text, const std::vector<word::WordParagraph>& runs) {
  if (text.empty()) return std::nullopt;
  std::u16string shown;
  for (const word::WordParagraph& run : runs) {
    if (!NativeRunCarriesPicture(run)) shown += run.Text();
  }
  if (shown.empty()) return std::u16string(text);
  // With the text "Total: 5 kg", runs showing "Total: " leave "5 kg", and runs showing "Sum" leave
  // none. The strict size test keeps an equal text from returning an empty string instead of none.
  if (shown.size() < text.size() && text.starts_with(shown)) return std::u16string(text.substr(shown.size()));
  return std::nullopt;
}

bool IsNativeTextWrappingBreak(const word::WordParagraph& run) {
  const std::optional<word::WordBreak> found = run.Break();
  // A missing w:type is an empty value, which differs from "page", so a plain w:br counts as a
  // line break.
  return found && ox::Attribute(found->Element(), w::type) != "page";
}

}  // namespace marlune::convert
