/*
 * Finds the separator, continuation separator and continuation notice that go with a document's
 * footnotes or endnotes. Each resolver reads the ids listed in the settings, takes the root of the
 * matching notes part and searches it by type and id. A separator that is not found is replaced by
 * one built in the context's scratch document, while a missing notice stays an empty node. The
 * nodes returned are handles into the notes part or the scratch document, so they can be used only
 * while their owner lives.
 */
#include "convert/notes/NativeNoteStories.h"

#include "convert/document/NativeLayoutSwitches.h"
#include "convert/notes/NativeNoteContext.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kType{"w:type"};
constexpr ox::QName kSeparator{"w:separator"};
constexpr ox::QName kContinuationSeparator{"w:continuationSeparator"};
constexpr ox::QName kNotes{"w:notes"};
constexpr std::string_view kSeparatorType = "separator";
constexpr std::string_view kContinuationSeparatorType = "continuationSeparator";
constexpr std::string_view kNoticeType = "continuationNotice";

ox::QName NoteName(bool endnotes) {
  return endnotes ? w::endnote : w::footnote;
}

// The ids the settings' note properties list as the special notes.
std::unordered_set<std::int64_t> ListedIds(word::WordDocument& document, bool endnotes) {
  // Notes whose id does not read as an integer are left out. With nothing listed the set stays
  // empty, and then no story of the notes part can match.
  std::unordered_set<std::int64_t> ids;
  const pugi::xml_node properties =
      ox::FirstChild(word::WordSettings::FindSettings(document), endnotes ? w::endnotePr : w::footnotePr);
  for (pugi::xml_node note : ox::ElementChildren(properties, NoteName(endnotes)))
    if (const auto id = ox::ReadLenientInteger(note, w::id)) ids.insert(*id);
  return ids;
}

pugi::xml_node NotesRoot(word::WordDocument& document, bool endnotes) {
  ox::Part* main = document.Package().MainDocumentPart();
  ox::Part* part = main != nullptr ? main->FirstPartOfType(endnotes ? ox::RelationshipTypes::kEndnotes
                                                                    : ox::RelationshipTypes::kFootnotes)
                                   : nullptr;
  // An empty node stands for a missing main part as well as a missing notes part.
  return part != nullptr ? part->Root() : pugi::xml_node();
}

// The stand-in separator of the kind: one single-spaced paragraph holding
// the mark, built once per conversion in the context's scratch document.
pugi::xml_node DefaultStory(NativeNoteContext& context, bool endnotes, bool continuation) {
  // Footnote and endnote defaults share this root. They stay apart because the search below asks
  // for the element name of the kind.
  pugi::xml_node root = context.DefaultStories.document_element();
  if (!root) {
    root = ox::AppendElement(context.DefaultStories, kNotes);
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  }
  const std::string_view type = continuation ? kContinuationSeparatorType : kSeparatorType;
  // A story made by an earlier call is handed out again, so repeated calls for the same kind and
  // type do not pile up copies.
  for (pugi::xml_node story : ox::ElementChildren(root, NoteName(endnotes)))
    if (ox::Attribute(story, kType) == type) return story;
  pugi::xml_node story = ox::AppendElement(root, NoteName(endnotes));
  ox::SetAttribute(story, kType, type);
  // These ids need not be listed in the settings: a default is returned directly and does not go
  // through FindNativeLoadedNoteStory.
  ox::SetAttribute(story, w::id, continuation ? "0" : "-1");
  const pugi::xml_node paragraph = ox::AppendElement(story, w::p);
  const pugi::xml_node spacing = ox::AppendElement(ox::AppendElement(paragraph, w::pPr), w::spacing);
  // Under the auto rule the value counts 240ths of a line, so 240 is exactly one line.
  ox::SetAttribute(spacing, w::line, "240");
  ox::SetAttribute(spacing, w::lineRule, "auto");
  ox::AppendElement(ox::AppendElement(paragraph, w::r), continuation ? kContinuationSeparator : kSeparator);
  return story;
}

pugi::xml_node ResolveSeparator(NativeNoteContext& context, pugi::xml_node root, bool endnotes,
                                const std::unordered_set<std::int64_t>& ids, bool continuation) {
  const pugi::xml_node story = FindNativeLoadedNoteStory(
      root, endnotes, ids, continuation ? kContinuationSeparatorType : kSeparatorType);
  return story ? story : DefaultStory(context, endnotes, continuation);
}

}  // namespace

pugi::xml_node FindNativeLoadedNoteStory(pugi::xml_node notesRoot, bool endnotes,
                                         const std::unordered_set<std::int64_t>& listedIds,
                                         std::string_view type) {
  for (pugi::xml_node note : ox::ElementChildren(notesRoot, NoteName(endnotes))) {
    // An ordinary note without a type attribute yields no value, which equals no type, so it is
    // passed over before its id is read.
    if (ox::Attribute(note, kType) != type) continue;
    const auto id = ox::ReadLenientInteger(note, w::id);
    // A note of the right type with an unlisted id does not end the search; a later one whose id
    // is listed can still be taken.
    if (id && listedIds.contains(*id)) return note;
  }
  return {};
}

NativeNoteStories ResolveNativeEndnoteStories(word::WordDocument& document, NativeNoteContext& context) {
  const std::unordered_set<std::int64_t> ids = ListedIds(document, true);
  const pugi::xml_node root = NotesRoot(document, true);
  // The values follow the field order of NativeNoteStories. The notice is looked up directly,
  // without the default that stands in for the separators.
  return {ResolveSeparator(context, root, true, ids, false), ResolveSeparator(context, root, true, ids, true),
          FindNativeLoadedNoteStory(root, true, ids, kNoticeType)};
}

NativeNoteStories ResolveNativePageFootnoteStories(word::WordDocument& document, NativeNoteContext& context) {
  const std::unordered_set<std::int64_t> ids = ListedIds(document, false);
  const pugi::xml_node root = NotesRoot(document, false);
  const pugi::xml_node separator = ResolveSeparator(context, root, false, ids, false);
  return {
      separator,
      UsesModernNativeWordLayout(document) ? separator : ResolveSeparator(context, root, false, ids, true),
      FindNativeLoadedNoteStory(root, false, ids, kNoticeType)};
}

}  // namespace marlune::convert
