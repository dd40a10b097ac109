/*
 * Refreshes simple fields that show the title, subject, author or keywords of the document. Update
 * walks the field inventory, drops the entries its settings rule out, looks up the value by field
 * type and has ReplaceSimpleFieldResult rewrite the field's content in the document tree.
 */
#include "word/fields/WordFieldUpdater.h"

#include <optional>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/fields/WordFieldInventory.h"
#include "word/package/WordCoreProperties.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// The value a document-information field shows, or none for a field of
// another kind.
std::optional<std::u16string> DocumentPropertyValue(WordFieldType type,
                                                    const WordCoreProperties& properties) {
  // An absent property gives an empty text, not none: the field is then emptied and counted as
  // updated, whereas none makes Update leave it alone.
  switch (type) {
    case WordFieldType::Title:
      return properties.Title.value_or(u"");
    case WordFieldType::Subject:
      return properties.Subject.value_or(u"");
    case WordFieldType::Author:
      return properties.Creator.value_or(u"");
    case WordFieldType::Keywords:
      return properties.Keywords.value_or(u"");
    default:
      return std::nullopt;
  }
}

// The field's result replaced by one run of the text, formatted as its
// first run was.
void ReplaceSimpleFieldResult(pugi::xml_node field, const std::u16string& text) {
  // Looked up before the new run goes in front, since the first run of the field would then be the
  // new one, which has no formatting yet.
  const pugi::xml_node properties = ox::FirstChild(ox::FirstChild(field, w::r), w::rPr);
  const pugi::xml_node run = ox::PrependElement(field, w::r);
  if (properties) ox::AppendCopy(run, properties);
  pugi::xml_node textElement = ox::AppendElement(run, w::t);
  // Without this attribute, spaces at the start or end of the value could be lost when the
  // document is read.
  textElement.append_attribute("xml:space") = "preserve";
  textElement.append_child(pugi::node_pcdata).set_value(core::text::Utf16ToUtf8(text).c_str());
  while (run.next_sibling()) ox::RemoveElement(run.next_sibling());
}

}  // namespace

namespace WordFieldUpdater {

std::size_t Update(WordDocument& document, const WordFieldUpdateSettings& settings) {
  if (!settings.UpdateDocumentProperties) return 0;
  std::optional<WordCoreProperties> properties;
  std::size_t updated = 0;
  for (const WordFieldInventoryEntry& entry : WordFieldInventory::InspectWithSource(document)) {
    const WordFieldInfo& info = entry.Info;
    if (info.Complex || !info.FieldType) continue;
    if (info.Locked && !settings.UpdateLockedFields) continue;
    if (settings.DirtyFieldsOnly && !info.Dirty) continue;
    // Read at most once, and only when a field has passed the filters above.
    if (!properties) properties = WordCoreProperties::Read(document);
    const std::optional<std::u16string> value = DocumentPropertyValue(*info.FieldType, *properties);
    if (!value) continue;
    ReplaceSimpleFieldResult(entry.Source, *value);
    ++updated;
  }
  return updated;
}

}  // namespace WordFieldUpdater

}  // namespace marlune::word
