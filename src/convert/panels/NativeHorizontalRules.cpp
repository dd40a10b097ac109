/*
 * Turns a lone top or bottom paragraph border into a horizontal rule style for the PDF. Callers
 * either test for an empty paragraph that is nothing but its rule, or ask for a rule above or
 * below a paragraph with content. All these paths read the effective borders and end in one
 * builder, differing in which spacing goes on which side of the line. A null result means that no
 * rule is to be drawn.
 */
#include "convert/panels/NativeHorizontalRules.h"

#include "convert/NativeColor.h"
#include "convert/NativeUnits.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// In points; used only when neither the paragraph style nor, for a rule that stands alone, the
// border gives a distance.
constexpr double kDefaultRuleSpacingAfter = 6;
const core::OfficeColor kBlack{0, 0, 0, 255};

// Searches at any depth, so an object nested inside other elements of the paragraph is found too.
bool HoldsObjects(pugi::xml_node element) {
  return ox::FirstDescendant(element, ox::names::w::drawing) ||
         ox::FirstDescendant(element, ox::names::w::pict) ||
         ox::FirstDescendant(element, ox::QName{"w:object"});
}

// A side of no width draws nothing, so it gives no rule.
pdf::PdfHorizontalRuleStylePtr RuleOf(const NativeParagraphBorderSide& side, double before, double after,
                                      bool keepWithNext) {
  // Tested first, so a rule that is returned has a thickness above zero.
  if (NativeBorderWidth(side) <= 0) return nullptr;
  auto rule = std::make_shared<pdf::PdfHorizontalRuleStyle>();
  rule->SetThickness(ConvertNativePointsToLength(NativeBorderWidth(side)));
  // A color that is missing or cannot be parsed falls back to opaque black.
  rule->Color = ParseNativeColor(NormalizeNativeBorderColor(side.ColorHex)).value_or(kBlack);
  rule->SetSpacingBefore(ConvertNativePointsToLength(before));
  rule->SetSpacingAfter(ConvertNativePointsToLength(after));
  rule->KeepWithNext = keepWithNext;
  return rule;
}

// An explicit spacing of zero is kept; only an unset one takes the fallback.
double SpacingAfterOr(const pdf::PdfParagraphStyle& style, double fallback) {
  return style.SpacingAfter() ? style.SpacingAfter()->ToPoints() : fallback;
}

}  // namespace

bool IsNativeHorizontalRuleParagraph(const word::WordParagraph& paragraph,
                                     const std::vector<word::WordParagraph>& runs,
                                     const std::u16string& text) {
  if (!text.empty() || HoldsObjects(paragraph.Paragraph())) return false;
  // The runs are checked as well as the paragraph's text, and a single run with text or an object
  // is enough to refuse.
  for (const word::WordParagraph& run : runs)
    if (!run.Text().empty() || HoldsObjects(run.Run())) return false;
  return HasNativeOnlyBottomParagraphBorder(GetNativeEffectiveParagraphBorders(paragraph));
}

pdf::PdfHorizontalRuleStylePtr CreateNativeHorizontalRuleStyle(const word::WordParagraph& paragraph,
                                                               const pdf::PdfParagraphStyle& style) {
  const NativeParagraphBorderSide bottom = GetNativeEffectiveParagraphBorders(paragraph).Bottom;
  if (!HasNativeBorder(bottom)) return nullptr;
  // The style's spacing after comes first, then the border's space, then the default: a style
  // value of 8 gives 8, an unset one with a border space of 1 gives 1, and with neither it is 6.
  const double after = SpacingAfterOr(style, bottom.Space ? *bottom.Space : kDefaultRuleSpacingAfter);
  return RuleOf(bottom, style.SpacingBefore().ToPoints(), after, style.KeepWithNext());
}

pdf::PdfHorizontalRuleStylePtr CreateNativeTopBorderRuleStyle(const word::WordParagraph& paragraph,
                                                              const pdf::PdfParagraphStyle& style) {
  return CreateNativeTopBorderRuleStyle(paragraph, GetNativeEffectiveParagraphBorders(paragraph), style);
}

pdf::PdfHorizontalRuleStylePtr CreateNativeTopBorderRuleStyle(const word::WordParagraph& paragraph,
                                                              const NativeParagraphBorders& borders,
                                                              const pdf::PdfParagraphStyle& style) {
  // When a panel already owns the rule none is made here, which keeps the line from being drawn
  // twice.
  if (!HasNativeOnlyTopParagraphBorder(borders) || HasNativePanelOwnedRule(paragraph, style)) return nullptr;
  // The paragraph's spacing before moves above the rule, and the border's space becomes the gap
  // down to the text. Keeping with the next block is fixed to true, whatever the style says, so a
  // page break cannot part the rule from its paragraph.
  return RuleOf(borders.Top, style.SpacingBefore().ToPoints(), borders.Top.Space.value_or(0), true);
}

pdf::PdfHorizontalRuleStylePtr CreateNativeBottomBorderRuleStyle(const word::WordParagraph& paragraph,
                                                                 const pdf::PdfParagraphStyle& style) {
  return CreateNativeBottomBorderRuleStyle(paragraph, GetNativeEffectiveParagraphBorders(paragraph), style);
}

pdf::PdfHorizontalRuleStylePtr CreateNativeBottomBorderRuleStyle(const word::WordParagraph& paragraph,
                                                                 const NativeParagraphBorders& borders,
                                                                 const pdf::PdfParagraphStyle& style) {
  if (!HasNativeOnlyBottomParagraphBorder(borders) || HasNativePanelOwnedRule(paragraph, style))
    return nullptr;
  // Mirrors the top rule: the border's space is the gap between text and line, and the paragraph's
  // spacing follows the line. With a border space of 1 and no spacing after, the rule has 1 point
  // before it and 6 after. Unlike the rule that stands alone, the border's space never serves as
  // the spacing after, and the style decides whether the rule keeps with the next block.
  return RuleOf(borders.Bottom, borders.Bottom.Space.value_or(0),
                SpacingAfterOr(style, kDefaultRuleSpacingAfter), style.KeepWithNext());
}

}  // namespace marlune::convert
