/*
 * Reads and writes a section's w:pgSz and ties it to a table of named paper sizes. The table is
 * built once from physical sizes through FromPhysicalSize, in the order of WordPageSize, so an
 * enumerator and its row can be computed from each other. PageSize goes from the written twips to
 * a name, GetDefinition and GetDefault from a name to twips or to a new element. Lengths come in
 * as EMU and are stored as whole twips, 635 EMU each.
 */
#include "word/sections/WordPageSizes.h"

#include <array>
#include <cstdlib>

#include "core/Errors.h"
#include "core/math/Rounding.h"
#include "core/office/OfficePageSizes.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/sections/WordSection.h"
#include "word/sections/WordSectionPropertyOrder.h"
#include "word/sections/WordSectionTwips.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
using core::OfficePageSizes;

// Equals the number of enumerators after Unknown; a new named size needs a new enumerator, a new
// row and a higher count together.
constexpr int kNamedSizes = 19;

// Built on the first call; the language makes that initialization run once, even when several
// threads arrive together.
const std::array<WordPageSizeDefinition, kNamedSizes>& Table() {
  static const std::array<WordPageSizeDefinition, kNamedSizes> table = [] {
    struct Source {
      std::uint16_t code;
      core::OfficePageSize size;
    };
    // Row i belongs to enumerator i + 1: A4 is row 5 and has the value 6. The paper code plays no
    // part in the order, as Tabloid shows with code 3 in row 9. Moving a row would silently rename
    // sizes.
    const Source sources[kNamedSizes] = {
        {1, OfficePageSizes::Letter()},
        {5, OfficePageSizes::Legal()},
        {6, OfficePageSizes::Statement()},
        {7, OfficePageSizes::Executive()},
        {8, OfficePageSizes::A3()},
        {9, OfficePageSizes::A4()},
        {11, OfficePageSizes::A5()},
        {70, OfficePageSizes::A6()},
        {13, OfficePageSizes::B5Jis()},
        {3, OfficePageSizes::Tabloid()},
        {12, OfficePageSizes::B4Jis()},
        {19, OfficePageSizes::Envelope9()},
        {20, OfficePageSizes::Envelope10()},
        {24, OfficePageSizes::CSheet()},
        {27, OfficePageSizes::EnvelopeDl()},
        {28, OfficePageSizes::EnvelopeC5()},
        {30, OfficePageSizes::EnvelopeC4()},
        {34, OfficePageSizes::EnvelopeB5()},
        {37, OfficePageSizes::EnvelopeMonarch()},
    };
    std::array<WordPageSizeDefinition, kNamedSizes> built{};
    for (int i = 0; i < kNamedSizes; ++i) {
      built[i] =
          WordPageSizes::FromPhysicalSize(sources[i].code, sources[i].size.Width(), sources[i].size.Height());
    }
    return built;
  }();
  return table;
}

// A page dimension in twips: an unsigned 32-bit measure.
std::optional<std::int64_t> ReadPageDimension(pugi::xml_node size, ooxml::QName name) {
  return ooxml::ReadMeasure(size, name, ooxml::MeasureUnit::Twips, 0, 4'294'967'295LL);
}

// Hands the value back unchanged when it fits: 4294967295 passes, while -1 and 4294967296 throw.
std::int64_t CheckedUInt32(std::int64_t twips) {
  if (twips < 0 || twips > 4'294'967'295LL)
    throw core::OverflowError("Value was either too large or too small for a UInt32.");
  return twips;
}

// One twip of slack absorbs different rounding by whoever wrote the size: 11905 and 11907 both
// match an entry of 11906, 11904 does not. A missing dimension matches nothing.
bool DimensionMatches(std::optional<std::int64_t> section, std::int64_t entry) {
  return section && std::llabs(*section - entry) <= 1;
}

}  // namespace

std::optional<core::OfficeLength> WordPageSizes::Width() const {
  const auto twips = ReadPageDimension(ooxml::FirstChild(section_->SectionProperties(), w::pgSz), w::wAttr);
  return twips ? std::optional(ooxml::TwipsToLength(*twips)) : std::nullopt;
}

std::optional<core::OfficeLength> WordPageSizes::Height() const {
  const auto twips = ReadPageDimension(ooxml::FirstChild(section_->SectionProperties(), w::pgSz), w::h);
  return twips ? std::optional(ooxml::TwipsToLength(*twips)) : std::nullopt;
}

// Rows are tried in table order and the first match wins. Without w:code the dimensions decide
// alone, so a width of 15840 and a height of 12240 is found as Letter through the crosswise test.
// With a code, rows with another code are skipped, however well their size fits.
std::optional<WordPageSize> WordPageSizes::PageSize() const {
  const pugi::xml_node size = ooxml::FirstChild(section_->SectionProperties(), w::pgSz);
  if (!size) return std::nullopt;
  const auto width = ReadPageDimension(size, w::wAttr);
  const auto height = ReadPageDimension(size, w::h);
  const auto code = ooxml::ReadUInt16(size, w::code);
  for (int i = 0; i < kNamedSizes; ++i) {
    const WordPageSizeDefinition& entry = Table()[i];
    if (code && *code != entry.Code) continue;
    const bool same =
        DimensionMatches(width, entry.WidthTwips) && DimensionMatches(height, entry.HeightTwips);
    const bool crosswise =
        DimensionMatches(height, entry.WidthTwips) && DimensionMatches(width, entry.HeightTwips);
    // The + 1 steps over Unknown, the counterpart of the - 1 in GetDefinition.
    if (same || crosswise) return static_cast<WordPageSize>(i + 1);
  }
  return WordPageSize::Unknown;
}

pugi::xml_node WordPageSizes::EnsurePageSize() const {
  return WordSectionPropertyOrder::EnsureChild(section_->SectionProperties(), w::pgSz);
}

void WordPageSizes::SetWidth(std::optional<core::OfficeLength> value) {
  SetDimension(w::wAttr, value);
}

void WordPageSizes::SetHeight(std::optional<core::OfficeLength> value) {
  SetDimension(w::h, value);
}

// The conversion runs first, so one that throws neither adds a w:pgSz nor drops the code. With no
// value the element is still made when missing.
void WordPageSizes::SetDimension(ooxml::QName name, std::optional<core::OfficeLength> value) {
  const std::optional<std::string> twips =
      value ? std::optional(WordSectionTwips::Unsigned(*value)) : std::nullopt;
  const pugi::xml_node size = EnsurePageSize();
  if (twips) {
    ooxml::SetAttribute(size, name, *twips);
  } else {
    ooxml::RemoveAttribute(size, name);
  }
  // A code left behind would mislead PageSize: with Letter's code 1 still written, A4 dimensions
  // would skip the A4 row, code 9, and come out as Unknown.
  ooxml::RemoveAttribute(size, w::code);
}

// The result may be an empty node, so the caller has to test it before use.
pugi::xml_node WordPageSizes::GetDefault(pugi::xml_node parent, std::optional<WordPageSize> pageSize) {
  if (!pageSize) return {};
  const std::optional<WordPageSizeDefinition> definition = GetDefinition(*pageSize);
  return definition ? ToOpenXmlPageSize(parent, *definition) : pugi::xml_node();
}

pugi::xml_node WordPageSizes::ToOpenXmlPageSize(pugi::xml_node parent,
                                                const WordPageSizeDefinition& definition) {
  // Both numbers are checked before the element is appended, so an overflow leaves parent
  // unchanged.
  const std::string width = std::to_string(CheckedUInt32(definition.WidthTwips));
  const std::string height = std::to_string(CheckedUInt32(definition.HeightTwips));
  const pugi::xml_node size = ooxml::AppendElement(parent, w::pgSz);
  ooxml::SetAttribute(size, w::wAttr, width);
  ooxml::SetAttribute(size, w::h, height);
  ooxml::SetAttribute(size, w::code, std::to_string(definition.Code));
  return size;
}

// The written text comes back as it is, without a check against the known orientations.
std::string WordPageSizes::GetOrientation(pugi::xml_node sectionProperties) {
  const auto orient = ooxml::Attribute(ooxml::FirstChild(sectionProperties, w::pgSz), w::orient);
  return orient ? std::string(*orient) : "portrait";
}

// Unknown is 0 and has no row. Letter, 1, reads row 0 and EnvelopeMonarch, 19, reads row 18; 20 or
// -1 throws before the table is touched.
std::optional<WordPageSizeDefinition> WordPageSizes::GetDefinition(WordPageSize pageSize) {
  const int value = static_cast<int>(pageSize);
  if (value == 0) return std::nullopt;
  if (value < 0 || value > kNamedSizes) {
    throw core::ArgumentOutOfRangeError("pageSize",
                                        "Specified argument was out of the range of valid values.");
  }
  return Table()[value - 1];
}

// For example, 210 mm is 7560000 EMU; divided by 635 that is about 11905.5, which rounds to 11906
// twips.
WordPageSizeDefinition WordPageSizes::FromPhysicalSize(std::uint16_t code, core::OfficeLength width,
                                                       core::OfficeLength height) {
  auto toTwips = [](core::OfficeLength length) {
    return CheckedUInt32(core::math::DivideRoundHalfAwayFromZero(length.Emu(), 635));
  };
  return {code, toTwips(width), toTwips(height)};
}

}  // namespace marlune::word
