/*
 * Turns a Word paragraph into the PDF paragraph style by asking, for each setting, the paragraph's
 * own properties, then the cached style chain record, then the document defaults or a fixed
 * fallback. The section's line grid pitch is read once and feeds both the line spacing and the
 * spacing given in lines. The line height found early is reused later to convert direct spacing,
 * so it has to be resolved before the spacing before and after. The contextual spacing queries
 * stand apart from the style: they compare a paragraph with its neighbour and tell the caller
 * which distance to drop.
 */
#include "convert/styles/NativeParagraphStyle.h"

#include <exception>

#include "convert/NativeOnOff.h"
#include "convert/NativeUnits.h"
#include "convert/paragraphs/NativeParagraphDirection.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr double kDefaultLinePitch = 12;

// Lines are hundredths of a line: 150 at a pitch of 12 gives 150 / 100 × 12 = 18 points.
// Autospacing that is on beats a lines value; an unset flag counts as off.
std::optional<double> LinesToPoints(const std::optional<std::int32_t>& lines,
                                    const std::optional<bool>& automatic, double pitch) {
  if (automatic == true || !lines) return std::nullopt;
  return *lines / 100.0 * pitch;
}

}  // namespace

core::OfficeLength NativeSpacingLength(bool isBefore, double points) {
  // The length error stays attached as the nested cause.
  const auto rangeError = [isBefore] {
    return core::InvalidDataError(
        std::string(isBefore ? "Initial paragraph spacing" : "Paragraph spacing after") +
        " exceeds the supported PDF layout range.");
  };
  // Only the two range errors are reworded; any other exception passes through unchanged.
  // std::throw_with_nested has to run inside the handler, where the caught error is still the
  // current one that it attaches.
  try {
    return ConvertNativePointsToLength(points);
  } catch (const core::OverflowError&) {
    std::throw_with_nested(rangeError());
  } catch (const core::ArgumentOutOfRangeError&) {
    std::throw_with_nested(rangeError());
  }
}

std::pair<std::optional<double>, std::optional<double>> ResolveNativeParagraphSpacingInLines(
    const word::WordParagraph& paragraph, const NativeTableStyleDefaults* tableStyle,
    const NativeDocumentDefaults& defaults, const NativeParagraphStyleDefaults& styleDefaults,
    std::optional<double> sectionPitch) {
  // The base layer: the table style's values, with gaps filled from the document defaults.
  const NativeParagraphSpacing base = tableStyle != nullptr
                                          ? tableStyle->ParagraphSpacing.Inherit(defaults.ParagraphSpacing)
                                          : defaults.ParagraphSpacing;
  // The style chain goes over the base and the paragraph's own w:pPr is merged last, so the
  // nearest layer decides. The autospacing flags travel through the same layers as the lines
  // values, which is why LinesToPoints sees both already resolved.
  const NativeParagraphSpacing spacing =
      styleDefaults.ParagraphSpacing.Inherit(base).Merge(ox::FirstChild(paragraph.Paragraph(), w::pPr));
  const double pitch = sectionPitch.value_or(kDefaultLinePitch);
  return {LinesToPoints(spacing.BeforeLines, spacing.BeforeAuto, pitch),
          LinesToPoints(spacing.AfterLines, spacing.AfterAuto, pitch)};
}

// Never returns null. Range errors from the spacing surface as InvalidDataError through
// NativeSpacingLength, while indents, font size and tab width are converted directly and keep the
// conversion's own error.
std::shared_ptr<pdf::PdfParagraphStyle> CreateNativeParagraphStyle(const word::WordParagraph& paragraph,
                                                                   const NativeParagraphFontMetrics& metrics,
                                                                   const NativeDocumentDefaults& defaults,
                                                                   bool* undeclaredSpacingAfter) {
  const NativeParagraphStyleDefaults& sd = GetNativeParagraphStyleDefaults(paragraph);
  auto style = std::make_shared<pdf::PdfParagraphStyle>();
  // A running content context is set only while a header or footer renders, so its presence marks
  // the paragraph as not being body text.
  style->SetBodyText(defaults.RunningContentContext == nullptr);

  const double eff = metrics.EffectiveFontSize;
  const double single = metrics.SingleLineHeight;
  // Read once for the line spacing and the spacing given in lines.
  const std::optional<double> sectionPitch =
      GetNativeSectionLineGridPitch(paragraph, defaults.NoteContentSection);
  const NativeLineSpacing lineSpacing =
      ResolveNativeParagraphLineSpacing(paragraph, defaults, sd, sectionPitch);
  // A multiple of the font size, not points. It is needed below to turn direct spacing given in
  // lines into points, and it becomes the style's line height at the end.
  const double lineHeight = lineSpacing.Resolve(single, eff).value_or(defaults.ParagraphLineHeight);
  style->SetFontSize(ConvertNativePointsToLength(metrics.LayoutFontSize));
  style->SetLineSpacing(ShareNativeLineSpacing(paragraph.Document(), lineSpacing.ToPdfLineSpacing(single)));

  const pugi::xml_node direct = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::spacing);
  // The table style is passed as null, so a table style's lines values take no part in the style
  // built here.
  const auto [linesBefore, linesAfter] =
      ResolveNativeParagraphSpacingInLines(paragraph, nullptr, defaults, sd, sectionPitch);

  // The first source that answers wins. The resolved lines value comes first, so it beats a direct
  // distance: 50 hundredths at a pitch of 12 give 6 points even if the paragraph also yields a
  // LineSpacingBefore. When no source answers and the defaults declare nothing, the style's
  // spacing before is left untouched.
  if (linesBefore) {
    style->SetSpacingBefore(NativeSpacingLength(true, *linesBefore));
  } else if (auto directBefore = paragraph.LineSpacingBefore()) {
    style->SetSpacingBefore(*directBefore);
  } else if (auto before = GetNativeSpacingBeforePoints(direct, lineHeight, eff)) {
    style->SetSpacingBefore(NativeSpacingLength(true, *before));
  } else if (sd.SpacingBefore) {
    style->SetSpacingBefore(NativeSpacingLength(true, *sd.SpacingBefore));
  } else if (defaults.ParagraphSpacingBeforeDeclared) {
    style->SetSpacingBefore(NativeSpacingLength(true, defaults.ParagraphSpacingBefore));
  }
  // Word gives a paragraph its spacing before at the top of the document's
  // first page too; later page tops drop it.
  style->SetKeepSpacingBeforeAtTop(true);

  // Same order as for the spacing before, but the last branch always sets a value, declared or
  // not.
  if (linesAfter) {
    style->SetSpacingAfter(NativeSpacingLength(false, *linesAfter));
  } else if (auto directAfter = paragraph.LineSpacingAfter()) {
    style->SetSpacingAfter(*directAfter);
  } else if (auto after = GetNativeSpacingAfterPoints(direct, lineHeight, eff)) {
    style->SetSpacingAfter(NativeSpacingLength(false, *after));
  } else if (sd.SpacingAfter) {
    style->SetSpacingAfter(NativeSpacingLength(false, *sd.SpacingAfter));
  } else {
    style->SetSpacingAfter(NativeSpacingLength(false, defaults.ParagraphSpacingAfter));
    // The flag is written in this branch alone. When another source supplies the spacing, the
    // caller's variable keeps the value it had, so it should start out as false.
    if (undeclaredSpacingAfter != nullptr) *undeclaredSpacingAfter = !defaults.ParagraphSpacingAfterDeclared;
  }

  // w:left and w:right are the paragraph's start and end: a right-to-left
  // paragraph starts at the right.
  const bool rightToLeft = IsNativeParagraphRightToLeft(paragraph);
  style->SetRightToLeft(rightToLeft);
  // Start and end are mapped to physical sides here: a start indent of 36 points becomes the right
  // indent of a right-to-left paragraph and the left indent otherwise.
  const auto setStart = [&](core::OfficeLength value) {
    rightToLeft ? style->SetRightIndent(value) : style->SetLeftIndent(value);
  };
  const auto setEnd = [&](core::OfficeLength value) {
    rightToLeft ? style->SetLeftIndent(value) : style->SetRightIndent(value);
  };
  if (auto left = paragraph.IndentationBefore()) {
    setStart(*left);
  } else if (sd.LeftIndent) {
    setStart(ConvertNativePointsToLength(*sd.LeftIndent));
  }
  if (auto right = paragraph.IndentationAfter()) {
    setEnd(*right);
  } else if (sd.RightIndent) {
    setEnd(ConvertNativePointsToLength(*sd.RightIndent));
  }
  if (auto firstLine = paragraph.IndentationFirstLine()) {
    style->SetFirstLineIndent(*firstLine);
  } else if (sd.FirstLineIndent) {
    style->SetFirstLineIndent(ConvertNativePointsToLength(*sd.FirstLineIndent));
  }
  // Comes after the first-line choice so that a direct hanging indent overrides both a direct
  // first-line indent and the style's. A hanging indent is a negative first-line indent: 18 points
  // hanging is stored as -18. The style record already holds its own hanging indents negated.
  if (auto hanging = paragraph.IndentationHanging()) {
    style->SetFirstLineIndent(core::OfficeLength(-hanging->Emu()));
  }

  style->SetLineHeight(lineHeight);
  if (defaults.DefaultTabStopWidth)
    style->SetDefaultTabStopWidth(ConvertNativePointsToLength(*defaults.DefaultTabStopWidth));

  // A direct value counts even when it is off, so a paragraph can cancel its style's setting.
  // Without a direct or style value the two keep settings are off, while widow control falls back
  // to the document default.
  style->SetKeepTogether(ReadNativeDirectParagraphOnOff(paragraph, ox::QName{"w:keepLines"})
                             .value_or(sd.KeepTogether.value_or(false)));
  style->SetLayoutGeneration(defaults.ModernWordLayout ? pdf::PdfLayoutGeneration::Modern
                                                       : pdf::PdfLayoutGeneration::Legacy);
  style->SetKeepWithNext(
      ReadNativeDirectParagraphOnOff(paragraph, w::keepNext).value_or(sd.KeepWithNext.value_or(false)));
  style->SetWidowControl(ReadNativeDirectParagraphOnOff(paragraph, ox::QName{"w:widowControl"})
                             .value_or(sd.WidowControl.value_or(defaults.ParagraphWidowControl)));
  ApplyNativeParagraphJustification(*style, paragraph);
  return style;
}

bool UsesNativeContextualSpacing(const word::WordParagraph& paragraph) {
  // An explicit off in the paragraph ends the search, so it cancels contextual spacing that the
  // style turns on.
  if (auto direct = ReadNativeDirectParagraphOnOff(paragraph, ox::QName{"w:contextualSpacing"}))
    return *direct;
  return GetNativeParagraphStyleDefaults(paragraph).ContextualSpacing.value_or(false);
}

std::string GetNativeParagraphStyleIdentity(const word::WordParagraph& paragraph) {
  const std::optional<std::string> styleId = paragraph.StyleId();
  // The chain runs from the base style to the most derived one, so the last element is the style
  // in effect. A paragraph without a style id gets the default style's chain and therefore matches
  // one that names that style explicitly.
  const std::vector<pugi::xml_node>& chain = GetNativeParagraphStyleChain(paragraph.Document(), styleId);
  // With no chain the raw id is compared instead: two paragraphs with the same unresolved id still
  // match, and those with no id share the empty identity.
  if (chain.empty()) return styleId.value_or("");
  return std::string(ox::Attribute(chain.back(), w::styleId).value_or(""));
}

bool ShouldSuppressNativeContextualSpacingAfter(const word::WordParagraph& paragraph,
                                                const word::WordParagraph* next) {
  // Most paragraphs do not use contextual spacing: asked first, it spares
  // them the look for breaks in this paragraph and the next.
  if (next == nullptr || !UsesNativeContextualSpacing(paragraph)) return false;
  // A page break in either paragraph, or one before the next, parts the two, so the spacing stays.
  if (paragraph.PageBreak() || next->PageBreak() || HasNativePageBreakBefore(*next)) return false;
  return GetNativeParagraphStyleIdentity(paragraph) == GetNativeParagraphStyleIdentity(*next);
}

// The mirror of the test for the spacing after, with the neighbour found in the XML instead of
// passed in. Only this paragraph's contextual setting is asked; the one before it need not use
// contextual spacing.
bool ShouldSuppressNativeContextualSpacingBefore(const word::WordParagraph& paragraph) {
  if (!UsesNativeContextualSpacing(paragraph)) return false;
  if (HasNativePageBreakBefore(paragraph) || paragraph.PageBreak()) return false;
  const pugi::xml_node previous = ox::PreviousElement(paragraph.Paragraph());
  // The element directly before must itself be a paragraph. After a table, for instance, the
  // spacing before is kept.
  if (!ox::Is(previous, w::p)) return false;
  const word::WordParagraph before(paragraph.Document(), previous);
  if (before.PageBreak()) return false;
  return GetNativeParagraphStyleIdentity(paragraph) == GetNativeParagraphStyleIdentity(before);
}

}  // namespace marlune::convert
