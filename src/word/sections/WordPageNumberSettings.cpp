/*
 * Reads the number format and the start number from the first w:pgNumType of a section's w:sectPr,
 * looked up afresh on each call.
 */
#include "word/sections/WordPageNumberSettings.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

constexpr ooxml::QName kFmt{"w:fmt"};

}  // namespace

// The token is tested first, as the conversion takes a present one.
std::optional<WordNumberFormat> WordPageNumberSettings::Format() const {
  const auto token = ooxml::Attribute(ooxml::FirstChild(section_->SectionProperties(), w::pgNumType), kFmt);
  if (!token) return std::nullopt;
  return WordOpenXmlValueTypeExtensions::TryToOfficeEnum<WordNumberFormat>(*token);
}

// Gives the number as written, zero and negative ones included;
// WordSection::GetEffectivePageNumberStart drops those and fits the rest to even-page and odd-page
// breaks.
std::optional<std::int32_t> WordPageNumberSettings::Start() const {
  const auto start =
      ooxml::ReadInt32(ooxml::FirstChild(section_->SectionProperties(), w::pgNumType), w::start);
  return start ? std::optional(static_cast<std::int32_t>(*start)) : std::nullopt;
}

}  // namespace marlune::word
