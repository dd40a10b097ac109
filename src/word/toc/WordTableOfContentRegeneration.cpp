/*
 * Rebuilds the content of a table of contents control from the document's entries. RefreshEntries
 * reads the TOC instruction and the no-content text out of the old content, has the entries
 * collected, and passes all of it to ReplaceContentWithFieldResult, which clears the content
 * except for the title and writes the new paragraphs with the field around them. The reading has
 * to come first, because the rewrite removes what it reads. RefreshEntriesOnSave stands in front
 * of this path and decides whether a table may be rewritten at all; the refreshed mark on the
 * table lets later saves through. The text shown without entries also goes into a glossary part,
 * where the next refresh finds it again.
 */
#include "word/toc/WordTableOfContentRegeneration.h"

#include <charconv>

#include "core/Errors.h"
#include "core/crypto/RandomGuid.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/fields/WordFieldInventory.h"
#include "word/fields/WordFieldPattern.h"
#include "word/package/WordDocument.h"
#include "word/toc/WordTableOfContentImport.h"
#include "word/toc/WordTableOfContentReaders.h"
#include "word/toc/WordTableOfContentSwitches.h"

namespace marlune::word::WordTableOfContentRegeneration {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace sw = WordTableOfContentSwitches;
using core::text::TrimAsciiWhiteSpace;

constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kPlaceholder{"w:placeholder"};
constexpr ox::QName kDocPart{"w:docPart"};
constexpr ox::QName kDocParts{"w:docParts"};
constexpr ox::QName kDocPartPr{"w:docPartPr"};
constexpr ox::QName kDocPartBody{"w:docPartBody"};
constexpr ox::QName kGlossaryDocument{"w:glossaryDocument"};
constexpr ox::QName kTypes{"w:types"};
constexpr ox::QName kPgSz{"w:pgSz"};
constexpr ox::QName kPgMar{"w:pgMar"};
constexpr ox::QName kW{"w:w"};
constexpr ox::QName kLeft{"w:left"};
constexpr ox::QName kRight{"w:right"};
constexpr ox::QName kGutter{"w:gutter"};
constexpr ox::QName kPos{"w:pos"};
constexpr ox::QName kLeader{"w:leader"};
constexpr ox::QName kHistory{"w:history"};
constexpr ox::QName kAnchor{"w:anchor"};
constexpr ox::QName kSpace{"xml:space"};
constexpr std::string_view kGallery = "Table of Contents";
constexpr std::string_view kPlaceholderPrefix = "Vantrelox_TocPlaceholder_";
constexpr std::string_view kGlossaryRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/glossaryDocument";
constexpr std::string_view kGlossaryContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.glossary+xml";
constexpr std::int32_t kDefaultTextWidth = 9360;

// An INDEX instruction does not count here, although the import also accepts INDEX fields; a
// control holding just such a field gets the default instruction from GetTocInstruction.
bool IsTocInstruction(std::string_view text) {
  return !core::text::IsBlankUtf8(text) &&
         WordFieldInventory::ParseInstruction(text).FieldType == WordFieldType::TOC;
}

// The prefix must be given in capitals, since only the text is raised to upper case. No word end
// is required after it.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// The \b keeps the letter from being the start of a longer word: \c, \F and \l "2-3" match, \h and
// \color do not.
const WordFieldPattern& UnrefreshableSwitchPattern() {
  static const WordFieldPattern pattern(R"(\\[cfl]\b)", PCRE2_CASELESS);
  return pattern;
}

// The digit is what separates entries from a title: "TOC1" matches, "TOCHeading" does not.
const WordFieldPattern& EntryStylePattern() {
  static const WordFieldPattern pattern("^TOC[0-9]");
  return pattern;
}

pugi::xml_node AppendRun(pugi::xml_node paragraph) {
  return ox::AppendElement(paragraph, w::r);
}

// Without xml:space="preserve" the blanks at either end of the text could be dropped by a reader,
// which matters for separators made of spaces. The copy into a std::string supplies the closing
// null that pugixml's set needs and a string_view does not promise.
void AppendText(pugi::xml_node run, std::string_view text) {
  const pugi::xml_node t = ox::AppendElement(run, w::t);
  ox::SetAttribute(t, kSpace, "preserve");
  t.text().set(std::string(text).c_str());
}

pugi::xml_node TextRun(pugi::xml_node paragraph, std::string_view text) {
  const pugi::xml_node run = AppendRun(paragraph);
  AppendText(run, text);
  return run;
}

void FieldCharRun(pugi::xml_node run, std::string_view type) {
  ox::SetAttribute(ox::AppendElement(run, w::fldChar), w::fldCharType, type);
}

void InstructionRun(pugi::xml_node run, std::string_view instruction) {
  const pugi::xml_node text = ox::AppendElement(run, w::instrText);
  ox::SetAttribute(text, kSpace, "preserve");
  text.text().set(std::string(instruction).c_str());
}

// Accepts a whole number with blanks around it, such as " 1440 ". A value with a fraction or a
// unit, such as "1440.5" or "1in", gives nullopt, so the caller's default applies.
std::optional<std::int64_t> TwipsAttribute(pugi::xml_node element, ox::QName name) {
  const auto value = ox::Attribute(element, name);
  if (!value) return std::nullopt;
  std::int64_t number = 0;
  const std::string_view text = TrimAsciiWhiteSpace(*value);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The section properties of the first paragraph after the control that
// carries some, else the body's last ones.
pugi::xml_node SectionOf(WordDocument& document, pugi::xml_node sdt) {
  // A section's properties stand in its last paragraph, so the first ones met after the control
  // belong to the section the control is in. The last section has no such paragraph; its
  // properties are a direct child of the body.
  for (pugi::xml_node next = ox::NextElement(sdt); next; next = ox::NextElement(next)) {
    pugi::xml_node found;
    const auto visit = [&](pugi::xml_node p) {
      if (ox::Is(p, w::p)) found = ox::FirstChild(ox::FirstChild(p, w::pPr), w::sectPr);
    };
    // The sibling itself may be the paragraph sought, so it is tried before its descendants, which
    // cover paragraphs inside tables and other controls.
    visit(next);
    if (!found) {
      ox::WalkDescendantsUntil(next, [&](pugi::xml_node node) {
        visit(node);
        return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
    }
    if (found) return found;
  }
  pugi::xml_node last;
  for (const pugi::xml_node section : ox::ElementChildren(document.TryGetBodyRoot(), w::sectPr))
    last = section;
  return last;
}

// Builds one entry. With level 2, bookmark "_Toc1", page 5 and a tab as separator, the result is a
// "TOC2" paragraph with a right tab stop and a link to "_Toc1" that holds the text, a tab and a
// PAGEREF field showing "5". With showPage false it ends after the text, without tab stop,
// separator or field.
void CreateFieldEntryParagraph(pugi::xml_node content, const WordTableOfContentEntry& entry, bool showPage,
                               bool rightTab, std::int32_t tabPosition, std::string_view separator) {
  const pugi::xml_node paragraph = ox::AppendElement(content, w::p);
  const pugi::xml_node properties = ox::AppendElement(paragraph, w::pPr);
  ox::SetAttribute(ox::AppendElement(properties, w::pStyle), w::val, "TOC" + std::to_string(entry.Level));
  if (showPage && rightTab) {
    // The tabs are added behind w:pStyle because the schema fixes the order of the children of
    // w:pPr.
    const pugi::xml_node tab = ox::AppendElement(ox::AppendElement(properties, w::tabs), w::tab);
    ox::SetAttribute(tab, w::val, "right");
    ox::SetAttribute(tab, kLeader, "dot");
    ox::SetAttribute(tab, kPos, std::to_string(tabPosition));
  }
  const pugi::xml_node link = ox::AppendElement(paragraph, w::hyperlink);
  ox::SetAttribute(link, kAnchor, entry.Bookmark);
  ox::SetAttribute(link, kHistory, "true");
  TextRun(link, entry.Text);
  if (!showPage) return;
  // A tab has to be a w:tab element of its own to use the tab stop; other separators are written
  // as plain text.
  if (separator == "\t") {
    ox::AppendElement(AppendRun(link), w::tab);
  } else if (!separator.empty()) {
    TextRun(link, separator);
  }
  // The page number field lies inside the link and, once the table is complete, inside the TOC
  // field. Its begin and end must stay paired, or the end of the TOC field would be matched with
  // the wrong begin.
  FieldCharRun(AppendRun(link), "begin");
  InstructionRun(AppendRun(link), " PAGEREF " + entry.Bookmark + " \\h ");
  FieldCharRun(AppendRun(link), "separate");
  TextRun(link, std::to_string(entry.Page));
  FieldCharRun(AppendRun(link), "end");
}

}  // namespace

// Appends to bodyBlocks without clearing it, and leaves it untouched when there is no body.
std::vector<WordTableOfContent> FindTableOfContentControls(WordDocument& document,
                                                           std::vector<pugi::xml_node>* bodyBlocks) {
  std::vector<WordTableOfContent> tables;
  const pugi::xml_node body = document.TryGetBodyRoot();
  if (!body) return tables;
  ox::WalkDescendants(body, [&](pugi::xml_node node) {
    if (!ox::Is(node, w::sdt)) return true;
    const pugi::xml_node gallery =
        ox::FirstChild(ox::FirstChild(ox::FirstChild(node, w::sdtPr), w::docPartObj), w::docPartGallery);
    if (ox::Attribute(gallery, w::val) == kGallery) tables.emplace_back(document, node, false);
    // Collects the body's direct controls whatever their gallery, in the same walk, so the import
    // needs no second one.
    if (bodyBlocks != nullptr && ox::ParentElement(node) == body) bodyBlocks->push_back(node);
    return true;
  });
  return tables;
}

std::vector<WordTableOfContent> GetTablesOfContents(WordDocument& document) {
  std::vector<pugi::xml_node> blocks;
  std::vector<WordTableOfContent> tables = FindTableOfContentControls(document, &blocks);
  // A table nested deep inside another control is enough to keep the import from running. When it
  // does run, none of the blocks carries the gallery value, or tables would not be empty.
  if (tables.empty()) {
    if (auto found = WordTableOfContentImport::ConvertStdBlockToTableOfContent(document, blocks))
      tables.push_back(*found);
  }
  return tables;
}

std::string GetTocInstruction(pugi::xml_node sdt) {
  std::optional<std::string> found;
  ox::WalkDescendantsUntil(sdt, [&](pugi::xml_node node) {
    if (ox::Is(node, w::fldSimple)) {
      const std::string_view instruction = ox::Attribute(node, kInstr).value_or("");
      if (IsTocInstruction(instruction)) found = std::string(instruction);
    }
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  if (found) return *found;
  // The instruction of a complex field can be spread over several w:instrText elements, so the
  // pieces are put together before they are tested. The stack holds one string per open field, and
  // text goes to the innermost: a PAGEREF inside a TOC field fills its own string and leaves the
  // TOC instruction whole.
  ox::WalkDescendantsUntil(sdt, [&](pugi::xml_node node) {
    if (!ox::Is(node, w::p)) return ox::WalkStep::Descend;
    // Each complex field's own instruction text, nested fields apart.
    std::vector<std::string> open;
    ox::WalkDescendantsUntil(node, [&](pugi::xml_node item) {
      if (ox::Is(item, w::fldChar)) {
        const std::string_view type = ox::Attribute(item, w::fldCharType).value_or("");
        if (type == "begin") open.emplace_back();
        // At "separate" the instruction is complete, and the test has to happen before "end"
        // discards the string.
        if (type == "separate" && !open.empty() && IsTocInstruction(open.back())) found = open.back();
        if (type == "end" && !open.empty()) open.pop_back();
      } else if (ox::Is(item, w::instrText) && !open.empty()) {
        open.back() += item.text().get();
      }
      return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
    });
    // Fields still open at the end of the paragraph have not been accepted at a "separate" in it;
    // they are tried from the outermost inwards.
    if (!found) {
      for (const std::string& instruction : open) {
        if (IsTocInstruction(instruction)) {
          found = instruction;
          break;
        }
      }
    }
    // The inner walk has already been through the paragraph, so its descendants are skipped. The
    // stack starts afresh with the next paragraph.
    return found ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
  if (found) return *found;
  // The last resort also reaches instruction text outside any open field, and that of a field
  // closed without a "separate".
  ox::WalkDescendantsUntil(sdt, [&](pugi::xml_node node) {
    if (ox::Is(node, w::instrText) && IsTocInstruction(node.text().get())) found = node.text().get();
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return found.value_or(R"( TOC \o "1-3" \h \z \u )");
}

std::string GetNoContentText(WordDocument& document, pugi::xml_node sdt, std::string_view fallback) {
  const std::string text = core::text::Utf16ToUtf8(WordTableOfContentReaders::PlaceholderText(document, sdt));
  const bool hasPart = static_cast<bool>(WordTableOfContentReaders::GetPlaceholderPart(document, sdt));
  // Without a part the text comes from the field's own result, where the default sentence is
  // merely what an earlier refresh may have left; it then yields to the fallback. If the fallback
  // is "Nothing here" and the field shows the default sentence, the answer is "Nothing here", but
  // the same sentence in a placeholder part is returned.
  if (!core::text::IsBlankUtf8(text) && (hasPart || text != kNoEntriesText)) return text;
  return std::string(fallback);
}

void PreservePlaceholderText(WordDocument& document, pugi::xml_node sdt, std::string_view text) {
  pugi::xml_node part = WordTableOfContentReaders::GetPlaceholderPart(document, sdt);
  const std::string_view name =
      ox::Attribute(ox::FirstChild(ox::FirstChild(part, kDocPartPr), w::name), w::val).value_or("");
  // The rfind call with position 0 is a test for the prefix. A placeholder part under another name
  // is left as it is, and the control is pointed at a new part instead; a part with the prefix is
  // reused, so repeated calls do not pile up parts.
  if (!part || name.rfind(kPlaceholderPrefix, 0) != 0) {
    ox::Part& main = document.MainDocumentPartRoot();
    ox::Part* glossary = main.FirstPartOfType(kGlossaryRelationship);
    if (glossary == nullptr) {
      glossary = &main.OwningPackage().AddPart(&main, kGlossaryRelationship, "/word/glossary/document.xml",
                                               kGlossaryContentType);
    }
    const pugi::xml_node root = glossary->EnsureRoot(kGlossaryDocument);
    pugi::xml_node parts = ox::FirstChild(root, kDocParts);
    if (!parts) parts = ox::AppendElement(root, kDocParts);
    // The name is made before the w:docPart is added and before the control's properties are
    // touched, so a failure here leaves the control with its old placeholder.
    const std::optional<std::string> guid = core::crypto::TryNewGuidHex();
    if (!guid) throw core::InvalidOperationError("Unable to generate a random placeholder name.");
    const std::string newName = std::string(kPlaceholderPrefix) + *guid;
    part = ox::AppendElement(parts, kDocPart);
    const pugi::xml_node properties = ox::AppendElement(part, kDocPartPr);
    ox::SetAttribute(ox::AppendElement(properties, w::name), w::val, newName);
    ox::SetAttribute(ox::AppendElement(ox::AppendElement(properties, kTypes), w::type), w::val, "bbPlcHdr");
    pugi::xml_node sdtPr = ox::FirstChild(sdt, w::sdtPr);
    // The properties must come before w:sdtContent, hence prepended and not appended.
    if (!sdtPr) sdtPr = ox::PrependElement(sdt, w::sdtPr);
    // The lookup reads the first w:placeholder, so an old one left in place would hide the new
    // name.
    ox::RemoveChildren(sdtPr, kPlaceholder);
    ox::SetAttribute(ox::AppendElement(ox::AppendElement(sdtPr, kPlaceholder), kDocPart), w::val, newName);
  }
  // The old body goes first, so the part holds this text alone and not a growing list of
  // paragraphs.
  ox::RemoveChildren(part, kDocPartBody);
  TextRun(ox::AppendElement(ox::AppendElement(part, kDocPartBody), w::p), text);
  // The lookup at the top kept whatever it found, perhaps null or the part now replaced; this puts
  // the current part in its place for lookups after disposal.
  WordTableOfContentReaders::RetainPlaceholderPart(document, sdt, part);
}

std::int32_t GetTextWidthTwips(WordDocument& document, pugi::xml_node sdt) {
  const pugi::xml_node section = SectionOf(document, sdt);
  const auto width = TwipsAttribute(ox::FirstChild(section, kPgSz), kW);
  if (!section || !width) return kDefaultTextWidth;
  const pugi::xml_node margins = ox::FirstChild(section, kPgMar);
  // Missing or unreadable margins count as 1440 each and a missing gutter as 0: a width of 12240
  // without margins gives 12240 - 1440 - 1440 = 9360. Margins that leave no room give a result
  // below 1, and the default is used.
  const std::int64_t text = *width - TwipsAttribute(margins, kLeft).value_or(1440) -
                            TwipsAttribute(margins, kRight).value_or(1440) -
                            TwipsAttribute(margins, kGutter).value_or(0);
  return text < 1 || text > INT32_MAX ? kDefaultTextWidth : static_cast<std::int32_t>(text);
}

// The string arguments are still read after the old content is gone, so none of them may be a view
// into the control's content. RefreshEntries passes strings of its own.
void ReplaceContentWithFieldResult(WordDocument& document, pugi::xml_node sdt, std::string_view instruction,
                                   std::string_view separator, const std::set<int>& suppressedLevels,
                                   const std::vector<WordTableOfContentEntry>& entries,
                                   std::string_view noContentText) {
  const pugi::xml_node content = ox::FirstChild(sdt, w::sdtContent);
  if (!content) throw core::InvalidOperationError("Table of contents content block is missing.");
  // The title has to be found before the clearing, as it is the one child spared. Being the only
  // one left, it comes first and the entries are appended behind it.
  const pugi::xml_node title = WordTableOfContentReaders::TitleParagraph(sdt);
  for (const pugi::xml_node child : ox::ChildElementList(content)) {
    if (child != title) ox::RemoveElement(child);
  }
  if (!title) {
    const pugi::xml_node created = ox::AppendElement(content, w::p);
    ox::SetAttribute(ox::AppendElement(ox::AppendElement(created, w::pPr), w::pStyle), w::val, "TOCHeading");
    TextRun(created, "Table of Contents");
  }
  const bool rightTab = separator == "\t";
  // The position matters just for a tab separator, so the section is not searched otherwise.
  const std::int32_t tabPosition = rightTab ? GetTextWidthTwips(document, sdt) : 0;
  for (const WordTableOfContentEntry& entry : entries) {
    CreateFieldEntryParagraph(content, entry, !suppressedLevels.contains(entry.Level), rightTab, tabPosition,
                              separator);
  }
  PreservePlaceholderText(document, sdt, noContentText);
  // This paragraph also gives the field below something to start and end in when there are no
  // entries.
  if (entries.empty()) TextRun(ox::AppendElement(content, w::p), noContentText);
  // The field starts behind the title, so a field update by the word processor leaves the title
  // alone. With three entries it begins in the first and ends in the third; with one, or with the
  // no-content paragraph, first and last are the same.
  const pugi::xml_node first = ox::NextElement(ox::FirstElement(content));
  const pugi::xml_node last = ox::LastElement(content);
  const pugi::xml_node properties = ox::FirstChild(first, w::pPr);
  // The w:pPr must remain the first child of its paragraph, so the field begins right after it.
  // The no-content paragraph has none, and there the run goes to the front.
  const pugi::xml_node begin =
      properties ? ox::InsertElementAfter(properties, w::r) : ox::PrependElement(first, w::r);
  FieldCharRun(begin, "begin");
  // Each run is inserted after the one before, which gives the order begin, instruction, separate
  // ahead of the existing text.
  const pugi::xml_node instructionRun = ox::InsertElementAfter(begin, w::r);
  InstructionRun(instructionRun, instruction);
  FieldCharRun(ox::InsertElementAfter(instructionRun, w::r), "separate");
  FieldCharRun(AppendRun(last), "end");
}

void RefreshEntries(WordTableOfContent& table) {
  WordDocument& document = table.Document();
  const pugi::xml_node sdt = table.Element();
  const std::string instruction = GetTocInstruction(sdt);
  std::int32_t excluded = 0;
  const std::vector<WordTableOfContentEntry> entries =
      WordTableOfContentEntries::CollectIncludedEntries(document, sdt, instruction, excluded);
  // The no-content text is worked out as an argument, hence before the call starts to remove the
  // content it may come from.
  ReplaceContentWithFieldResult(document, sdt, instruction, sw::PageNumberSeparator(instruction),
                                sw::PageNumberSuppressedLevels(instruction), entries,
                                GetNoContentText(document, sdt, kNoEntriesText));
}

void RefreshEntriesOnSave(WordTableOfContent& table) {
  const pugi::xml_node content = ox::FirstChild(table.Element(), w::sdtContent);
  // A control without content is passed over here, while RefreshEntries would throw and make the
  // save fail.
  if (!content) return;
  std::vector<std::string> instructions;
  // PAGEREF and HYPERLINK fields belong to the entries of a table and say nothing about its kind,
  // so they are left out of the decision.
  const auto keep = [&](std::string_view text) {
    const std::string_view trimmed = TrimAsciiWhiteSpace(text);
    if (!trimmed.empty() && !StartsWithIgnoringCase(trimmed, "PAGEREF") &&
        !StartsWithIgnoringCase(trimmed, "HYPERLINK"))
      instructions.emplace_back(trimmed);
  };
  ox::WalkDescendants(table.Element(), [&](pugi::xml_node node) {
    if (ox::Is(node, w::fldSimple)) keep(ox::Attribute(node, kInstr).value_or(""));
    return true;
  });
  ox::WalkDescendants(table.Element(), [&](pugi::xml_node node) {
    if (ox::Is(node, w::instrText)) keep(node.text().get());
    return true;
  });
  // Without any instruction nothing shows that this is a TOC field, and the content stays as it
  // is.
  if (instructions.empty()) return;
  WordFieldPattern::Match match;
  // One instruction that fails is enough to leave the table alone. Each w:instrText is judged by
  // itself, so TOC \h \c "Figure" stops the refresh, and so does a piece such as "1-3" split off
  // from its TOC.
  for (const std::string& instruction : instructions) {
    if (!StartsWithIgnoringCase(instruction, "TOC") ||
        UnrefreshableSwitchPattern().FindFirst(instruction, match))
      return;
  }
  bool hasEntries = false;
  ox::WalkDescendants(content, [&](pugi::xml_node node) {
    if (ox::Is(node, w::pStyle) &&
        EntryStylePattern().FindFirst(ox::Attribute(node, w::val).value_or(""), match))
      hasEntries = true;
    return !hasEntries;
  });
  // Entries already present are kept unless this table was refreshed before. An empty table is
  // filled on the first save and then has TOC1-9 paragraphs; the mark set below is what lets the
  // second save update them.
  if (hasEntries && !table.Refreshed()) return;
  RefreshEntries(table);
  // Set after the rewrite, so an exception on the way leaves the table unmarked.
  table.MarkRefreshed();
}

}  // namespace marlune::word::WordTableOfContentRegeneration
