/*
 * Layers the line-based spacing values and switches of a paragraph, and reads the line grid pitch
 * of a section. A layer can be overlaid with XML or placed over another layer; both return a new
 * record and leave their inputs alone. Unset members mean "not stated here", which is what lets a
 * lower layer show through.
 */
#include "convert/spacing/NativeParagraphSpacing.h"

#include <limits>

#include "convert/NativeOnOff.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/ParseInteger.h"
#include "core/text/RecordText.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// Only an unset value is skipped. An explicit 0 or false is a value and does replace what is
// there.
template <typename T>
void Replace(std::optional<T>& member, const std::optional<T>& value) {
  if (value) member = value;
}

}  // namespace

std::optional<std::int32_t> NativeParagraphSpacing::ReadLineUnits(std::optional<std::string_view> attribute) {
  if (!attribute) return std::nullopt;
  // Parsing in 64 bits lets a value too large for the result be rejected before the cast: "240"
  // gives 240, while "-1" and "2147483648" give none.
  const auto value = core::text::ParseInt64(*attribute);
  if (!value || *value < 0 || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

NativeParagraphSpacing NativeParagraphSpacing::Merge(pugi::xml_node paragraphProperties) const {
  NativeParagraphSpacing result = *this;
  // Without properties there is nothing to overlay, and the copy is returned as it is.
  if (!paragraphProperties) return result;
  const pugi::xml_node spacing = ox::FirstChild(paragraphProperties, ox::names::w::spacing);
  Replace(result.BeforeLines, ReadLineUnits(ox::Attribute(spacing, ox::QName{"w:beforeLines"})));
  Replace(result.AfterLines, ReadLineUnits(ox::Attribute(spacing, ox::QName{"w:afterLines"})));
  Replace(result.BeforeAuto, ParseNativeOnOff(ox::Attribute(spacing, ox::QName{"w:beforeAutospacing"})));
  Replace(result.AfterAuto, ParseNativeOnOff(ox::Attribute(spacing, ox::QName{"w:afterAutospacing"})));
  Replace(result.SnapToGrid, ReadNativeOnOff(ox::FirstChild(paragraphProperties, ox::QName{"w:snapToGrid"})));
  return result;
}

NativeParagraphSpacing NativeParagraphSpacing::Inherit(const NativeParagraphSpacing& base) const {
  // Starting from the base and writing this record's values over it gives this record priority.
  // Own AfterLines 100 over a base with BeforeLines 50 and AfterLines 0 gives 50 and 100.
  NativeParagraphSpacing result = base;
  Replace(result.BeforeLines, BeforeLines);
  Replace(result.AfterLines, AfterLines);
  Replace(result.BeforeAuto, BeforeAuto);
  Replace(result.AfterAuto, AfterAuto);
  Replace(result.SnapToGrid, SnapToGrid);
  return result;
}

std::optional<double> GetNativeSectionLineGridPitch(const word::WordParagraph& paragraph,
                                                    const word::WordSection* section) {
  // The body is searched only when the caller gives no section and the paragraph has a node. If
  // there is still no section, there is no pitch.
  if (section == nullptr && paragraph.Paragraph()) {
    section = word::WordParagraph::FindBodySection(paragraph.Document(), paragraph.Paragraph());
  }
  if (section == nullptr) return std::nullopt;
  const pugi::xml_node grid = ox::FirstChild(section->SectionProperties(), ox::QName{"w:docGrid"});
  const auto type = ox::Attribute(grid, ox::names::w::type);
  // A grid without a type counts like "default": its pitch is ignored even when one is given.
  if (!type || *type == "default") return std::nullopt;
  const auto pitch = ox::Attribute(grid, ox::QName{"w:linePitch"});
  const auto value = pitch ? core::text::ParseInt64(*pitch) : std::nullopt;
  if (!value || *value <= 0 || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  // w:linePitch is in twentieths of a point, so 360 gives 18 points.
  return static_cast<double>(*value) / 20.0;
}

std::string NativeParagraphSpacing::ToString() const {
  // The order matches Members(), so a new member has to be added in both places, and in Merge and
  // Inherit as well.
  return core::text::RecordText("NativeParagraphSpacing")
      .Add("BeforeLines", BeforeLines)
      .Add("AfterLines", AfterLines)
      .Add("BeforeAuto", BeforeAuto)
      .Add("AfterAuto", AfterAuto)
      .Add("SnapToGrid", SnapToGrid)
      .Finish();
}

}  // namespace marlune::convert
