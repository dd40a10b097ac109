/*
 * Turns the line and lineRule attributes of a spacing element into a value holding either a
 * multiple or a physical height. Read returns null for what it cannot interpret, while the two
 * factories check the range and throw. The stored rule decides which accessor yields a value and
 * which returns null.
 */
#include "word/paragraphs/values/WordLineSpacing.h"

#include <cmath>
#include <cstdint>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"

namespace marlune::word {

namespace names = core::ooxml::names;

std::optional<WordLineSpacing> WordLineSpacing::Read(pugi::xml_node spacing) {
  if (!spacing) return std::nullopt;
  std::optional<std::int32_t> line =
      core::ooxml::ReadLenientInt32Measure(spacing, names::w::line, core::ooxml::MeasureUnit::Twips, true);
  // Negative values end as null here, so they never reach the throwing range checks in the
  // factories.
  if (!line || *line < 0) return std::nullopt;
  std::optional<std::string_view> rule = core::ooxml::Attribute(spacing, names::w::lineRule);
  // A missing rule counts as auto, where 240 units make one line: 360 gives 1.5.
  if (!rule || *rule == "auto") return Multiple(*line / 240.0);
  core::OfficeLength height(*line * core::OfficeLength::kEmuPerTwip);
  if (*rule == "exact") return Physical(1, height);
  if (*rule == "atLeast") return Physical(2, height);
  return std::nullopt;
}

WordLineSpacing WordLineSpacing::Multiple(double multiple) {
  if (!std::isfinite(multiple) || multiple < 0 || multiple > 2147483647.0 / 240.0) {
    throw core::ArgumentOutOfRangeError("value",
                                        "The multiple must fit Word's nonnegative line-spacing range.");
  }
  // The height stays default-constructed, so under the defaulted equality two multiples differ
  // only by their multiple.
  return WordLineSpacing(multiple, core::OfficeLength(), 0);
}

WordLineSpacing WordLineSpacing::Physical(int rule, core::OfficeLength height) {
  if (height.Emu() < 0 || height.ToTwips() > 2147483647) {
    throw core::ArgumentOutOfRangeError("height",
                                        "The height must fit Word's nonnegative line-spacing range.");
  }
  return WordLineSpacing(0.0, height, rule);
}

std::optional<double> WordLineSpacing::MultipleValue() const noexcept {
  if (rule_ != 0) return std::nullopt;
  return multiple_;
}

std::optional<core::OfficeLength> WordLineSpacing::Height() const noexcept {
  if (rule_ == 0) return std::nullopt;
  return height_;
}

}  // namespace marlune::word
