/*
 * Reads one level of line spacing from XML, lays it over an inherited level, and turns the result
 * into a PDF spacing rule or a plain factor of the font size. The rule decides the unit of the
 * value, so the two must stay together from reading to conversion.
 */
#include "convert/spacing/NativeLineSpacing.h"

#include <algorithm>
#include <cmath>

#include "convert/NativeUnits.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/RecordText.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// An empty w:lineRule says no more than a missing one.
bool IsMultipleRule(const std::optional<std::string>& rule) {
  return !rule || rule->empty() || *rule == "auto";
}

// An exact height of zero has no line to give; such a layer is read as
// single spacing instead of failing the whole document.
bool HasUsableValue(const NativeLineSpacing& spacing) {
  if (!spacing.Value) return false;
  // The order matters: a missing rule counts as a multiple, so the last test never dereferences an
  // empty one. Zero passes for "auto" and "atLeast" but not for an exact height.
  return *spacing.Value > 0 || IsMultipleRule(spacing.Rule) || *spacing.Rule == "atLeast";
}

pdf::PdfFontLineAlignment FontAlignmentMode(std::string_view alignment) {
  if (alignment == "top") return pdf::PdfFontLineAlignment::Top;
  if (alignment == "center") return pdf::PdfFontLineAlignment::Center;
  if (alignment == "bottom") return pdf::PdfFontLineAlignment::Bottom;
  return pdf::PdfFontLineAlignment::Baseline;
}

}  // namespace

NativeLineSpacing ReadNativeLineSpacing(pugi::xml_node spacing, pugi::xml_node textAlignment) {
  NativeLineSpacing result;
  const auto line = ox::Attribute(spacing, ox::names::w::line);
  std::optional<double> value = ParseNativeDouble(line);
  // A Strict universal measure, as twips.
  if (!value) {
    if (const auto twips = ParseNativeTwips(line)) value = static_cast<double>(*twips);
  }
  // Drops NaN, infinite and negative values. A w:line of -240 without a w:lineRule thus leaves
  // both Value and Rule empty.
  if (value && std::isfinite(*value) && *value >= 0) result.Value = value;
  if (auto rule = ox::Attribute(spacing, ox::names::w::lineRule)) {
    result.Rule = std::string(*rule);
  } else if (result.Value) {
    result.Rule = "auto";
  }
  if (auto alignment = ox::Attribute(textAlignment, ox::names::w::val))
    result.FontAlignment = std::string(*alignment);
  return result;
}

NativeLineSpacing NativeLineSpacing::Inherit(const NativeLineSpacing& base) const {
  // A layer with a rule but no value gives up its rule as well. Otherwise "exact" over an
  // inherited "auto" 360 would turn one and a half lines into 18 points.
  NativeLineSpacing result = Value ? *this : base;
  result.FontAlignment = FontAlignment ? FontAlignment : base.FontAlignment;
  return result;
}

pdf::PdfLineSpacing NativeLineSpacing::ToPdfLineSpacing(double r) const {
  const auto build = [&]() {
    if (!HasUsableValue(*this)) return pdf::PdfLineSpacing::Multiple(r).WithFontLineBoxBaseline(r);
    if (IsMultipleRule(Rule)) {
      // With r at 1.2, a value of 360 gives a multiple of 1.8; the floor keeps a value of 0 from
      // giving a zero multiple.
      return pdf::PdfLineSpacing::Multiple(std::max(0.01, *Value * r / 240.0)).WithFontLineBoxBaseline(r);
    }
    const double height = *Value / 20.0;
    if (*Rule == "atLeast") {
      return pdf::PdfLineSpacing(pdf::PdfLineSpacingRule::AtLeast, 0, ConvertNativePointsToLength(height), r)
          .WithFontLineBoxBaseline(r);
    }
    // Any rule other than "auto" or "atLeast" ends up here as exact. The baseline lies at 80% of
    // the height, 16 points for a 20-point line.
    return pdf::PdfLineSpacing::Exact(ConvertNativePointsToLength(height))
        .WithFixedLineBoxBaseline(height * 0.8);
  };
  pdf::PdfLineSpacing spacing = build();
  if (GridPitch) spacing = spacing.WithLineGrid(*GridPitch);
  if (FontAlignment) spacing = spacing.WithFontAlignment(FontAlignmentMode(*FontAlignment), 0.12);
  return spacing;
}

std::optional<double> NativeLineSpacing::Resolve(double r, double fontSize) const {
  // The grid takes effect in the PDF rule, so the advance is taken from there and divided back
  // into a factor. Without a positive font size the grid is ignored.
  if (GridPitch && fontSize > 0) return ToPdfLineSpacing(r).GetAdvance(fontSize) / fontSize;
  if (HasUsableValue(*this)) {
    if (IsMultipleRule(Rule)) return std::max(0.01, *Value / 240.0 * r);
    // A fixed height has no factor without a font size; multiples, handled above, need none.
    if (fontSize <= 0) return std::nullopt;
    return ResolveNativeLineSpacingHeight(r, fontSize, *Rule, *Value / 20.0);
  }
  return r;
}

double ResolveNativeLineSpacingHeight(double r, double fontSize, std::string_view rule, double height) {
  const double factor = height / fontSize;
  // The caller must pass a non-zero font size. A height of 12 at 20 points gives 0.6; with a ratio
  // of 1.15, "atLeast" raises that to 1.15.
  return rule == "atLeast" ? std::max(factor, r) : factor;
}

std::string NativeLineSpacing::ToString() const {
  return core::text::RecordText("NativeLineSpacing")
      .Add("Value", Value)
      .Add("Rule", Rule)
      .Add("GridPitch", GridPitch)
      .Add("FontAlignment", FontAlignment)
      .Finish();
}

}  // namespace marlune::convert
