/*
 * Turns the border elements of a paragraph into plain values and lays them over borders already
 * known, for instance from a style. Each side is read as a unit, with unusable attributes left
 * empty, and the merge then replaces whole sides.
 */
#include "convert/paragraphs/NativeParagraphBorders.h"

#include <limits>

#include "convert/NativeOnOff.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/ParseInteger.h"
#include "core/text/RecordText.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// The range is checked before the cast: 4294967296 gives no value instead of wrapping to 0, and so
// do negative or unreadable numbers.
std::optional<std::uint32_t> ReadUnsigned(pugi::xml_node element, ox::QName name) {
  const auto text = ox::Attribute(element, name);
  const auto value = text ? core::text::ParseInt64(*text) : std::nullopt;
  if (!value || *value < 0 || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// A missing attribute reads as false.
bool ReadFlag(pugi::xml_node element, ox::QName name) {
  return ParseNativeOnOff(ox::Attribute(element, name)) == true;
}

// A side that is present replaces the known one entirely. If the known top has size 8 and the new
// w:top gives only a style, the merged top has no size. An absent side keeps the known one.
void MergeSide(pugi::xml_node paragraphBorders, ox::QName name, NativeParagraphBorderSide& side) {
  if (auto read = ReadNativeParagraphBorderSide(ox::FirstChild(paragraphBorders, name)))
    side = std::move(*read);
}

}  // namespace

// No value stands for a colour that is missing, blank or "auto" in any case. Other text is copied
// as it is, without a check that it is a hex colour.
std::optional<std::string> NormalizeNativeBorderColor(std::optional<std::string_view> color) {
  if (!color || core::text::IsBlankUtf8(*color) || core::text::EqualsIgnoringAsciiCase(*color, "auto"))
    return std::nullopt;
  return std::string(*color);
}

std::optional<std::string> NormalizeNativeShadingFill(std::optional<std::string_view> fill) {
  return NormalizeNativeBorderColor(fill);
}

// No element gives no value, while an element without attributes gives a side with empty fields.
// MergeSide relies on the difference.
std::optional<NativeParagraphBorderSide> ReadNativeParagraphBorderSide(pugi::xml_node side) {
  if (!side) return std::nullopt;
  NativeParagraphBorderSide result;
  if (auto style = ox::Attribute(side, ox::names::w::val)) result.Style = std::string(*style);
  result.ColorHex = NormalizeNativeBorderColor(ox::Attribute(side, ox::names::w::color));
  result.Size = ReadUnsigned(side, ox::names::w::sz);
  result.Space = ReadUnsigned(side, ox::names::w::space);
  result.Shadow = ReadFlag(side, ox::QName{"w:shadow"});
  result.Frame = ReadFlag(side, ox::QName{"w:frame"});
  return result;
}

NativeParagraphBorders MergeNativeParagraphBorders(pugi::xml_node paragraphBorders,
                                                   const NativeParagraphBorders& borders) {
  NativeParagraphBorders result = borders;
  if (!paragraphBorders) return result;
  MergeSide(paragraphBorders, ox::names::w::top, result.Top);
  MergeSide(paragraphBorders, ox::names::w::right, result.Right);
  MergeSide(paragraphBorders, ox::names::w::bottom, result.Bottom);
  MergeSide(paragraphBorders, ox::names::w::left, result.Left);
  MergeSide(paragraphBorders, ox::QName{"w:between"}, result.Between);
  return result;
}

// IsEmpty is computed at the time of the call and printed beside the stored fields.
std::string NativeParagraphBorderSide::ToString() const {
  return core::text::RecordText("NativeParagraphBorderSide")
      .Add("Style", Style)
      .Add("ColorHex", ColorHex)
      .Add("Size", Size)
      .Add("Space", Space)
      .Add("Shadow", Shadow)
      .Add("Frame", Frame)
      .Add("IsEmpty", IsEmpty())
      .Finish();
}

std::string NativeParagraphBorders::ToString() const {
  return core::text::RecordText("NativeParagraphBorders")
      .Add("Top", Top.ToString())
      .Add("Right", Right.ToString())
      .Add("Bottom", Bottom.ToString())
      .Add("Left", Left.ToString())
      .Add("Between", Between.ToString())
      .Finish();
}

}  // namespace marlune::convert
