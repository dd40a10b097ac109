/*
 * Resolves a paragraph's borders and shading from its direct properties laid over its style, then
 * turns them into a panel style with widths, paddings and offsets in points. Effective borders
 * feed the uniform-border test and the choice between a panel and no panel; the panel is then
 * filled in and handed to the border-group join. A null panel is a normal result that callers must
 * handle. Shading shared with the next paragraph is joined in a separate step that changes a panel
 * already made.
 */
#include "convert/panels/NativeParagraphPanels.h"

#include <algorithm>
#include <cmath>

#include "convert/NativeColor.h"
#include "convert/NativeUnits.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/headings/NativeHeadingLevel.h"
#include "convert/panels/NativeBorderGroups.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

constexpr double kEighthsPerPoint = 8;
constexpr std::uint32_t kDefaultBorderSize = 4;
constexpr std::uint32_t kMaximumBorderSpace = 31;
// Extra distance in points added to the offset of left and right borders only.
constexpr double kSideBorderClearance = 1.5;
// Indents within a hundredth of a point of zero count as none, so rounding in unit conversion does
// not force a panel.
constexpr double kIndentTolerance = 0.01;
constexpr double kDefaultPanelSpacingAfter = 6;
const core::OfficeColor kBlack{0, 0, 0, 255};

pugi::xml_node ParagraphProperties(const word::WordParagraph& paragraph) {
  return ox::FirstChild(paragraph.Paragraph(), ox::names::w::pPr);
}

// Sides are swapped whole and never mixed by attribute: a direct side without a colour does not
// pick up the style's colour. The result refers to one of the arguments, so it must not outlive
// them.
const NativeParagraphBorderSide& Side(const NativeParagraphBorderSide& style,
                                      const NativeParagraphBorderSide& direct) {
  return direct.IsEmpty() ? style : direct;
}

std::optional<core::OfficeColor> SideColor(const NativeParagraphBorderSide& side) {
  return ParseNativeColor(NormalizeNativeBorderColor(side.ColorHex));
}

// Two sides without a colour match, and a side with one never matches a side without, even though
// a missing colour is later drawn black. Case is ignored, so "ff0000" equals "FF0000".
bool SameColor(const NativeParagraphBorderSide& a, const NativeParagraphBorderSide& b) {
  const auto first = NormalizeNativeBorderColor(a.ColorHex);
  const auto second = NormalizeNativeBorderColor(b.ColorHex);
  if (!first || !second) return !first && !second;
  return core::text::EqualsIgnoringAsciiCase(*first, *second);
}

double Points(core::OfficeLength length) {
  return length.ToPoints();
}

// Only a negative first-line indent moves the inset, because a hanging first line starts left of
// the others and the panel has to reach it. A left indent of 36 pt with a first line of -18 pt
// gives 18 pt; with +18 pt it stays 36 pt.
double LeftInset(const pdf::PdfParagraphStyle& style) {
  return Points(style.LeftIndent()) + std::min(0.0, Points(style.FirstLineIndent()));
}

}  // namespace

// A size of 12 gives 1.5 pt, and an absent size gives 4 / 8 = 0.5 pt.
double NativeBorderWidth(const NativeParagraphBorderSide& side) {
  return side.Size.value_or(kDefaultBorderSize) / kEighthsPerPoint;
}

double NativeCappedBorderSpace(const NativeParagraphBorderSide& side) {
  return std::min(side.Space.value_or(0), kMaximumBorderSpace);
}

// The base passed in is empty, so sides missing from the paragraph stay empty. The merge with the
// style depends on this, since a filled side would hide the style's.
NativeParagraphBorders GetNativeDirectParagraphBorders(const word::WordParagraph& paragraph) {
  return MergeNativeParagraphBorders(ox::FirstChild(ParagraphProperties(paragraph), ox::QName{"w:pBdr"}),
                                     NativeParagraphBorders{});
}

NativeParagraphBorders MergeNativeParagraphBorders(const NativeParagraphBorders& style,
                                                   const NativeParagraphBorders& direct) {
  return {Side(style.Top, direct.Top), Side(style.Right, direct.Right), Side(style.Bottom, direct.Bottom),
          Side(style.Left, direct.Left), Side(style.Between, direct.Between)};
}

NativeParagraphBorders GetNativeEffectiveParagraphBorders(const word::WordParagraph& paragraph) {
  return MergeNativeParagraphBorders(GetNativeParagraphStyleDefaults(paragraph).Borders,
                                     GetNativeDirectParagraphBorders(paragraph));
}

std::optional<std::string> GetNativeEffectiveParagraphShadingFill(const word::WordParagraph& paragraph) {
  if (const pugi::xml_node shading = ox::FirstChild(ParagraphProperties(paragraph), ox::names::w::shd))
    return NormalizeNativeShadingFill(ox::Attribute(shading, ox::names::w::fill));
  return GetNativeParagraphStyleDefaults(paragraph).ShadingFillColorHex;
}

bool HasNativeBorder(const NativeParagraphBorderSide& side) {
  return side.Style && *side.Style != "nil" && *side.Style != "none";
}

bool HasNativeParagraphBorder(const NativeParagraphBorders& borders) {
  return HasNativeBorder(borders.Top) || HasNativeBorder(borders.Right) || HasNativeBorder(borders.Bottom) ||
         HasNativeBorder(borders.Left) || HasNativeBorder(borders.Between);
}

bool HasNativeOnlyTopParagraphBorder(const NativeParagraphBorders& borders) {
  return HasNativeBorder(borders.Top) && !HasNativeBorder(borders.Right) &&
         !HasNativeBorder(borders.Bottom) && !HasNativeBorder(borders.Left) &&
         !HasNativeBorder(borders.Between);
}

bool HasNativeOnlyBottomParagraphBorder(const NativeParagraphBorders& borders) {
  return HasNativeBorder(borders.Bottom) && !HasNativeBorder(borders.Top) &&
         !HasNativeBorder(borders.Right) && !HasNativeBorder(borders.Left) &&
         !HasNativeBorder(borders.Between);
}

// Compares each outer side with the top one, taking absent sizes as the default, so a side without
// a size matches one of size 4. The spaces of the sides are not compared, nor is the between side.
std::optional<NativeUniformParagraphBorder> GetNativeUniformParagraphBorder(
    const NativeParagraphBorders& borders) {
  const NativeParagraphBorderSide* sides[] = {&borders.Top, &borders.Bottom, &borders.Left, &borders.Right};
  for (const NativeParagraphBorderSide* side : sides) {
    // Top comes first in the array, so an undrawn top returns here before its Style is
    // dereferenced for the other sides.
    if (!HasNativeBorder(*side) || *side->Style != *borders.Top.Style) return std::nullopt;
    if (side->Size.value_or(kDefaultBorderSize) != borders.Top.Size.value_or(kDefaultBorderSize))
      return std::nullopt;
    if (!SameColor(*side, borders.Top)) return std::nullopt;
  }
  return NativeUniformParagraphBorder{NativeBorderWidth(borders.Top),
                                      SideColor(borders.Top).value_or(kBlack)};
}

// The side's style, such as dashed or double, is not carried over; only width and colour are.
pdf::PdfPanelBorderPtr CreateNativePanelBorder(const NativeParagraphBorderSide& side) {
  if (!HasNativeBorder(side)) return nullptr;
  auto border = std::make_shared<pdf::PdfPanelBorder>();
  border->SetWidth(ConvertNativePointsToLength(NativeBorderWidth(side)));
  border->Color = SideColor(side).value_or(kBlack);
  return border;
}

// A side of size 8 and space 4 gives 1 + 4 = 5 pt.
double ResolveNativeParagraphPanelPadding(const NativeParagraphBorderSide& side) {
  return HasNativeBorder(side) ? NativeBorderWidth(side) + NativeCappedBorderSpace(side) : 0;
}

// The table-of-contents test must stay first, as it overrides both shading and indents.
bool HasNativePanelOwnedRule(const word::WordParagraph& paragraph, const pdf::PdfParagraphStyle& style) {
  if (GetNativeTableOfContentsHeadingLevel(paragraph) > 0) return false;
  if (ParseNativeColor(GetNativeEffectiveParagraphShadingFill(paragraph))) return true;
  // Either indent is enough. A hanging indent that cancels the left indent, such as 18 pt with -18
  // pt, leaves an inset of 0 and does not count.
  return std::abs(LeftInset(style)) > kIndentTolerance ||
         std::abs(Points(style.RightIndent())) > kIndentTolerance;
}

pdf::PdfPanelStylePtr CreateNativeParagraphPanelStyle(const word::WordParagraph& paragraph,
                                                      const pdf::PdfParagraphStyle& style) {
  return CreateNativeParagraphPanelStyle(paragraph, GetNativeEffectiveParagraphBorders(paragraph), style);
}

// The borders passed in are used as they stand, while shading is still read from the paragraph
// here.
pdf::PdfPanelStylePtr CreateNativeParagraphPanelStyle(const word::WordParagraph& paragraph,
                                                      const NativeParagraphBorders& borders,
                                                      const pdf::PdfParagraphStyle& style) {
  const std::optional<core::OfficeColor> shading =
      ParseNativeColor(GetNativeEffectiveParagraphShadingFill(paragraph));
  const std::optional<NativeUniformParagraphBorder> uniform = GetNativeUniformParagraphBorder(borders);
  // Shading is tested here as well as in HasNativePanelOwnedRule because that function answers
  // false for a table-of-contents heading before it looks at shading. A lone bottom border without
  // shading or indents returns null; with a left indent of 18 pt it goes on to a panel, unless the
  // paragraph is such a heading.
  if (!shading && !HasNativeBorder(borders.Between) && !HasNativePanelOwnedRule(paragraph, style) &&
      (HasNativeOnlyTopParagraphBorder(borders) || HasNativeOnlyBottomParagraphBorder(borders)))
    return nullptr;
  const bool bordered = HasNativeParagraphBorder(borders);
  // Nothing to draw means no panel. A between border alone counts as bordered and does get one.
  if (!shading && !uniform && !bordered) return nullptr;
  const bool shadingOnly = shading && !uniform && !bordered;

  auto panel = std::make_shared<pdf::PdfPanelStyle>();
  panel->Background = shading;
  panel->BorderColor = uniform ? std::optional(uniform->Color) : std::nullopt;
  panel->SetBorderWidth(uniform ? ConvertNativePointsToLength(uniform->Width) : core::OfficeLength());
  panel->SetPaddingX(core::OfficeLength());
  panel->SetPaddingY(core::OfficeLength());
  // The inset includes a hanging first line, so the panel's left edge lies at the leftmost line
  // and not at the left indent.
  panel->SetLeftIndent(ConvertNativePointsToLength(LeftInset(style)));
  panel->SetRightIndent(style.RightIndent());
  panel->SetTopPaddingOverride(shadingOnly ? 0 : ResolveNativeParagraphPanelPadding(borders.Top));
  panel->SetBottomPaddingOverride(shadingOnly ? 0 : ResolveNativeParagraphPanelPadding(borders.Bottom));
  panel->PadFragments = !bordered;
  panel->SkipClosingAdvance = bordered;
  const bool modern = UsesModernNativeWordLayout(paragraph.Document());
  // Only documents outside the modern layout get this inset, and only when bordered. A bottom side
  // of size 8 and space 1 then gives 2 pt, the same amount as the bottom padding.
  panel->SetFragmentBottomInset(
      bordered && !modern ? ConvertNativePointsToLength(ResolveNativeParagraphPanelPadding(borders.Bottom))
                          : core::OfficeLength());
  panel->SetSpacingBefore(style.SpacingBefore());
  // The 6 pt apply only when the style leaves the spacing unset; an explicit 0 stays 0.
  panel->SetSpacingAfter(
      style.SpacingAfter().value_or(ConvertNativePointsToLength(kDefaultPanelSpacingAfter)));
  panel->KeepWithNext = style.KeepWithNext();
  panel->SetAlign(ResolveNativeParagraphAlign(paragraph, false));

  if (bordered) {
    panel->TopBorder = CreateNativePanelBorder(borders.Top);
    panel->RightBorder = CreateNativePanelBorder(borders.Right);
    panel->BottomBorder = CreateNativePanelBorder(borders.Bottom);
    panel->LeftBorder = CreateNativePanelBorder(borders.Left);
    // Sides that do not draw have a null border and are skipped.
    const auto offset = [](const pdf::PdfPanelBorderPtr& border, double points) {
      if (border) border->SetOffset(ConvertNativePointsToLength(points));
    };
    // Top and bottom take minus half their width, so a 1 pt border gets -0.5 pt. Their space is
    // left out because the padding overrides above already hold it.
    offset(panel->TopBorder, -NativeBorderWidth(borders.Top) / 2);
    offset(panel->BottomBorder, -NativeBorderWidth(borders.Bottom) / 2);
    // The horizontal padding is zero, so the space of the side borders enters only through these
    // offsets. A 1 pt border with a space of 4 gets 0.5 + 4 + 1.5 = 6 pt.
    offset(panel->LeftBorder, NativeBorderWidth(borders.Left) / 2 + NativeCappedBorderSpace(borders.Left) +
                                  kSideBorderClearance);
    offset(panel->RightBorder, NativeBorderWidth(borders.Right) / 2 + NativeCappedBorderSpace(borders.Right) +
                                   kSideBorderClearance);
  }
  // Runs last, so the join gets a panel whose paddings, spacing and borders are already set.
  JoinNativeParagraphBorderGroup(paragraph, *panel, borders);
  return panel;
}

bool HasNativePanelBorders(const pdf::PdfPanelStyle& panel) {
  return panel.BorderColor.has_value() || panel.HasSideBorders();
}

// The panel is changed in place, and only once every check has passed; each early return leaves it
// as it was. The given style is not modified, so callers must use the returned one.
pdf::PdfParagraphStylePtr JoinNativeAdjacentParagraphShading(const word::WordParagraph* next,
                                                             const pdf::PdfParagraphStylePtr& style,
                                                             pdf::PdfPanelStyle& panel,
                                                             const NativeDocumentDefaults& defaults) {
  if (next == nullptr || !next->Paragraph() || next->PageBreak() || HasNativePageBreakBefore(*next))
    return style;
  // Rebuilt from the document and the w:p alone, so the checks cover the whole paragraph even if
  // the given object stands for one of its runs.
  const word::WordParagraph whole(next->Document(), next->Paragraph());
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(whole);
  const bool hasText = std::any_of(runs.begin(), runs.end(),
                                   [](const word::WordParagraph& run) { return !run.Text().empty(); });
  if (!hasText || GetNativeTableOfContentsHeadingLevel(whole) > 0) return style;
  // Placed before the next paragraph's style is built, so a panel without shading or with borders
  // does not cost that work.
  if (!panel.Background || HasNativePanelBorders(panel)) return style;
  const NativeParagraphPdfStyle following = CreateNativeParagraphPdfStyle(whole, runs, defaults, nullptr);
  const pdf::PdfPanelStylePtr nextPanel = CreateNativeParagraphPanelStyle(whole, *following.Style);
  // This panel's background is known to be set here, so a next paragraph without shading fails the
  // comparison too.
  if (!nextPanel || nextPanel->Background != panel.Background || HasNativePanelBorders(*nextPanel))
    return style;
  // Areas with different indents would not line up at their edges, so they keep their gap.
  if (following.Style->LeftIndent() != style->LeftIndent() ||
      following.Style->RightIndent() != style->RightIndent())
    return style;
  auto joined = style->Clone();
  // The larger value wins and the two are not added: 8 pt after and 12 pt before give 12 pt. Moved
  // into the paragraph's style, the gap belongs to the paragraph inside the panel and no longer to
  // the space outside it.
  joined->SetSpacingAfter(std::max(panel.SpacingAfter(), following.Style->SpacingBefore()));
  panel.SetSpacingAfter(core::OfficeLength());
  return joined;
}

}  // namespace marlune::convert
