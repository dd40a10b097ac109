#include "word/sections/WordMargins.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/sections/WordSection.h"

namespace marlune::word {

namespace ooxml = core::ooxml;

std::optional<core::OfficeLength> WordMargins::Read(const char* attribute, bool isSigned,
                                                    std::int64_t fallback) const {
  const pugi::xml_node margins = ooxml::FirstChild(section_->SectionProperties(), ooxml::names::w::pgMar);
  const ooxml::QName name{attribute};
  const auto twips = isSigned
                         ? ooxml::ReadMeasure(margins, name, ooxml::MeasureUnit::Twips, INT32_MIN, INT32_MAX)
                         : ooxml::ReadMeasure(margins, name, ooxml::MeasureUnit::Twips, 0, UINT32_MAX);
  return ooxml::TwipsToLength(twips.value_or(fallback));
}

std::optional<core::OfficeLength> WordMargins::Left() const {
  return Read("w:left", false, 1440);
}
std::optional<core::OfficeLength> WordMargins::Right() const {
  return Read("w:right", false, 1440);
}
std::optional<core::OfficeLength> WordMargins::Top() const {
  return Read("w:top", true, 1440);
}
std::optional<core::OfficeLength> WordMargins::Bottom() const {
  return Read("w:bottom", true, 1440);
}
std::optional<core::OfficeLength> WordMargins::HeaderDistance() const {
  return Read("w:header", false, 720);
}
std::optional<core::OfficeLength> WordMargins::FooterDistance() const {
  return Read("w:footer", false, 720);
}
std::optional<core::OfficeLength> WordMargins::Gutter() const {
  return Read("w:gutter", false, 0);
}

}  // namespace marlune::word
