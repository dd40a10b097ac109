#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "core/office/OfficeLength.h"
#include "core/ooxml/QName.h"

namespace marlune::word {

class WordSection;

enum class WordPageSize {
  Unknown = 0,
  Letter,
  Legal,
  Statement,
  Executive,
  A3,
  A4,
  A5,
  A6,
  B5,
  Tabloid,
  B4Jis,
  Envelope9,
  Envelope10,
  CSheet,
  EnvelopeDl,
  EnvelopeC5,
  EnvelopeC4,
  EnvelopeB5,
  EnvelopeMonarch
};

// A named paper size: its paper code and portrait size in whole twips.
struct WordPageSizeDefinition {
  std::uint16_t Code;
  std::int64_t WidthTwips;
  std::int64_t HeightTwips;
  core::OfficeLength Width() const noexcept { return core::OfficeLength(WidthTwips * 635); }
  core::OfficeLength Height() const noexcept { return core::OfficeLength(HeightTwips * 635); }
};

// The w:pgSz of a section.
class WordPageSizes {
 public:
  explicit WordPageSizes(const WordSection& section) noexcept : section_(&section) {}
  std::optional<core::OfficeLength> Width() const;
  std::optional<core::OfficeLength> Height() const;
  // None without w:pgSz; the first named size matching in either
  // orientation within one twip (and with the same code when one is
  // written); Unknown when none does.
  std::optional<WordPageSize> PageSize() const;

  // Off the conversion road: w:w / w:h of the section's w:pgSz (made when
  // missing; none removes the attribute), in unsigned 32-bit twips; the
  // paper code is removed, as the size may no longer be the named one.
  void SetWidth(std::optional<core::OfficeLength> value);
  void SetHeight(std::optional<core::OfficeLength> value);
  // The section's w:pgSz, added in its place when missing.
  pugi::xml_node EnsurePageSize() const;

  // w:pgSz/@w:orient; "portrait" when absent.
  static std::string GetOrientation(pugi::xml_node sectionProperties);
  // None for Unknown; ArgumentOutOfRangeError ("pageSize") outside the enumeration.
  static std::optional<WordPageSizeDefinition> GetDefinition(WordPageSize pageSize);
  // A new w:pgSz appended to parent (a scratch document for a detached one)
  // with the entry's w:w, w:h and w:code; none (nothing appended) without a
  // value or for Unknown.
  static pugi::xml_node GetDefault(pugi::xml_node parent, std::optional<WordPageSize> pageSize);
  // A new w:pgSz appended to parent; twips beyond 32 bits unsigned are an OverflowError.
  static pugi::xml_node ToOpenXmlPageSize(pugi::xml_node parent, const WordPageSizeDefinition& definition);
  // Twips = EMU / 12700 × 20, halves away from zero, checked into 32 bits unsigned.
  static WordPageSizeDefinition FromPhysicalSize(std::uint16_t code, core::OfficeLength width,
                                                 core::OfficeLength height);

 private:
  void SetDimension(core::ooxml::QName name, std::optional<core::OfficeLength> value);
  const WordSection* section_;
};

}  // namespace marlune::word
