#include "convert/drawings/vml/NativeVmlText.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "convert/NativeColor.h"
#include "convert/NativeTextRunFont.h"
#include "convert/drawings/NativeVmlSwitch.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfTextRun.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
using core::OfficeLength;
using core::text::EqualsIgnoringAsciiCase;

constexpr double kDefaultFontSize = 11;
constexpr double kLineHeightFactor = 1.2;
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
bool IsOn(pugi::xml_node element) {
  if (!element) return false;
  const auto value = WordValue(element);
  return !value || *value == "1" || EqualsIgnoringAsciiCase(*value, "true");
}

bool IsUnderlined(pugi::xml_node underline) {
  if (!underline) return false;
  const auto value = WordValue(underline);
  return !value || !(EqualsIgnoringAsciiCase(*value, "none") || *value == "0" ||
                     EqualsIgnoringAsciiCase(*value, "false"));
}

std::optional<double> RunFontSize(pugi::xml_node properties) {
  const auto value = WordValue(WordChild(properties, "sz"));
  const std::optional<double> halfPoints = value ? ParseNativeVmlDouble(*value) : std::nullopt;
  if (!halfPoints || !(*halfPoints > 0)) return std::nullopt;
  return *halfPoints / 2;
}

std::optional<pdf::PdfStandardFont> RunFont(pugi::xml_node properties) {
  const pugi::xml_node fonts = WordChild(properties, "rFonts");
  for (const char* name : {"ascii", "hAnsi", "eastAsia", "cs"}) {
    const auto family = WordValue(fonts, name);
    if (!family) continue;
    if (auto font = TryResolveNativeMappedFont(*family, nullptr)) return font;
  }
  return std::nullopt;
}

pdf::PdfTextRunPtr CreateRun(std::u16string text, pugi::xml_node properties) {
  pdf::PdfTextRunParameters parameters;
  parameters.text = std::move(text);
  parameters.bold = IsOn(WordChild(properties, "b"));
  parameters.italic = IsOn(WordChild(properties, "i"));
  parameters.strike = IsOn(WordChild(properties, "strike"));
  parameters.underline = IsUnderlined(WordChild(properties, "u"));
  parameters.color = ParseNativeColor(WordValue(WordChild(properties, "color")));
  if (const auto size = RunFontSize(properties)) parameters.fontSize = OfficeLength::FromPoints(*size);
  parameters.standardFont = RunFont(properties);
  return pdf::PdfTextRun::Create(parameters);
}

void AddText(pdf::PdfRunList& runs, pugi::xml_node text, pugi::xml_node properties) {
  std::u16string visible = word::WordParagraph::ReadVisibleText(text);
  if (!visible.empty()) runs.push_back(CreateRun(std::move(visible), properties));
}

void AddRun(pdf::PdfRunList& runs, pugi::xml_node run) {
  const pugi::xml_node properties = WordChild(run, "rPr");
  for (pugi::xml_node child : ox::ElementChildren(run)) {
    if (IsWord(child, "t")) {
      AddText(runs, child, properties);
    } else if (IsWord(child, "br")) {
      runs.push_back(CreateRun(u"\n", properties));
    } else if (IsWord(child, "tab")) {
      runs.push_back(pdf::PdfTextRun::Tab(pdf::PdfTabLeaderStyle::None, pdf::PdfTabAlignment::Left));
    } else if (!IsWord(child, "rPr")) {
      ox::WalkDescendants(child, [&](pugi::xml_node node) {
        if (IsWord(node, "t")) AddText(runs, node, properties);
        return true;
      });
    }
  }
}

bool IsLineBreak(const pdf::PdfTextRunPtr& run) {
  return run->Text() == u"\n";
}

void AddTextPathRuns(pdf::PdfRunList& runs, pugi::xml_node shape) {
  ox::WalkDescendants(shape, [&](pugi::xml_node path) {
    if (!IsVml(path, "textpath")) return true;
    const auto on = GetNativeOpenXmlAttribute(path, "on");
    const auto text = GetNativeOpenXmlAttribute(path, "string");
    if ((on && !IsNativeVmlSwitchEnabled(*on)) || !text || core::text::TrimAsciiWhiteSpace(*text).empty())
      return true;
    if (!runs.empty() && !IsLineBreak(runs.back())) runs.push_back(pdf::PdfTextRun::LineBreak());
    const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(path, "style"));
    pdf::PdfTextRunParameters parameters;
    parameters.text = core::text::Utf8ToUtf16(*text);
    if (const auto size = FindNativeVmlStyleValue(style, "font-size")) {
      const std::optional<double> points = ResolveNativeVmlLength(*size, 1, 1);
      if (points && *points > 0 && *points <= kMaxTextPathFontSize)
        parameters.fontSize = OfficeLength::FromPoints(*points);
    }
    if (const auto family = FindNativeVmlStyleValue(style, "font-family")) {
      pdf::PdfStandardFont face{};
      const std::u16string name = core::text::Utf8ToUtf16(core::text::TrimAsciiWhiteSpace(*family));
      if (pdf::PdfStandardFontMapper::TryMapFontFamily(name, false, false, face))
        parameters.standardFont = face;
    }
    runs.push_back(pdf::PdfTextRun::Create(parameters));
    return true;
  });
}

pdf::PdfAlign TextAlign(pugi::xml_node shape) {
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

pdf::PdfVerticalAlign VerticalAlign(pugi::xml_node shape) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(shape, "style"));
  const std::string_view anchor = FindNativeVmlStyleValue(style, "v-text-anchor").value_or("");
  if (EqualsIgnoringAsciiCase(anchor, "middle")) return pdf::PdfVerticalAlign::Middle;
  if (EqualsIgnoringAsciiCase(anchor, "bottom")) return pdf::PdfVerticalAlign::Bottom;
  return pdf::PdfVerticalAlign::Top;
}

double LargestFontSize(const pdf::PdfRunList& runs) {
  double largest = 0;
  for (const pdf::PdfTextRunPtr& run : runs) {
    const bool blank = std::all_of(run->Text().begin(), run->Text().end(), [](char16_t c) {
      return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    });
    if (run->FontSize() && !blank) largest = std::max(largest, run->FontSize()->ToPoints());
  }
  return largest > 0 ? largest : kDefaultFontSize;
}

std::optional<OfficeLength> InsetPart(std::string_view text) {
  return OfficeLength::FromPoints(
      ResolveNativeVmlLength(core::text::TrimAsciiWhiteSpace(text), 0, 0).value_or(0));
}

void ApplyInset(pdf::PdfCanvasTextBoxStyle& style, pugi::xml_node shape) {
  pugi::xml_node textBox;
  ox::WalkDescendantsUntil(shape, [&](pugi::xml_node node) {
    if (!IsVml(node, "textbox")) return ox::WalkStep::Descend;
    textBox = node;
    return ox::WalkStep::Stop;
  });
  const std::optional<std::string_view> inset = GetNativeOpenXmlAttribute(textBox, "inset");
  if (!inset || core::text::TrimAsciiWhiteSpace(*inset).empty()) {
    style.SetPaddingX(OfficeLength());
    style.SetPaddingY(OfficeLength());
    return;
  }
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = inset->find(',', start);
    parts.push_back(inset->substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 2) return;
  style.SetPaddingLeft(InsetPart(parts[0]));
  style.SetPaddingTop(InsetPart(parts[1]));
  const auto side = [&](std::size_t index) -> std::optional<OfficeLength> {
    if (parts.size() <= index) return std::nullopt;
    const auto points = ResolveNativeVmlLength(core::text::TrimAsciiWhiteSpace(parts[index]), 0, 0);
    if (!points) return std::nullopt;
    return OfficeLength::FromPoints(*points);
  };
  if (const auto right = side(2)) style.SetPaddingRight(right);
  if (const auto bottom = side(3)) style.SetPaddingBottom(bottom);
}

}  // namespace

pdf::PdfRunList GetNativeVmlTextRuns(pugi::xml_node shape) {
  pdf::PdfRunList runs;
  bool first = true;
  ox::WalkDescendants(shape, [&](pugi::xml_node paragraph) {
    if (!IsWord(paragraph, "p")) return true;
    if (!first) runs.push_back(pdf::PdfTextRun::LineBreak());
    first = false;
    ox::WalkDescendants(paragraph, [&](pugi::xml_node run) {
      if (!IsWord(run, "r")) return !IsWord(run, "p");
      AddRun(runs, run);
      return false;
    });
    return false;
  });
  AddTextPathRuns(runs, shape);
  const auto lead = std::find_if_not(runs.begin(), runs.end(), IsLineBreak);
  runs.erase(runs.begin(), lead);
  while (!runs.empty() && IsLineBreak(runs.back())) runs.pop_back();
  return runs;
}

pdf::PdfCanvasTextBoxStylePtr CreateNativeVmlTextBoxStyle(pugi::xml_node shape, const pdf::PdfRunList& runs) {
  auto style = std::make_shared<pdf::PdfCanvasTextBoxStyle>();
  style->SetBorderColor(std::nullopt);
  style->SetBackgroundColor(std::nullopt);
  style->SetBorderWidth(OfficeLength());
  style->SetAlign(TextAlign(shape));
  style->SetVerticalAlign(VerticalAlign(shape));
  const double size = LargestFontSize(runs);
  style->SetFontSize(OfficeLength::FromPoints(size));
  style->SetLineHeight(OfficeLength::FromPoints(size * kLineHeightFactor));
  ApplyInset(*style, shape);
  return style;
}

}  // namespace marlune::convert
