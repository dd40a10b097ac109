#include "word/drawings/WordDrawingLayout.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <tuple>

#include "core/ooxml/Elements.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/ParseInteger.h"
#include "word/drawings/WordDrawingNames.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace dn = drawing_names;

constexpr double kEmuPerPoint = 12700;

// The extent's two sides, or none unless both are integers.
std::optional<std::pair<std::int64_t, std::int64_t>> ReadExtent(pugi::xml_node placement) {
  const pugi::xml_node extent = ox::FirstChild(placement, dn::wp::extent);
  const auto cx = ox::ReadLenientInteger(extent, {"cx"});
  const auto cy = ox::ReadLenientInteger(extent, {"cy"});
  if (!cx || !cy) return std::nullopt;
  return std::pair{*cx, *cy};
}

std::string DocumentName(pugi::xml_node placement) {
  return std::string(ox::Attribute(ox::FirstChild(placement, dn::wp::docPr), {"name"}).value_or(""));
}

// An xsd:boolean flag; anything else keeps the fallback.
bool ReadFlag(pugi::xml_node element, const char* name, bool fallback) {
  const auto text = ox::Attribute(element, {name});
  if (!text) return fallback;
  if (*text == "1" || *text == "true") return true;
  if (*text == "0" || *text == "false") return false;
  return fallback;
}

std::optional<std::string> ReferenceFrame(pugi::xml_node position) {
  const auto text = ox::Attribute(position, {"relativeFrom"});
  if (!text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); }))
    return std::nullopt;
  return std::string(*text);
}

std::optional<std::string> Alignment(pugi::xml_node position) {
  const pugi::xml_node align = ox::FirstChild(position, dn::wp::align);
  if (!align) return std::nullopt;
  return ox::Text(align);
}

std::optional<std::int64_t> Offset(pugi::xml_node position) {
  const pugi::xml_node offset = ox::FirstChild(position, dn::wp::posOffset);
  if (!offset) return std::nullopt;
  return core::text::ParseInt64(ox::Text(offset));
}

WordDrawingWrapKind WrapKindOf(pugi::xml_node anchor) {
  constexpr std::pair<ox::QName, WordDrawingWrapKind> kinds[] = {
      {dn::wp::wrapNone, WordDrawingWrapKind::None},
      {dn::wp::wrapSquare, WordDrawingWrapKind::Square},
      {dn::wp::wrapTight, WordDrawingWrapKind::Tight},
      {dn::wp::wrapThrough, WordDrawingWrapKind::Through},
      {dn::wp::wrapTopAndBottom, WordDrawingWrapKind::TopAndBottom}};
  for (const auto& [name, kind] : kinds) {
    if (ox::FirstChild(anchor, name)) return kind;
  }
  return WordDrawingWrapKind::Unspecified;
}

std::uint32_t RelativeHeightOf(pugi::xml_node anchor) {
  const auto value = ox::ReadLenientInteger(anchor, {"relativeHeight"});
  if (!value || *value < 0 || *value > UINT32_MAX) return 0;
  return static_cast<std::uint32_t>(*value);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

}  // namespace

std::optional<double> WordDrawingLayoutInfo::HorizontalOffsetPoints() const {
  if (!HorizontalOffsetEmu) return std::nullopt;
  return static_cast<double>(*HorizontalOffsetEmu) / kEmuPerPoint;
}

std::optional<double> WordDrawingLayoutInfo::VerticalOffsetPoints() const {
  if (!VerticalOffsetEmu) return std::nullopt;
  return static_cast<double>(*VerticalOffsetEmu) / kEmuPerPoint;
}

bool WordDrawingLayoutReader::IsGroupDrawing(pugi::xml_node drawing) {
  bool group = false;
  ox::WalkDescendantsUntil(drawing, [&](pugi::xml_node node) {
    if (ox::Is(node, dn::a::graphicData) &&
        ContainsIgnoringCase(ox::Attribute(node, {"uri"}).value_or(""), "wordprocessingGroup"))
      group = true;
    return group ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return group;
}

std::optional<WordDrawingLayoutInfo> WordDrawingLayoutReader::TryRead(pugi::xml_node drawing) {
  if (!drawing) return std::nullopt;
  WordDrawingLayoutInfo info;
  if (const pugi::xml_node inlined = ox::FirstChild(drawing, dn::wp::inline_)) {
    const auto extent = ReadExtent(inlined);
    if (!extent) return std::nullopt;
    info.Name = DocumentName(inlined);
    std::tie(info.WidthEmu, info.HeightEmu) = *extent;
    info.IsGroup = IsGroupDrawing(drawing);
    return info;
  }
  const pugi::xml_node anchor = ox::FirstChild(drawing, dn::wp::anchor);
  const auto extent = ReadExtent(anchor);
  if (!extent) return std::nullopt;
  info.PlacementKind = WordDrawingPlacementKind::Anchor;
  info.Name = DocumentName(anchor);
  std::tie(info.WidthEmu, info.HeightEmu) = *extent;
  info.UsesSimplePosition = ReadFlag(anchor, "simplePos", false);
  if (info.UsesSimplePosition) {
    const pugi::xml_node simple = ox::FirstChild(anchor, dn::wp::simplePos);
    info.HorizontalRelativeFrom = "page";
    info.VerticalRelativeFrom = "page";
    info.HorizontalOffsetEmu = ox::ReadLenientMeasure(simple, {"x"}, ox::MeasureUnit::Emu, true);
    info.VerticalOffsetEmu = ox::ReadLenientMeasure(simple, {"y"}, ox::MeasureUnit::Emu, true);
  } else {
    const pugi::xml_node horizontal = ox::FirstChild(anchor, dn::wp::positionH);
    const pugi::xml_node vertical = ox::FirstChild(anchor, dn::wp::positionV);
    info.HorizontalRelativeFrom = ReferenceFrame(horizontal);
    info.VerticalRelativeFrom = ReferenceFrame(vertical);
    info.HorizontalAlignment = Alignment(horizontal);
    info.VerticalAlignment = Alignment(vertical);
    info.HorizontalOffsetEmu = Offset(horizontal);
    info.VerticalOffsetEmu = Offset(vertical);
  }
  info.WrapKind = WrapKindOf(anchor);
  info.BehindDocument = ReadFlag(anchor, "behindDoc", false);
  info.LayoutInCell = ReadFlag(anchor, "layoutInCell", true);
  info.AllowOverlap = ReadFlag(anchor, "allowOverlap", true);
  info.RelativeHeight = RelativeHeightOf(anchor);
  info.IsGroup = IsGroupDrawing(drawing);
  return info;
}

}  // namespace marlune::word
