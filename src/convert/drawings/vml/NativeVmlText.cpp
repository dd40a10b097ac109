/*
 * Turns the text held in a VML shape into PDF text runs and builds the text box style that goes
 * with them. GetNativeVmlTextRuns walks the paragraphs and their runs, resolves each run's style,
 * fills in document properties and splits the text by letter case, then appends the text path
 * strings and trims the outer line breaks. CreateNativeVmlTextBoxStyle needs that finished list,
 * because font size and line height come from it, while alignment and padding are read from the
 * shape.
 */
#include "convert/drawings/vml/NativeVmlText.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "convert/NativeColor.h"
#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/drawings/NativeVmlSwitch.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/runs/NativeCasedTextSegments.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
using core::OfficeLength;
using core::text::EqualsIgnoringAsciiCase;

// In points, for a box where no run with visible text has a size; with the factor below it gives a
// line height of 13.2.
constexpr double kDefaultFontSize = 11;
constexpr double kLineHeightFactor = 1.2;
// In points. A larger text path size is dropped rather than clamped, which leaves the size unset.
constexpr double kMaxTextPathFontSize = 400;

bool IsVml(pugi::xml_node node, std::string_view name) {
  return ox::NamespaceOf(node) == ox::Ns::V && ox::LocalName(node) == name;
}

bool IsWord(pugi::xml_node node, std::string_view name) {
  return ox::NamespaceOf(node) == ox::Ns::W && ox::LocalName(node) == name;
}

pugi::xml_node WordChild(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : ox::ElementChildren(parent)) {
    if (IsWord(child, name)) return child;
  }
  return {};
}

// Takes the first attribute with this local name under whatever prefix, so "w:val" is found and an
// unprefixed "val" is not. A null element has no attributes and gives nullopt, which lets callers
// chain this onto WordChild without a check.
std::optional<std::string_view> WordValue(pugi::xml_node element, std::string_view name = "val") {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view qualified = attribute.name();
    const std::size_t colon = qualified.find(':');
    if (colon != std::string_view::npos && qualified.substr(colon + 1) == name) return attribute.value();
  }
  return std::nullopt;
}

// Present without a value, or with "1" or "true"; every other value is
// off, as the text box reader has always taken them.
bool HasNativeOnOff(pugi::xml_node element) {
  // WordValue gives nullopt both for a missing element and for one without a value, so the two are
  // told apart here: missing is off, bare is on.
  if (!element) return false;
  const auto value = WordValue(element);
  return !value || *value == "1" || EqualsIgnoringAsciiCase(*value, "true");
}

// The reverse of the on/off rule: a value counts as underlined unless it is "none", "0" or
// "false", so "single" and "double" both give true.
bool HasNativeVmlUnderline(pugi::xml_node underline) {
  if (!underline) return false;
  const auto value = WordValue(underline);
  return !value || !(EqualsIgnoringAsciiCase(*value, "none") || *value == "0" ||
                     EqualsIgnoringAsciiCase(*value, "false"));
}

std::optional<double> GetNativeVmlRunFontSize(pugi::xml_node properties) {
  const auto value = WordValue(WordChild(properties, "sz"));
  const std::optional<double> halfPoints = value ? ParseNativeVmlDouble(*value) : std::nullopt;
  // The negated comparison also turns away NaN, which a plain "<= 0" test would let through.
  if (!halfPoints || !(*halfPoints > 0)) return std::nullopt;
  // w:sz counts half points: "24" becomes 12 points.
  return *halfPoints / 2;
}

std::optional<pdf::PdfStandardFont> GetNativeVmlRunFont(pugi::xml_node properties,
                                                        const NativeFontMap* fontMap) {
  const pugi::xml_node fonts = WordChild(properties, "rFonts");
  // A family that does not resolve is passed over, so a later attribute can still supply the face;
  // when several resolve, this order decides.
  for (const char* name : {"ascii", "hAnsi", "eastAsia", "cs"}) {
    const auto family = WordValue(fonts, name);
    if (!family) continue;
    if (auto font = TryResolveNativeMappedFont(*family, fontMap)) return font;
  }
  return std::nullopt;
}

// What the runs of one w:r are made from.
struct RunSource {
  // The references are borrowed. The style is a local of the walk in GetNativeVmlTextRuns, so a
  // RunSource must not be kept beyond the AddRun call it is made for.
  word::WordDocument& Document;
  pugi::xml_node Run;
  pugi::xml_node Properties;
  const NativeResolvedTextStyle& Style;
  const NativeFontMap* FontMap;
};

// Emphasis, colour and face come from the run's own properties; the size
// from its styles (a small-capital piece at its smaller size), else its own
// w:sz; the styles' character spacing and scaling are applied last.
pdf::PdfTextRunPtr CreateNativeVmlTextRun(std::u16string text, const RunSource& source,
                                          std::optional<double> smallCapsSize = std::nullopt) {
  pdf::PdfTextRunParameters parameters;
  parameters.text = std::move(text);
  parameters.bold = HasNativeOnOff(WordChild(source.Properties, "b"));
  parameters.italic = HasNativeOnOff(WordChild(source.Properties, "i"));
  parameters.strike = HasNativeOnOff(WordChild(source.Properties, "strike"));
  parameters.underline = HasNativeVmlUnderline(WordChild(source.Properties, "u"));
  parameters.color = ParseNativeColor(WordValue(WordChild(source.Properties, "color")));
  const std::optional<double> size = smallCapsSize           ? smallCapsSize
                                     : source.Style.FontSize ? source.Style.FontSize
                                                             : GetNativeVmlRunFontSize(source.Properties);
  if (size) parameters.fontSize = OfficeLength::FromPoints(*size);
  parameters.standardFont = GetNativeVmlRunFont(source.Properties, source.FontMap);
  return source.Style.TextSpacing.ApplyTo(pdf::PdfTextRun::Create(parameters),
                                          source.Style.EffectiveFontSize);
}

bool IsBlockContainer(pugi::xml_node node) {
  for (std::string_view name :
       {"body", "txbxContent", "tc", "hdr", "ftr", "footnote", "endnote", "comment"}) {
    if (IsWord(node, name)) return true;
  }
  return false;
}

// A content control inside a paragraph, as opposed to one around
// paragraphs.
bool IsRunLevel(pugi::xml_node sdt) {
  // The nearest paragraph or container decides. A text box's content can itself sit inside an
  // outer w:p, so without the container test a control around paragraphs in the box would pass for
  // one inside a paragraph.
  for (pugi::xml_node node = sdt.parent(); node; node = node.parent()) {
    if (IsWord(node, "p")) return true;
    if (IsBlockContainer(node)) return false;
  }
  return false;
}

// The properties of the nearest content control around the text inside
// its paragraph that has them, else of the nearest one around paragraphs.
pugi::xml_node GetNativeVmlRunSdtProperties(pugi::xml_node text) {
  pugi::xml_node block;
  // Climbs outwards from the text. A run-level control wins as soon as it has sdtPr, and one
  // without is skipped; a block-level control is only remembered, for use when the climb finds no
  // run-level one.
  for (pugi::xml_node node = text.parent(); node; node = node.parent()) {
    if (!IsWord(node, "sdt")) continue;
    const pugi::xml_node properties = WordChild(node, "sdtPr");
    if (IsRunLevel(node)) {
      if (properties) return properties;
    } else if (!block) {
      // Only the innermost is kept, so if it has no sdtPr the result is null, even when a control
      // further out has one.
      block = node;
    }
  }
  return WordChild(block, "sdtPr");
}

// "[Company name]" and the like: a bracketed text of more than two
// characters.
bool IsNativeVmlPlaceholderText(std::u16string_view text) {
  const std::u16string_view trimmed = core::text::Trim(text);
  return trimmed.size() > 2 && trimmed.front() == u'[' && trimmed.back() == u']';
}

// The bound value in place of the stored text, with the stored text's
// white space around it.
std::u16string PreserveNativeVmlPlaceholderSpacing(std::u16string_view stored, std::u16string_view value) {
  // The no-break space counts as white space here. A stored " [Title] " with the value "Report"
  // gives " Report ", one space kept on each side.
  const std::size_t first = stored.find_first_not_of(u" \t\r\n\u00A0");
  // Stored text that is empty or all white space has nothing to replace, so the value follows it.
  // Without this return, last would be npos, last + 1 would wrap to 0, and the white space would
  // be written twice.
  if (first == std::u16string_view::npos) return std::u16string(stored) + std::u16string(value);
  const std::size_t last = stored.find_last_not_of(u" \t\r\n\u00A0");
  return std::u16string(stored.substr(0, first)) + std::u16string(value) +
         std::u16string(stored.substr(last + 1));
}

// The stored text with the document's property placeholders filled in;
// inside a control bound to a document property, that property's value
// where the text is still what was stored or a placeholder.
std::u16string ResolveNativeVmlRunText(word::WordDocument& document, pugi::xml_node text) {
  const std::u16string stored = word::WordParagraph::ReadVisibleText(text);
  std::u16string resolved = ResolveNativeBuiltInPropertyPlaceholders(document, stored);
  const pugi::xml_node properties = GetNativeVmlRunSdtProperties(text);
  if (!properties) return resolved;
  const std::optional<std::u16string> bound = GetNativeBuiltInPropertyValue(document, properties);
  // A blank property does not wipe out the text the document stores.
  if (!bound || core::text::IsBlank(*bound)) return resolved;
  // If filling in the placeholders has changed the text and left no bracketed remainder, that
  // result stands and the bound value is not used.
  if (resolved == stored || IsNativeVmlPlaceholderText(resolved))
    return PreserveNativeVmlPlaceholderSpacing(stored, *bound);
  return resolved;
}

void AddNativeVmlTextRun(pdf::PdfRunList& runs, pugi::xml_node text, const RunSource& source) {
  std::u16string visible = ResolveNativeVmlRunText(source.Document, text);
  if (visible.empty()) return;
  const NativeLetterCase letterCase{source.Style.AllCaps, source.Style.SmallCaps,
                                    source.Style.EffectiveFontSize, source.Style.Language};
  // One w:t can become several runs. A small-capital piece brings its own size, which takes
  // precedence over the style's in CreateNativeVmlTextRun; the other pieces bring none.
  for (NativeCasedTextSegment& segment : GetNativeCasedTextSegments(std::move(visible), letterCase))
    runs.push_back(CreateNativeVmlTextRun(std::move(segment.Text), source, segment.SmallCapsFontSize));
}

// Children are handled in document order, so text, breaks and tabs come out in the sequence they
// were written.
void AddRun(pdf::PdfRunList& runs, const RunSource& source) {
  for (pugi::xml_node child : ox::ElementChildren(source.Run)) {
    if (IsWord(child, "t")) {
      AddNativeVmlTextRun(runs, child, source);
    } else if (IsWord(child, "br")) {
      runs.push_back(CreateNativeVmlTextRun(u"\n", source));
    } else if (IsWord(child, "tab")) {
      // A tab is not built from the run's properties; only the style's spacing and scaling are
      // applied to it.
      runs.push_back(source.Style.TextSpacing.ApplyTo(
          pdf::PdfTextRun::Tab(pdf::PdfTabLeaderStyle::None, pdf::PdfTabAlignment::Left),
          source.Style.EffectiveFontSize));
    } else if (!IsWord(child, "rPr")) {
      // Text deeper inside another child, such as a wrapper element, is still collected; w:rPr is
      // left out because it holds formatting.
      ox::WalkDescendants(child, [&](pugi::xml_node node) {
        if (IsWord(node, "t")) AddNativeVmlTextRun(runs, node, source);
        return true;
      });
    }
  }
}

// Goes by the text alone, so a break made from a w:br counts whatever formatting it carries.
bool IsLineBreak(const pdf::PdfTextRunPtr& run) {
  return run->Text() == u"\n";
}

void AddNativeVmlTextPathRuns(pdf::PdfRunList& runs, word::WordDocument& document, pugi::xml_node shape) {
  ox::WalkDescendants(shape, [&](pugi::xml_node path) {
    if (!IsVml(path, "textpath")) return true;
    const auto on = GetNativeOpenXmlAttribute(path, "on");
    const auto text = GetNativeOpenXmlAttribute(path, "string");
    // A missing "on" counts as on. A path that is switched off, or whose string is missing or
    // blank, adds neither text nor a line break.
    if ((on && !IsNativeVmlSwitchEnabled(*on)) || !text || core::text::TrimAsciiWhiteSpace(*text).empty())
      return true;
    // Puts the string on a line of its own, without doubling a break that is already there or
    // opening the list with one.
    if (!runs.empty() && !IsLineBreak(runs.back())) runs.push_back(pdf::PdfTextRun::LineBreak());
    const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(path, "style"));
    pdf::PdfTextRunParameters parameters;
    parameters.text = ResolveNativeBuiltInPropertyPlaceholders(document, core::text::Utf8ToUtf16(*text));
    if (const auto size = FindNativeVmlStyleValue(style, "font-size")) {
      const std::optional<double> points = ResolveNativeVmlLength(*size, 1, 1);
      if (points && *points > 0 && *points <= kMaxTextPathFontSize)
        parameters.fontSize = OfficeLength::FromPoints(*points);
    }
    if (const auto family = FindNativeVmlStyleValue(style, "font-family")) {
      pdf::PdfStandardFont face{};
      const std::u16string name = core::text::Utf8ToUtf16(core::text::TrimAsciiWhiteSpace(*family));
      // A family the mapper does not know leaves the face unset rather than failing.
      if (pdf::PdfStandardFontMapper::TryMapFontFamily(name, false, false, face))
        parameters.standardFont = face;
    }
    runs.push_back(pdf::PdfTextRun::Create(parameters));
    return true;
  });
}

// The first w:jc in document order sets the alignment of the whole box. The search stops there
// even for other values, so a first "both" gives left although a later paragraph is centred.
pdf::PdfAlign GetNativeVmlTextAlign(pugi::xml_node shape) {
  pdf::PdfAlign align = pdf::PdfAlign::Left;
  ox::WalkDescendantsUntil(shape, [&](pugi::xml_node node) {
    if (!IsWord(node, "jc")) return ox::WalkStep::Descend;
    const std::string_view value = WordValue(node).value_or("");
    if (value == "center") align = pdf::PdfAlign::Center;
    if (value == "right") align = pdf::PdfAlign::Right;
    return ox::WalkStep::Stop;
  });
  return align;
}

// Only the plain words "middle" and "bottom" move the text; a missing anchor or another value
// gives top.
pdf::PdfVerticalAlign GetNativeVmlVerticalAlign(pugi::xml_node shape) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(shape, "style"));
  const std::string_view anchor = FindNativeVmlStyleValue(style, "v-text-anchor").value_or("");
  if (EqualsIgnoringAsciiCase(anchor, "middle")) return pdf::PdfVerticalAlign::Middle;
  if (EqualsIgnoringAsciiCase(anchor, "bottom")) return pdf::PdfVerticalAlign::Bottom;
  return pdf::PdfVerticalAlign::Top;
}

// The largest size among runs with visible text, so that a big size on mere spaces or breaks does
// not stretch the lines. Runs of 9 and 14 points give 14.
double GetNativeVmlDefaultFontSize(const pdf::PdfRunList& runs) {
  double largest = 0;
  for (const pdf::PdfTextRunPtr& run : runs) {
    const bool blank = std::all_of(run->Text().begin(), run->Text().end(), [](char16_t c) {
      return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    });
    if (run->FontSize() && !blank) largest = std::max(largest, run->FontSize()->ToPoints());
  }
  return largest > 0 ? largest : kDefaultFontSize;
}

// A negative side is read as none rather than refused.
std::optional<OfficeLength> InsetPart(std::string_view text) {
  // An unreadable side also becomes zero here, whereas an unreadable right or bottom side leaves
  // the style's padding as it is.
  return OfficeLength::FromPoints(
      std::max(0.0, ResolveNativeVmlLength(core::text::TrimAsciiWhiteSpace(text), 0, 0).value_or(0)));
}

// The inset is the shape's own text box's: one of a shape nested in it, or
// under another of its elements, is not.
void ApplyNativeVmlTextBoxInset(pdf::PdfCanvasTextBoxStyle& style, pugi::xml_node shape) {
  pugi::xml_node textBox;
  for (pugi::xml_node child : ox::ElementChildren(shape)) {
    if (!IsVml(child, "textbox")) continue;
    textBox = child;
    break;
  }
  const std::optional<std::string_view> inset = GetNativeOpenXmlAttribute(textBox, "inset");
  if (!inset || core::text::TrimAsciiWhiteSpace(*inset).empty()) {
    style.SetPaddingX(OfficeLength());
    style.SetPaddingY(OfficeLength());
    return;
  }
  std::vector<std::string_view> parts;
  // Empty parts are kept so that positions hold: "1,,3" gives three parts, the middle one empty.
  // For the last part comma is npos, and substr cuts the oversized length at the end of the text.
  for (std::size_t start = 0;;) {
    const std::size_t comma = inset->find(',', start);
    parts.push_back(inset->substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Left and top are set as a pair; a single value leaves all the padding the style came with.
  if (parts.size() < 2) return;
  style.SetPaddingLeft(InsetPart(parts[0]));
  style.SetPaddingTop(InsetPart(parts[1]));
  const auto side = [&](std::size_t index) -> std::optional<OfficeLength> {
    if (parts.size() <= index) return std::nullopt;
    const auto points = ResolveNativeVmlLength(core::text::TrimAsciiWhiteSpace(parts[index]), 0, 0);
    if (!points) return std::nullopt;
    return OfficeLength::FromPoints(std::max(0.0, *points));
  };
  // Three values set left, top and right and leave the bottom padding alone.
  if (const auto right = side(2)) style.SetPaddingRight(right);
  if (const auto bottom = side(3)) style.SetPaddingBottom(bottom);
}

}  // namespace

pdf::PdfRunList GetNativeVmlTextRuns(word::WordDocument& document, pugi::xml_node shape,
                                     const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  pdf::PdfRunList runs;
  bool first = true;
  ox::WalkDescendants(shape, [&](pugi::xml_node paragraph) {
    if (!IsWord(paragraph, "p")) return true;
    // The break stands before each paragraph but the first, so an empty paragraph between two
    // others still gives a blank line.
    if (!first) runs.push_back(pdf::PdfTextRun::LineBreak());
    first = false;
    const word::WordParagraph paragraphFacade(document, paragraph);
    ox::WalkDescendants(paragraph, [&](pugi::xml_node run) {
      // Wrappers such as hyperlinks and content controls are entered to reach their runs, but a
      // nested w:p is not.
      if (!IsWord(run, "r")) return !IsWord(run, "p");
      const NativeResolvedTextStyle style = ResolveNativeTextRunStyle(
          word::WordParagraph::ForRun(document, paragraph, run), &paragraphFacade, defaults, fontMap);
      AddRun(runs, RunSource{document, run, WordChild(run, "rPr"), style, fontMap});
      // AddRun has already gone through the run's content, so entering it again could add nested
      // text twice.
      return false;
    });
    return false;
  });
  // Text path strings follow all paragraph text, wherever they stand in the shape. They are added
  // before the trimming, which then sees the complete list.
  AddNativeVmlTextPathRuns(runs, document, shape);
  // Only the outer breaks go: break, "A", break, break, "B", break becomes "A", break, break, "B".
  // If the list holds nothing but breaks, it ends up empty.
  const auto lead = std::find_if_not(runs.begin(), runs.end(), IsLineBreak);
  runs.erase(runs.begin(), lead);
  while (!runs.empty() && IsLineBreak(runs.back())) runs.pop_back();
  return runs;
}

// The box gets no border or background of its own. Pass the runs that will be drawn in it, since a
// different list would give the wrong size and line height.
pdf::PdfCanvasTextBoxStylePtr CreateNativeVmlTextBoxStyle(pugi::xml_node shape, const pdf::PdfRunList& runs) {
  auto style = std::make_shared<pdf::PdfCanvasTextBoxStyle>();
  style->SetBorderColor(std::nullopt);
  style->SetBackgroundColor(std::nullopt);
  style->SetBorderWidth(OfficeLength());
  style->SetAlign(GetNativeVmlTextAlign(shape));
  style->SetVerticalAlign(GetNativeVmlVerticalAlign(shape));
  const double size = GetNativeVmlDefaultFontSize(runs);
  style->SetFontSize(OfficeLength::FromPoints(size));
  // Follows the largest visible size, so runs of 10 and 20 points give lines of 24 points
  // throughout the box.
  style->SetLineHeight(OfficeLength::FromPoints(size * kLineHeightFactor));
  ApplyNativeVmlTextBoxInset(*style, shape);
  return style;
}

}  // namespace marlune::convert
