/*
 * Turns a field's style and size into PDF content-stream text: background fill, border strokes,
 * check mark, drop-down arrow and list box rows. No state is shared between the functions; callers
 * concatenate the fragments, so the order of the calls is the paint order, with the background
 * first, the border over it and marks or rows last. The check box and list box builders wrap their
 * parts in q and Q, so that colours, line settings and the clip end with them, while the smaller
 * fragments leave theirs in force for whatever follows. The text of list box rows comes from a
 * callback that writes into the same string.
 */
#include "pdf/writer/forms/PdfFormAppearanceGraphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"

namespace marlune::pdf::PdfAcroFormDictionaryBuilder {

namespace {

// Distance of a cubic curve's control points from its ends, for a quarter circle of radius 1: 4/3
// * (sqrt(2) - 1).
constexpr double kBezierCircle = 0.5522847498307936;

// The fallback is a function-local static, so the returned reference stays valid after the call; a
// style passed in must outlive the reference itself.
const PdfFormFieldStyle& OrDefault(const PdfFormFieldStyle* style) {
  static const PdfFormFieldStyle defaultStyle;
  return style ? *style : defaultStyle;
}

// Each number followed by a space.
void AppendNumbers(std::string& text, std::initializer_list<double> values) {
  for (const double value : values) {
    AppendFormat(text, value);
    text.push_back(' ');
  }
}

// Operands come before the operator, and the trailing space lets fragments be joined without
// further separators.
void AppendPoint(std::string& text, double x, double y, const char* op) {
  AppendNumbers(text, {x, y});
  text.append(op).push_back(' ');
}

double BorderWidthPoints(const PdfFormFieldStyle& style) {
  return style.BorderWidth().ToPoints();
}

void RequirePositive(double value, const char* name) {
  if (!PdfArgument::IsPositiveFinite(value))
    throw core::ArgumentOutOfRangeError(name, PdfArgument::PositiveMessage(name));
}

}  // namespace

// Sets stroke colour, line width and, if there is one, the dash; the caller adds the path and the
// S operator. Without a pattern no d operator is written, so the dash already in the graphics
// state stays in force.
std::string BuildBorderStrokeOperators(const DashPattern& dashPattern, double borderWidth,
                                       const core::OfficeColor& color) {
  std::string text = FormatColor(color) + " RG ";
  AppendFormat(text, borderWidth);
  text.append(" w ");
  if (dashPattern && !dashPattern->empty()) {
    text.push_back('[');
    for (std::size_t i = 0; i < dashPattern->size(); ++i) {
      if (i > 0) text.push_back(' ');
      AppendFormat(text, (*dashPattern)[i]);
    }
    text.append("] 0 d ");
  }
  return text;
}

// An explicit pattern wins whatever the border style is, so a Solid border with a pattern is drawn
// dashed. Underline, beveled and inset borders pass no pattern on to their strokes.
DashPattern GetEffectiveBorderDashPattern(const PdfFormFieldStyle& style) {
  if (style.BorderDashPattern() && !style.BorderDashPattern()->empty()) {
    std::vector<double> points;
    for (const core::OfficeLength value : *style.BorderDashPattern()) points.push_back(value.ToPoints());
    return points;
  }
  // The braces make a pattern of one element with the value 3, which PDF reads as 3 points on and
  // 3 points off.
  if (style.BorderStyle() == PdfFormFieldBorderStyle::Dashed) return std::vector<double>{3};
  return std::nullopt;
}

std::string BuildRoundedRectanglePath(double inset, double cornerRadius, double width, double height) {
  const double x0 = inset, y0 = inset;
  // The far edges never fall below the inset, so a box smaller than its border collapses to zero
  // size instead of turning inside out.
  const double x1 = std::max(width - inset, inset), y1 = std::max(height - inset, inset);
  // The radius belongs to the outer edge, so the inset is taken off it, and half the shorter side
  // caps it so that corners cannot overlap. With inset 1, radius 5 and a box of 100 by 20 this is
  // min(4, min(98, 18) / 2) = 4.
  const double rr = std::min(std::max(0.0, cornerRadius - inset), std::min(x1 - inset, y1 - inset) / 2);
  std::string text;
  // With practically no radius left, a plain rectangle replaces the four degenerate curves.
  if (rr <= 0.0001) {
    AppendNumbers(text, {inset, inset, std::max(0.0, x1 - inset), std::max(0.0, y1 - inset)});
    text.append("re ");
    return text;
  }
  // The path runs counter-clockwise from the left end of the bottom edge. Each corner's two
  // control points lie k beyond the end of one straight edge and k before the start of the next,
  // which keeps the joins smooth.
  const double k = rr * kBezierCircle;
  AppendPoint(text, x0 + rr, y0, "m");
  AppendPoint(text, x1 - rr, y0, "l");
  AppendNumbers(text, {x1 - rr + k, y0, x1, y0 + rr - k});
  AppendPoint(text, x1, y0 + rr, "c");
  AppendPoint(text, x1, y1 - rr, "l");
  AppendNumbers(text, {x1, y1 - rr + k, x1 - rr + k, y1});
  AppendPoint(text, x1 - rr, y1, "c");
  AppendPoint(text, x0 + rr, y1, "l");
  AppendNumbers(text, {x0 + rr - k, y1, x0, y1 - rr + k});
  AppendPoint(text, x0, y1 - rr, "c");
  AppendPoint(text, x0, y0 + rr, "l");
  AppendNumbers(text, {x0, y0 + rr - k, x0 + rr - k, y0});
  AppendPoint(text, x0 + rr, y0, "c");
  text.append("h ");
  return text;
}

std::string BuildFormFieldBackgroundAppearanceContent(const PdfFormFieldStyle* style, double width,
                                                      double height) {
  const PdfFormFieldStyle& s = OrDefault(style);
  // The fill covers the whole box without an inset; the border is stroked over its rim afterwards.
  if (!s.BackgroundColor) return {};
  const double radius = s.CornerRadius().ToPoints();
  std::string path;
  if (radius <= 0) {
    AppendNumbers(path, {0, 0, width, height});
    path.append("re ");
  } else {
    path = BuildRoundedRectanglePath(0, radius, width, height);
  }
  return FormatColor(*s.BackgroundColor) + " rg " + path + "f\n";
}

std::string BuildRectangularBorderAppearanceContent(const PdfFormFieldStyle* style, double width,
                                                    double height) {
  const PdfFormFieldStyle& s = OrDefault(style);
  const double bw = BorderWidthPoints(s);
  if (!s.BorderColor || bw <= 0) return {};
  const DashPattern dashes = GetEffectiveBorderDashPattern(s);
  // Only these two styles follow the corner radius; the others fall through to the rectangular
  // builder, which ignores it.
  const bool roundable =
      s.BorderStyle() == PdfFormFieldBorderStyle::Solid || s.BorderStyle() == PdfFormFieldBorderStyle::Dashed;
  if (s.CornerRadius().Emu() > 0 && roundable) {
    // Insetting the path by half the line width keeps the stroke inside the box: a width of 2
    // gives inset 1, and the line covers 0 to 2.
    return BuildBorderStrokeOperators(dashes, bw, *s.BorderColor) +
           BuildRoundedRectanglePath(std::max(0.5, bw / 2), s.CornerRadius().ToPoints(), width, height) +
           "S\n";
  }
  return BuildRectangularBorderAppearanceContent(dashes, s.BorderStyle(), bw, *s.BorderColor, width, height);
}

std::string BuildRectangularBorderAppearanceContent(const DashPattern& dashPattern,
                                                    PdfFormFieldBorderStyle borderStyle, double borderWidth,
                                                    const core::OfficeColor& color, double width,
                                                    double height) {
  if (borderWidth <= 0) return {};
  // Solid and Dashed leave the switch and share the rectangle below, where only the pattern tells
  // them apart. Dashed passed here without a pattern therefore writes no dash of its own.
  switch (borderStyle) {
    case PdfFormFieldBorderStyle::Underline:
      return BuildUnderlineBorderAppearanceContent(borderWidth, color, width);
    case PdfFormFieldBorderStyle::Beveled:
    case PdfFormFieldBorderStyle::Inset:
      return BuildBeveledOrInsetBorderAppearanceContent(borderStyle, borderWidth, color, width, height);
    case PdfFormFieldBorderStyle::Solid:
    case PdfFormFieldBorderStyle::Dashed:
      break;
  }
  // For a border of 2 on a box of 100 by 20 this gives the rectangle 1 1 98 18, whose stroke ends
  // exactly at the box edges.
  const double i = std::max(0.5, borderWidth / 2);
  std::string text = BuildBorderStrokeOperators(dashPattern, borderWidth, color);
  AppendNumbers(text, {i, i, std::max(0.0, width - 2 * i), std::max(0.0, height - 2 * i)});
  text.append("re S\n");
  return text;
}

std::string BuildUnderlineBorderAppearanceContent(double borderWidth, const core::OfficeColor& color,
                                                  double width) {
  // Raised by half the line width, so that the lower half of the stroke is not cut off at the
  // bottom of the box.
  const double y = std::max(0.5, borderWidth / 2);
  std::string text = BuildBorderStrokeOperators(std::nullopt, borderWidth, color);
  AppendPoint(text, 0, y, "m");
  AppendPoint(text, width, y, "l");
  text.append("S\n");
  return text;
}

core::OfficeColor Lighten(const core::OfficeColor& color) {
  const auto rgb = color.ToNormalizedRgb();
  // Moves each channel 55% of the way to full: 0 becomes 0.55, 0.5 becomes 0.775 and 1 stays 1.
  const auto light = [](double c) { return c + (1 - c) * 0.55; };
  return core::OfficeColor::FromNormalizedRgb(light(rgb.red), light(rgb.green), light(rgb.blue), 255);
}

// Strokes two open paths, left with top and then bottom with right. Both run from the bottom left
// to the top right corner, so the second colour lies on top where they meet.
std::string BuildBeveledOrInsetBorderAppearanceContent(PdfFormFieldBorderStyle borderStyle,
                                                       double borderWidth, const core::OfficeColor& color,
                                                       double width, double height) {
  const auto rgb = color.ToNormalizedRgb();
  const core::OfficeColor light = Lighten(color);
  const core::OfficeColor dark =
      core::OfficeColor::FromNormalizedRgb(rgb.red * 0.45, rgb.green * 0.45, rgb.blue * 0.45, 255);
  const bool raised = borderStyle == PdfFormFieldBorderStyle::Beveled;
  const double m = std::max(0.5, borderWidth / 2);
  const double top = std::max(height - m, m), right = std::max(width - m, m);
  std::string text = BuildBorderStrokeOperators(std::nullopt, borderWidth, raised ? light : dark);
  AppendPoint(text, m, m, "m");
  AppendPoint(text, m, top, "l");
  AppendPoint(text, right, top, "l");
  text.append("S\n");
  text.append(BuildBorderStrokeOperators(std::nullopt, borderWidth, raised ? dark : light));
  AppendPoint(text, m, m, "m");
  AppendPoint(text, right, m, "l");
  AppendPoint(text, right, top, "l");
  text.append("S\n");
  return text;
}

std::string BuildCheckBoxAppearanceContent(bool checked, const PdfFormFieldStyle* style, double width,
                                           double height) {
  // Zero, negative and non-finite sizes throw before anything is built.
  RequirePositive(width, "width");
  RequirePositive(height, "height");
  const PdfFormFieldStyle& s = OrDefault(style);
  std::string text = "q\n";
  text.append(BuildFormFieldBackgroundAppearanceContent(&s, width, height));
  text.append(BuildRectangularBorderAppearanceContent(&s, width, height));
  if (checked) {
    // Three points, down and then up, scaled to the box but kept 2 points off the edges they
    // approach. The x values stay at least 1 apart, so the mark keeps its shape in a tiny box. For
    // 20 by 20 they are (4, 10.4), (8.4, 5) and (16, 15.6).
    const double x1 = std::max(2.0, 0.2 * width), y1 = std::min(height - 2, 0.52 * height);
    const double x2 = std::max(0.42 * width, x1 + 1), y2 = std::max(2.0, 0.25 * height);
    const double x3 = std::max(0.8 * width, x2 + 1), y3 = std::min(height - 2, 0.78 * height);
    text.append(FormatColor(s.MarkColor)).append(" RG 1.25 w ");
    AppendPoint(text, x1, y1, "m");
    AppendPoint(text, x2, y2, "l");
    AppendPoint(text, x3, y3, "l");
    text.append("S\n");
  }
  text.append("Q\n");
  return text;
}

std::string BuildDropDownArrowAppearanceContent(const PdfFormFieldStyle* style, double width, double height) {
  const PdfFormFieldStyle& s = OrDefault(style);
  if (!s.ShowDropDownArrow || s.IsMultiline) return {};
  // Half the arrow's width, held between 1.5 and 4. In a field of 100 by 20 it is 3.2 and the
  // centre is (90, 10), so the triangle has its corners at (86.8, 11.6), (93.2, 11.6) and (90,
  // 8.4).
  const double size = std::min(4.0, std::max(1.5, 0.16 * height));
  const double cy = height / 2;
  const double cx = width - std::max(std::min(12.0, height / 2), size + 3);
  // In a field too narrow for it the arrow is dropped: at width 12 and height 20 the left corner
  // would lie at 2 - 3.2.
  if (cx - size <= 0) return {};
  std::string text = FormatColor(s.TextColor) + " rg ";
  AppendPoint(text, cx - size, cy + size / 2, "m");
  AppendPoint(text, cx + size, cy + size / 2, "l");
  AppendPoint(text, cx, cy - size / 2, "l");
  text.append("h f\n");
  return text;
}

std::u16string GetTextFieldAppearanceDisplayValue(const std::u16string& value,
                                                  const PdfFormFieldStyle* style) {
  if (style && style->IsPassword) return std::u16string(value.size(), u'*');
  return value;
}

std::pair<std::int32_t, std::int32_t> GetChoiceListVisibleRange(std::int32_t optionCount,
                                                                std::int32_t topIndex, double fontSize,
                                                                double height) {
  // Below 10 points the fixed 2-point gap exceeds the 20% and decides the height.
  const double rowHeight = std::max(fontSize * 1.2, fontSize + 2);
  // Rounded up, so a row that fits only in part counts too and is cut by the clip. At font size 12
  // and height 60, 56 / 14.4 = 3.89 gives 4 rows.
  const double rows = std::ceil(std::max(0.0, height - 4) / rowHeight);
  constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
  // Compared before the cast, because converting a double outside the range of int32 is undefined
  // behaviour.
  const std::int32_t fitting = rows >= kLargest ? std::numeric_limits<std::int32_t>::max()
                                                : std::max<std::int32_t>(1, static_cast<std::int32_t>(rows));
  // A top index out of range is pulled to the nearest option. With 10 options and top index 8, at
  // most 2 rows remain; with no options the result is {0, 0}.
  const std::int32_t first = std::clamp(topIndex, 0, std::max(0, optionCount - 1));
  return {first, std::min(fitting, optionCount - first)};
}

std::string BuildChoiceListAppearanceContent(std::int32_t optionCount, std::int32_t topIndex,
                                             const ChoiceLineWriter& lineWriter,
                                             const PdfFormFieldStyle* style, double fontSize,
                                             const std::vector<std::int32_t>& selectedIndices, double width,
                                             double height) {
  const PdfFormFieldStyle& s = OrDefault(style);
  std::string text = "q\n";
  text.append(BuildFormFieldBackgroundAppearanceContent(&s, width, height));
  text.append(BuildRectangularBorderAppearanceContent(&s, width, height));
  // W n makes the inner box the clip without painting it. It must come before the rows, or a
  // partly fitting last row would run over the border.
  AppendNumbers(text, {2, 2, std::max(0.0, width - 4), std::max(0.0, height - 4)});
  text.append("re W n\n");
  // Must stay the same formula as in GetChoiceListVisibleRange, or the row count would no longer
  // match the rows' positions.
  const double rowHeight = std::max(fontSize + 2, fontSize * 1.2);
  const auto [first, count] = GetChoiceListVisibleRange(optionCount, topIndex, fontSize, height);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t option = first + i;
    // The row's bottom edge, counted down from 2 points below the top: at height 60 and row height
    // 14.4 the first row starts at 43.6 and the second at 29.2.
    const double y = height - 2 - (i + 1) * rowHeight;
    // Each row gets its own copy, stripped of frame, comb, multiline and password settings, so
    // that the callback sees a plain single line and one row's white text does not carry over to
    // the next.
    PdfFormFieldStyle row = s;
    row.BackgroundColor.reset();
    row.BorderColor.reset();
    row.IsMultiline = false;
    row.IsComb = false;
    row.IsPassword = false;
    if (std::find(selectedIndices.begin(), selectedIndices.end(), option) != selectedIndices.end()) {
      // The highlight is painted before the callback runs, so the text lies on top of it. It
      // leaves its fill colour set, so the callback has to set the text colour itself.
      text.append("0.153 0.392 0.8 rg ");
      AppendNumbers(text, {2, y, std::max(0.0, width - 4), rowHeight});
      text.append("re f\n");
      row.TextColor = core::OfficeColor(255, 255, 255);
    }
    // Half the spare height plus a fifth of the font size above the row's bottom, and at least 2:
    // for size 12 in a row of 14.4 it is 1.2 + 2.4 = 3.6.
    const double baseline = y + std::max(2.0, (rowHeight - fontSize) * 0.5 + fontSize * 0.2);
    lineWriter(text, row, baseline, option);
  }
  text.append("Q\n");
  return text;
}

}  // namespace marlune::pdf::PdfAcroFormDictionaryBuilder
