#include "word/paragraphs/values/WordTabStop.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/WordParagraphPropertyOrder.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"

namespace marlune::word {

namespace names = core::ooxml::names;

WordTabStop::WordTabStop(const WordParagraph& paragraph)
    : tab_(core::ooxml::AppendElement(paragraph.Document().Scratch(), names::w::tab)),
      paragraph_(paragraph.Paragraph()) {}

WordTabStop& WordTabStop::AddTab(std::optional<std::string_view> alignment,
                                 std::optional<std::string_view> leader, core::OfficeLength position) {
  std::int64_t twips = position.ToTwips();
  if (twips < INT32_MIN || twips > INT32_MAX)
    throw core::OverflowError("The tab position does not fit in twips.");
  pugi::xml_node properties = core::ooxml::FirstChild(paragraph_, names::w::pPr);
  if (!properties) properties = core::ooxml::PrependElement(paragraph_, names::w::pPr);
  pugi::xml_node tabs = core::ooxml::FirstChild(properties, names::w::tabs);
  if (!tabs)
    tabs =
        core::ooxml::InsertElementInOrder(properties, names::w::tabs, WordParagraphPropertyOrder::kChildren);
  tab_ = core::ooxml::AppendElement(tabs, names::w::tab);
  core::ooxml::SetAttribute(tab_, names::w::val, alignment.value_or("left"));
  core::ooxml::SetAttribute(tab_, names::w::leader, leader.value_or("none"));
  core::ooxml::SetAttribute(tab_, names::w::pos, std::to_string(twips));
  return *this;
}

WordTabAlignment WordTabStop::Alignment() const {
  std::optional<std::string_view> value = core::ooxml::Attribute(tab_, names::w::val);
  if (value && value->empty()) value = "clear";
  return WordOpenXmlValueTypeExtensions::ToOfficeEnum<WordTabAlignment>(value.value_or("left"));
}

WordTabLeader WordTabStop::Leader() const {
  std::optional<std::string_view> value = core::ooxml::Attribute(tab_, names::w::leader);
  return WordOpenXmlValueTypeExtensions::ToOfficeEnum<WordTabLeader>(value.value_or("none"));
}

core::OfficeLength WordTabStop::Position() const {
  std::optional<std::int64_t> twips =
      core::ooxml::ReadMeasure(tab_, names::w::pos, core::ooxml::MeasureUnit::Twips, INT32_MIN, INT32_MAX);
  return core::ooxml::TwipsToLength(twips.value_or(0));
}

std::int32_t WordTabStop::GetHashCode() const {
  auto emu = static_cast<std::uint64_t>(Position().Emu());
  std::uint32_t hash = static_cast<std::uint32_t>(emu) ^ static_cast<std::uint32_t>(emu >> 32);
  hash +=
      961u * static_cast<std::uint32_t>(Alignment()) + 31u * static_cast<std::uint32_t>(Leader()) + 506447u;
  return static_cast<std::int32_t>(hash);
}

bool operator==(const WordTabStop& a, const WordTabStop& b) {
  return a.Alignment() == b.Alignment() && a.Leader() == b.Leader() && a.Position() == b.Position();
}

}  // namespace marlune::word
