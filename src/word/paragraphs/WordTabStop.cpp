/*
 * Reads a tab stop's alignment, leader and position from its w:tab element on each call, with
 * defaults for missing attributes. Comparison and hash build on these getters, so a missing w:pos
 * equals one of "0".
 */
#include "word/paragraphs/WordTabStop.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/paragraphs/WordOpenXmlValueTypeExtensions.h"

namespace marlune::word {

namespace names = core::ooxml::names;

WordTabAlignment WordTabStop::Alignment() const {
  std::optional<std::string_view> value = core::ooxml::Attribute(tab_, names::w::val);
  // An empty w:val counts as "clear", whereas a missing one falls back to "left" below.
  if (value && value->empty()) value = "clear";
  return WordOpenXmlValueTypeExtensions::ToOfficeEnum<WordTabAlignment>(value.value_or("left"));
}

WordTabLeader WordTabStop::Leader() const {
  std::optional<std::string_view> value = core::ooxml::Attribute(tab_, names::w::leader);
  return WordOpenXmlValueTypeExtensions::ToOfficeEnum<WordTabLeader>(value.value_or("none"));
}

core::OfficeLength WordTabStop::Position() const {
  std::optional<std::int64_t> twips = core::ooxml::ReadInt32(tab_, names::w::pos);
  return core::ooxml::TwipsToLength(twips.value_or(0));
}

std::int32_t WordTabStop::GetHashCode() const {
  auto emu = static_cast<std::uint64_t>(Position().Emu());
  std::uint32_t hash = static_cast<std::uint32_t>(emu) ^ static_cast<std::uint32_t>(emu >> 32);
  // Same as starting at 17 and folding in alignment, leader and position by 31 each, since 506447
  // is 17 * 31 * 31 * 31.
  hash +=
      961u * static_cast<std::uint32_t>(Alignment()) + 31u * static_cast<std::uint32_t>(Leader()) + 506447u;
  return static_cast<std::int32_t>(hash);
}

bool operator==(const WordTabStop& a, const WordTabStop& b) {
  return a.Alignment() == b.Alignment() && a.Leader() == b.Leader() && a.Position() == b.Position();
}

}  // namespace marlune::word
