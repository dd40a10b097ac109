/*
 * Builds the text part of form field appearances and joins it with the graphic fragments into
 * complete content streams. Text fields and combo boxes go through
 * BuildFormFieldTextAppearanceContent, which paints background, border, text and arrow in that
 * order; list boxes first settle selection and top row, then pass a callback that writes each
 * row's text. In both cases the value is wrapped into font segments, and SegmentWriter encodes and
 * places them. It also registers each font it names, so the resource list returned beside the
 * content matches the names used in it.
 */
#include "pdf/writer/forms/PdfFormAppearanceText.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/text/PdfTextEncodingException.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/forms/PdfChoiceAppearanceSelection.h"
#include "pdf/writer/forms/PdfFormAppearanceGraphics.h"
#include "pdf/writer/forms/PdfFormAppearanceLines.h"

namespace marlune::pdf::PdfWriter {

namespace {

// A width in points far beyond any normal field, for text that must not wrap at the field's edge.
constexpr double kNeverWraps = 1000000;
constexpr const char* kUnwritableText =
    "PDF form field appearance text contains glyphs that cannot be written by the selected standard or "
    "embedded "
    "fallback fonts: ";

void RequirePositive(double value, const char* name) {
  if (!PdfArgument::IsPositiveFinite(value))
    throw core::ArgumentOutOfRangeError(name, PdfArgument::PositiveMessage(name));
}

// Runs the value through the rich text line breaker as a single run in the style's text colour and
// the options' default font, so that field text gets the same segments and font choices as other
// rich text.
std::vector<RichLine> WrapAppearanceText(const std::u16string& text, const PdfFormFieldStyle& style,
                                         const PdfCreateOptionsPtr& options, double lineHeight,
                                         double fontSize, double maxWidth) {
  // Without usable width the breaker is not called; the result holds one default line per hard
  // line, so the line count still follows the text.
  if (maxWidth <= 0.001) return std::vector<RichLine>(SplitFormTextFieldAppearanceLines(text).size());
  PdfTextRunFormatting formatting;
  formatting.fontSize = core::OfficeLength::FromPoints(fontSize);
  formatting.color = style.TextColor;
  const PdfTextRunPtr runs[] = {PdfTextRun::Normal(text, formatting)};
  RichRunWrapInput input;
  input.Runs = runs;
  input.MaxWidth = maxWidth;
  input.FontSize = fontSize;
  input.Font = options->DefaultFont();
  input.LineHeight = lineHeight;
  input.DefaultTabWidth = 36;
  input.Options = options.get();
  return WrapRichRunsCore(input).Lines;
}

// The text of one segment piece, encoded for its face; text the face cannot
// carry ends the write.
core::fonts::PdfTextShowCommand EncodePiece(std::u16string_view text, const RichSeg& segment,
                                            PdfCreateOptions& options) {
  TextShowRequest request;
  request.Text = text;
  request.Font = segment.Fields().Font;
  request.Options = &options;
  request.Features = segment.Fields().FeatureSettings;
  // Null stands for a segment without a named font, which leaves the standard font in the request
  // to decide. The pointer refers into the segment, which outlives the call.
  request.NamedFace = segment.Fields().NamedFont ? &*segment.Fields().NamedFont : nullptr;
  try {
    return EncodeTextShowCommand(request);
  } catch (const PdfTextEncodingException&) {
    throw core::InvalidOperationError(kUnwritableText + core::text::Utf16ToUtf8(text));
  }
}

// Places segments side by side on one baseline. It holds references only, so the content string,
// resource list, callbacks and options must outlive it; a writer may be made for a string that
// already has content, since it only appends.
class SegmentWriter {
 public:
  SegmentWriter(std::string& content, AppearanceFontResources& resources,
                const AppearanceFontCallbacks& fonts, const PdfCreateOptionsPtr& options)
      : content_(content), resources_(resources), fonts_(fonts), options_(options) {}

  // Every piece encoded before anything is drawn, so that a line the fonts
  // cannot show leaves no half-written text.
  void Append(const std::vector<RichSeg>& segments, const core::OfficeColor& color, double y, double x0) {
    using Command = std::optional<core::fonts::PdfTextShowCommand>;
    // One entry per segment in the same order, with the leading space first and the text second.
    // The drawing loop tests the same two conditions as this one before it dereferences a slot, so
    // both loops have to change together.
    std::vector<std::pair<Command, Command>> encoded;
    for (const RichSeg& segment : segments) {
      Command space, text;
      if (segment.LeadingSpace()) space = EncodePiece(u" ", segment, *options_);
      if (!segment.Text().empty()) text = EncodePiece(segment.Text(), segment, *options_);
      encoded.emplace_back(std::move(space), std::move(text));
    }
    double advance = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const RichSeg& segment = segments[i];
      const std::string name = ResourceName(segment);
      // A colour on the segment itself wins over the one passed for the line.
      const core::OfficeColor shown = segment.Fields().Color.value_or(color);
      if (segment.LeadingSpace()) {
        // The leading space is shown as a text object of its own, and the position then moves by
        // the advance stored in the segment.
        Draw(name, segment, shown, *encoded[i].first, x0 + advance, y);
        advance += segment.LeadingAdvance();
      }
      if (!segment.Text().empty()) {
        Draw(name, segment, shown, *encoded[i].second, x0 + advance, y);
        const auto& fields = segment.Fields();
        // Measured with the same font, effective size and features that Draw uses, so the next
        // piece starts where this one ends. With a text of width 30 followed by a space of 3, the
        // second text starts at x0 + 33.
        advance += EstimateSimpleTextWidthForOptions(
            segment.Text(), fields.Font, fields.NamedFont ? &*fields.NamedFont : nullptr,
            EffectiveRichFontSize(fields.Baseline, fields.FontSize), options_.get(), fields.FeatureSettings);
      }
    }
  }

 private:
  // Yields the name for the Font operator and registers it together with its object number. The
  // callback runs for each segment, even if the name is listed already; the number it returns is
  // then dropped in favour of the first.
  std::string ResourceName(const RichSeg& segment) {
    const auto& fields = segment.Fields();
    std::string name;
    std::int32_t id = 0;
    if (fields.NamedFont) {
      name = fields.NamedFont->ResourceName();
      id = fonts_.Named(*fields.NamedFont);
    } else {
      // Helvetica has a fixed name here; the names of the other standard fonts also depend on the
      // options' default font.
      name = fields.Font == PdfStandardFont::Helvetica
                 ? "Helv"
                 : GetStandardFontResourceName(fields.Font, ChooseNormal(options_->DefaultFont()));
      id = fonts_.Standard(fields.Font);
    }
    RegisterAppearanceFontResource(resources_, name, id);
    return name;
  }

  void Draw(const std::string& name, const RichSeg& segment, const core::OfficeColor& color,
            const core::fonts::PdfTextShowCommand& command, double x, double y) {
    const auto& fields = segment.Fields();
    // Faces without a bold or oblique cut of their own are imitated when drawing; a named font and
    // a standard font are looked up separately.
    const bool bold = fields.NamedFont ? options_->NeedsSyntheticBold(*fields.NamedFont)
                                       : options_->NeedsSyntheticBold(fields.Font);
    const bool oblique = fields.NamedFont ? options_->NeedsSyntheticOblique(*fields.NamedFont)
                                          : options_->NeedsSyntheticOblique(fields.Font);
    // Superscript and subscript pieces are drawn smaller and shifted; the
    // shift is taken back before the text object ends, so a piece after
    // them sits on the baseline again.
    const double size = EffectiveRichFontSize(fields.Baseline, fields.FontSize);
    const double rise = TextRiseForBaseline(fields.Baseline, fields.FontSize);
    const bool shifted = std::abs(rise) > 0.0001;
    ContentStreamBuilder builder(content_);
    builder.BeginText().Font(name, size, oblique, false, bold);
    if (shifted) builder.TextRise(rise);
    builder.FillColor(color);
    // The matrix places the piece absolutely, so it does not depend on what was drawn before. A
    // third entry of 1/3 slants the text: a point 9 units above the baseline moves 3 to the right.
    builder.TextMatrixApplied(1, 0, oblique ? 1.0 / 3 : 0, 1, x, y);
    builder.ShowText(command, size, shifted ? rise : 0);
    if (shifted) builder.TextRise(0);
    builder.EndText();
  }

  std::string& content_;
  AppearanceFontResources& resources_;
  const AppearanceFontCallbacks& fonts_;
  const PdfCreateOptionsPtr& options_;
};

void AppendLine(SegmentWriter& writer, const std::vector<RichSeg>& segments,
                PdfFormFieldTextAlignment alignment, const PdfFormFieldStyle& style, double baseline,
                double textWidth) {
  // The line is measured as a whole before it is placed, because centred and right-aligned lines
  // need the full width of their segments.
  const double x =
      CalculateFormFieldAppearanceAlignedTextX(alignment, MeasureRichLineWidth(segments), textWidth);
  writer.Append(segments, style.TextColor, baseline, x);
}

void AppendMultiline(SegmentWriter& writer, const std::u16string& text, const PdfFormFieldStyle& style,
                     const PdfCreateOptionsPtr& options, PdfFormFieldTextAlignment alignment, double fontSize,
                     double textWidth, double height) {
  const double lineHeight = std::max(fontSize * 1.2, fontSize);
  // The first baseline lies 1.15 font sizes below the top but never under 2, so even a very low
  // field shows its first line.
  double baseline = std::max(2.0, height - fontSize * 1.15);
  for (const RichLine& line : WrapAppearanceText(text, style, options, lineHeight, fontSize, textWidth)) {
    // Lines that would sink below 2 points are left out. At height 50 and size 10 the baselines
    // are 38.5, 26.5, 14.5 and 2.5, and a fifth line would fall at -9.5.
    if (baseline < 2) break;
    AppendLine(writer, line.Segments, alignment, style, baseline, textWidth);
    baseline -= lineHeight;
  }
}

// Gives each character a cell of equal width across the full field, without the 3-point margins of
// other text. The style must have a maximum length, which the caller checks before coming here.
void AppendComb(SegmentWriter& writer, const std::u16string& text, const PdfFormFieldStyle& style,
                const PdfCreateOptionsPtr& options, double fontSize, double height, double width) {
  const std::int32_t cells = *style.MaxLength();
  const double cellWidth = width / cells;
  const double baseline = std::max(2.0, height * 0.5 - fontSize * 0.4);
  std::size_t at = 0;
  // Characters beyond the last cell are not drawn, and cells after the end of the text stay empty.
  for (std::int32_t i = 0; i < cells && at < text.size(); ++i) {
    // A surrogate pair shares one cell and is cut out whole, since half a pair could not be
    // encoded; an unpaired surrogate counts as one unit.
    const bool pair = text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size() &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    const std::size_t length = pair ? 2 : 1;
    const std::vector<RichSeg> segments =
        BuildFormAppearanceSegments(text.substr(at, length), style, options, fontSize);
    at += length;
    const double glyphWidth = MeasureRichLineWidth(segments);
    // Centres the glyph in its cell; one wider than the cell starts at the cell's left edge. With
    // 5 cells across 100 points, a glyph 6 wide in the third cell starts at 7 + 40 = 47.
    writer.Append(segments, style.TextColor, baseline,
                  std::max(0.0, (cellWidth - glyphWidth) / 2) + i * cellWidth);
  }
}

}  // namespace

// Adds to the given content and resource list without clearing either and without a q and Q pair,
// so several calls can build up one stream.
void AppendFormAppearanceSegments(std::string& content, const std::vector<RichSeg>& segments,
                                  AppearanceFontResources& resources, const AppearanceFontCallbacks& fonts,
                                  const PdfCreateOptionsPtr& options, const core::OfficeColor& color,
                                  double baseline, double startX) {
  SegmentWriter writer(content, resources, fonts, options);
  writer.Append(segments, color, baseline, startX);
}

std::vector<RichSeg> BuildFormAppearanceSegments(const std::u16string& text, const PdfFormFieldStyle& style,
                                                 const PdfCreateOptionsPtr& options, double fontSize) {
  std::vector<RichLine> lines =
      WrapAppearanceText(text, style, options, std::max(1.2 * fontSize, fontSize), fontSize, kNeverWraps);
  // Only the first line is returned: single-line fields, comb cells and list rows have room for
  // one, and anything the breaker put on later lines is not shown.
  if (lines.empty()) return {};
  return std::move(lines.front().Segments);
}

std::string BuildFormFieldTextAppearanceContent(const std::u16string& value, const PdfFormFieldStyle* style,
                                                AppearanceFontResources& resources,
                                                const AppearanceFontCallbacks& fonts,
                                                const PdfCreateOptionsPtr& options, double fontSize,
                                                double height, double width) {
  // The arguments are checked before the resource list is cleared, so a rejected call leaves the
  // caller's list as it was.
  RequirePositive(width, "width");
  RequirePositive(height, "height");
  RequirePositive(fontSize, "fontSize");
  PdfArgument::NotNull(options, "formOptions");
  const PdfFormFieldStyle defaultStyle;
  const PdfFormFieldStyle& s = style ? *style : defaultStyle;
  // Passwords are masked before any measuring or wrapping, so the real characters reach neither
  // the content stream nor an error message.
  const std::u16string shown = PdfAcroFormDictionaryBuilder::GetTextFieldAppearanceDisplayValue(value, &s);
  const PdfFormFieldTextAlignment alignment = ResolveFormFieldTextAppearanceAlignment(s, *options);
  resources.clear();

  std::string content = "q\n";
  // Leaves 3 points on each side, the margin that the alignment code adds back to its x.
  const double textWidth = std::max(0.0, width - 6);
  content.append(PdfAcroFormDictionaryBuilder::BuildFormFieldBackgroundAppearanceContent(&s, width, height));
  content.append(PdfAcroFormDictionaryBuilder::BuildRectangularBorderAppearanceContent(&s, width, height));
  SegmentWriter writer(content, resources, fonts, options);
  // Multiline takes precedence over comb, and comb without a maximum length falls back to a plain
  // single line because there is no cell count to divide by.
  if (s.IsMultiline) {
    AppendMultiline(writer, shown, s, options, alignment, fontSize, textWidth, height);
  } else if (s.IsComb && s.MaxLength()) {
    AppendComb(writer, shown, s, options, fontSize, height, width);
  } else {
    // Sets the line roughly in the vertical middle: height 20 and size 10 give 10 - 4 = 6, while
    // height 5 would give -1.5 and is raised to 2.
    const double baseline = std::max(2.0, height * 0.5 - fontSize * 0.4);
    // With no room between the margins the text is replaced by an empty one, so the frame is still
    // drawn.
    const std::u16string text = textWidth <= 0.001 ? std::u16string() : shown;
    AppendLine(writer, BuildFormAppearanceSegments(text, s, options, fontSize), alignment, s, baseline,
               textWidth);
  }
  // Painted after the text, so the arrow stays visible where a long value reaches it.
  content.append(PdfAcroFormDictionaryBuilder::BuildDropDownArrowAppearanceContent(&s, width, height));
  content.append("Q\n");
  return content;
}

// Height comes before width here, while the graphics builders take width first; both are doubles,
// so the compiler does not notice a swap.
ChoiceAppearance BuildChoiceFieldAppearanceContent(const FormFieldAnnotation& field,
                                                   const PdfCreateOptionsPtr& options,
                                                   const AppearanceFontCallbacks& fonts, double height,
                                                   double width) {
  ChoiceAppearance result;
  result.Options = ResolveChoiceOptionPairs(field);
  // Unlike the builders that accept a null style, this one needs the field to carry a style.
  const PdfFormFieldStyle& style = *field.Style;
  if (field.IsComboBox) {
    result.Values = field.Values;
    PdfFormFieldStyle combo = style;
    // The arrow depends on a visible border here, whatever the field's own setting says. The
    // change is made on a copy, so the field's style stays untouched.
    combo.ShowDropDownArrow = combo.BorderColor && combo.BorderWidth().Emu() > 0;
    result.Content =
        BuildFormFieldTextAppearanceContent(ResolveChoiceAppearanceValue(field), &combo, result.Resources,
                                            fonts, options, field.FontSize, height, width);
    return result;
  }
  result.SelectedIndices = ResolveChoiceSelectedIndices(field, result.Options);
  result.Values = field.Values;
  // Must come before the top row is settled, which expects ascending indices. The values move
  // along with their indices so that the pairs stay matched.
  SortChoiceSelections(result.SelectedIndices, result.Values);
  const auto optionCount = static_cast<std::int32_t>(result.Options.size());
  result.TopIndex = ResolveListBoxTopIndex(optionCount, result.SelectedIndices, field.FontSize, height);
  // Captures by reference and is used only during the builder call below. The index needs no check
  // of its own, because the visible range stays within the options.
  const auto line = [&](std::string& content, const PdfFormFieldStyle& row, double baseline,
                        std::int32_t index) {
    // Made anew for each row because the content string arrives as an argument; the fonts of the
    // rows still collect in one shared list.
    SegmentWriter rowWriter(content, result.Resources, fonts, options);
    // Rows start at the left margin of 3; the style's text alignment is not applied to them. The
    // colour comes from the row's style, which is white on a selected row.
    rowWriter.Append(BuildFormAppearanceSegments(result.Options[static_cast<std::size_t>(index)].DisplayText,
                                                 row, options, field.FontSize),
                     row.TextColor, baseline, 3);
  };
  // Runs the callback while it builds, so the resource list is complete only once this call has
  // returned.
  result.Content = PdfAcroFormDictionaryBuilder::BuildChoiceListAppearanceContent(
      optionCount, *result.TopIndex, line, &style, field.FontSize, result.SelectedIndices, width, height);
  return result;
}

}  // namespace marlune::pdf::PdfWriter
