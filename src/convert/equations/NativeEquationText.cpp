/*
 * Gets the text of paragraphs that hold equations, along two paths that both start from the
 * occurrence list. One walks the visible pieces in reading order, leaving out hidden runs, and
 * turns each into text; the other joins only the equations' own texts and falls back to the
 * paragraph's math text. The list comes as a shared pointer, which must be held for as long as its
 * elements are in use.
 */
#include "convert/equations/NativeEquationText.h"

#include "convert/runs/NativeHiddenText.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/WhiteSpace.h"
#include "word/math/WordMath.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Only Office Math text (m:t) gives a paragraph equation text. Without it the
// projection finds nothing, and its depth guard would refuse deep nesting of
// other content (content controls, fields) as if it were an equation.
bool HoldsMathText(pugi::xml_node paragraph) {
  if (!paragraph) return false;
  // The walk stops at the first m:t, and the negation turns that early stop into "found".
  return !ox::WalkDescendantsUntil(paragraph, [](pugi::xml_node node) {
    return ox::LocalName(node) == "t" && ox::NamespaceOf(node) == ox::Ns::M ? ox::WalkStep::Stop
                                                                            : ox::WalkStep::Descend;
  });
}

}  // namespace

NativeEquationOccurrences GetNativeEquationOccurrences(const word::WordParagraph& paragraph) {
  // A shared empty list, so that callers can dereference the result without a null check.
  static const auto kNone = std::make_shared<const std::vector<word::WordEquationOccurrence>>();
  if (!paragraph.Paragraph()) return kNone;
  return word::WordEquation::GetCachedOccurrences(paragraph.Document(), paragraph.Paragraph());
}

bool HasNativeEquations(const word::WordParagraph& paragraph) {
  return !GetNativeEquationOccurrences(paragraph)->empty();
}

std::vector<word::WordEquationContentSegment> GetNativeVisibleEquationContentSegments(
    const word::WordParagraph& paragraph) {
  const NativeEquationOccurrences occurrences = GetNativeEquationOccurrences(paragraph);
  // The style's hidden setting is settled once for the whole paragraph; when it is unset, the text
  // counts as visible.
  if (occurrences->empty() || GetNativeParagraphStyleDefaults(paragraph).Hidden.value_or(false)) return {};
  return word::WordEquation::GetVisibleContentSegments(
      paragraph.Paragraph(), *occurrences, [&](pugi::xml_node element) {
        // Only runs are tested for hidden formatting, so other elements pass. The run is wrapped
        // as a WordParagraph because the hidden test reads it in that form, with the paragraph as
        // its context.
        if (!ox::Is(element, w::r)) return true;
        return !IsNativeHiddenTextRun(
            word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), element), &paragraph);
      });
}

// The first match decides: equation, then text, then break. Other artifacts, such as pictures and
// note references, give an empty string; AddNativeEquationContent deals with those before it calls
// this.
std::u16string GetNativeEquationSegmentText(const word::WordEquationContentSegment& segment) {
  if (segment.Equation) return segment.Equation->Text();
  if (segment.Text) return *segment.Text;
  if (ox::Is(segment.Artifact, w::br) || ox::Is(segment.Artifact, w::cr)) return u"\n";
  return {};
}

std::u16string JoinNativeEquationContent(const word::WordParagraph& paragraph) {
  std::u16string joined;
  for (const word::WordEquationContentSegment& segment : GetNativeVisibleEquationContentSegments(paragraph))
    joined += GetNativeEquationSegmentText(segment);
  return joined;
}

// The joined pieces replace the given text instead of following it: they already include the text
// around the equations, which would otherwise appear twice.
std::u16string AppendNativeTextWithEquation(std::u16string_view text, const word::WordParagraph& paragraph) {
  std::u16string joined = JoinNativeEquationContent(paragraph);
  return joined.empty() ? std::u16string(text) : joined;
}

std::optional<std::u16string> GetNativeEquationText(const word::WordParagraph& paragraph) {
  std::u16string text;
  // Held here: without a conversion's cache the list lives only as long as this pointer.
  const NativeEquationOccurrences occurrences = GetNativeEquationOccurrences(paragraph);
  for (const word::WordEquationOccurrence& occurrence : *occurrences) {
    const std::u16string& value = occurrence.Equation.Text();
    // Skipping blank texts before the separator is added avoids doubled spaces: "x", " " and "y"
    // give "x y".
    if (core::text::IsBlank(value)) continue;
    if (!text.empty()) text += u' ';
    text += value;
  }
  if (text.empty() && HoldsMathText(paragraph.Paragraph())) {
    // The depth is checked before the text is read, so nesting beyond the limit is refused first.
    word::WordMath::EnsureMaximumProjectionDepth(paragraph.Paragraph(),
                                                 word::WordMath::kProjectionDepthLimit);
    text = word::WordMath::GetTextValidated(paragraph.Paragraph(), word::WordMath::kUnboundedCharacters);
  }
  // Tested again at the end because the fallback text may be blank too.
  if (core::text::IsBlank(text)) return std::nullopt;
  return text;
}

}  // namespace marlune::convert
