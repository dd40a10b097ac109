// The section operations that add a section and write its note and page
// numbering, used when documents are created or edited.
#include <utility>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"
#include "word/sections/WordHeadersAndFooters.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"
#include "word/sections/WordSectionPropertyOrder.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
namespace values = WordOpenXmlValueTypeExtensions;

// Adds sections to a document and writes a section's note and page numbering. AddForm takes a
// w:sectPr, fills it from the last section's through CopySectionProperties, then swaps the two so
// that the new section ends up with the one the last section held. The numbering methods clear the
// old values, write those given and return a settings object over the same section. Child elements
// go in by the order tables of WordSectionPropertyOrder, so the sequence of the writes does not
// decide their place.
constexpr ooxml::QName kNumFmt{"w:numFmt"};
constexpr ooxml::QName kNumStart{"w:numStart"};
constexpr ooxml::QName kNumRestart{"w:numRestart"};
constexpr ooxml::QName kFmt{"w:fmt"};

void AddNoteValue(pugi::xml_node noteProperties, ooxml::QName name, std::string_view value) {
  ooxml::SetAttribute(
      ooxml::InsertElementInOrder(noteProperties, name, WordSectionPropertyOrder::kNoteChildren), w::val,
      value);
}

// The numbering values of w:footnotePr or w:endnotePr, each written when given.
void AddNoteNumbering(pugi::xml_node noteProperties, std::optional<WordNumberFormat> format,
                      std::optional<WordNoteNumberRestart> restart, std::optional<std::int32_t> start) {
  if (format) AddNoteValue(noteProperties, kNumFmt, values::ToOpenXml(*format));
  if (restart) AddNoteValue(noteProperties, kNumRestart, values::ToOpenXml(*restart));
  if (start) AddNoteValue(noteProperties, kNumStart, std::to_string(*start));
}

// Also true for an element with no children at all; CopySectionProperties tells the two cases
// apart itself.
bool HoldsOnlyBreakType(pugi::xml_node sectionProperties) {
  for (pugi::xml_node child : ooxml::ElementChildren(sectionProperties)) {
    if (!ooxml::Is(child, w::type)) return false;
  }
  return true;
}

}  // namespace

WordSection& WordSection::AddForm(WordDocument& document, pugi::xml_node paragraph) {
  // Held here until the final push_back, so a throw on the way frees the new section and leaves
  // the document's list as it was.
  auto owned = std::unique_ptr<WordSection>(new WordSection(document, paragraph));
  WordSection& section = *owned;
  if (paragraph) {
    section.sectionProperties_ = ooxml::FirstChild(ooxml::FirstChild(paragraph, w::pPr), w::sectPr);
    if (!section.sectionProperties_)
      throw core::InvalidOperationError("Paragraph does not contain section properties.");
  } else {
    section.sectionProperties_ = ooxml::FirstChild(document.BodyRoot(), w::sectPr);
    if (!section.sectionProperties_)
      section.sectionProperties_ = WordHeadersAndFooters::AddSectionProperties(document);
  }
  auto& sections = document.MutableSections();
  if (!sections.empty() && sections.back()->sectionProperties_) {
    WordSection& last = *sections.back();
    // The header and footer stories stay with the references they were
    // made from: those move to the new properties only when these were empty.
    const bool referencesMove = !ooxml::FirstElement(section.sectionProperties_);
    // Must follow the emptiness test above, since the copy fills the target and the test would
    // then give the wrong answer.
    CopySectionProperties(last.sectionProperties_, section.sectionProperties_);
    // A w:sectPr in a paragraph ends the section before it. With sections A and B and a new C, B
    // takes the paragraph's w:sectPr and C takes the body-level one that B had.
    std::swap(last.sectionProperties_, section.sectionProperties_);
    // When the references did not move, they are still in the w:sectPr the new section has just
    // received, so the header and footer objects are swapped to follow them. When they moved, the
    // last section holds both already.
    if (!referencesMove) {
      std::swap(last.headers_, section.headers_);
      std::swap(last.footers_, section.footers_);
    }
  }
  // These refer to the section object itself, whose address stays the same when the owning pointer
  // moves into the list.
  section.margins_ = std::make_unique<WordMargins>(section);
  section.pageSizes_ = std::make_unique<WordPageSizes>(section);
  sections.push_back(std::move(owned));
  return section;
}

void WordSection::CopySectionProperties(pugi::xml_node source, pugi::xml_node target) {
  // A target with settings of its own, such as a page size, is left untouched.
  if (!HoldsOnlyBreakType(target)) return;
  const bool targetWasEmpty = !ooxml::FirstElement(target);
  for (pugi::xml_node child : ooxml::ChildElementList(source)) {
    if (ooxml::Is(child, w::headerReference) || ooxml::Is(child, w::footerReference) ||
        ooxml::Is(child, w::titlePg)) {
      // A target that holds a w:type keeps out references and the title-page flag, which then stay
      // with the source.
      if (!targetWasEmpty) continue;
      ooxml::AppendCopy(target, child);
      ooxml::RemoveElement(child);
    } else if (ooxml::Is(child, w::pgSz) || ooxml::Is(child, w::pgMar)) {
      // Runs for a target with only w:type too. Appending keeps the schema order there, because
      // w:type comes before w:pgSz and w:pgMar.
      if (!ooxml::FirstChild(target, ooxml::Is(child, w::pgSz) ? w::pgSz : w::pgMar))
        ooxml::AppendCopy(target, child);
    } else if (ooxml::Is(child, w::footnotePr) || ooxml::Is(child, w::endnotePr)) {
      if (!targetWasEmpty) continue;
      ooxml::AppendCopy(target, child);
      // Done after the copy, so the target keeps the restart rule and only the source, which
      // AddForm gives to the new section, loses it.
      ooxml::RemoveChildren(child, kNumRestart);
    } else if (targetWasEmpty) {
      ooxml::AppendCopy(target, child);
    }
  }
}

WordFootnoteSettings WordSection::AddFootnoteProperties(std::optional<WordNumberFormat> format,
                                                        std::optional<WordFootnotePosition> position,
                                                        std::optional<WordNoteNumberRestart> restart,
                                                        std::optional<std::int32_t> start) {
  const pugi::xml_node properties = WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::footnotePr);
  // Values not passed are cleared, not kept: a call with start 3 alone leaves w:numStart as the
  // only one of these four.
  for (ooxml::QName name : {kNumFmt, w::pos, kNumRestart, kNumStart}) ooxml::RemoveChildren(properties, name);
  if (position) AddNoteValue(properties, w::pos, values::ToOpenXml(*position));
  AddNoteNumbering(properties, format, restart, start);
  return WordFootnoteSettings(*this);
}

WordEndnoteSettings WordSection::AddEndnoteProperties(std::optional<WordNumberFormat> format,
                                                      std::optional<WordEndnotePosition> position,
                                                      std::optional<WordNoteNumberRestart> restart,
                                                      std::optional<std::int32_t> start) {
  const pugi::xml_node properties = WordSectionPropertyOrder::EnsureChild(sectionProperties_, w::endnotePr);
  ooxml::RemoveChildren(properties, w::pos);
  // A position alone keeps the numbering the section already has.
  if (format || restart || start || !position) {
    // Passing start 3 alone drops an earlier format and restart, while passing only a position
    // skips this step. With no arguments everything is cleared.
    for (ooxml::QName name : {kNumFmt, kNumRestart, kNumStart}) ooxml::RemoveChildren(properties, name);
  }
  if (position) {
    AddNoteValue(properties, w::pos, values::ToOpenXml(*position));
    // Reached only when a position is given; clearing the section's w:pos does not change the
    // document settings.
    document_->SetDocumentEndnotePosition(values::ToOpenXml(*position));
  }
  AddNoteNumbering(properties, format, restart, start);
  return WordEndnoteSettings(*this);
}

WordPageNumberSettings WordSection::AddPageNumbering(std::optional<WordNumberFormat> format,
                                                     std::optional<std::int32_t> start) {
  // The whole element goes, including attributes this method does not write. With neither format
  // nor start none is put back, so the call removes the section's page numbering settings.
  ooxml::RemoveElement(ooxml::FirstChild(sectionProperties_, w::pgNumType));
  if (format || start) {
    const pugi::xml_node numbering =
        ooxml::InsertElementInOrder(sectionProperties_, w::pgNumType, WordSectionPropertyOrder::kChildren);
    if (format) ooxml::SetAttribute(numbering, kFmt, values::ToOpenXml(*format));
    if (start) ooxml::SetAttribute(numbering, w::start, std::to_string(*start));
  }
  return WordPageNumberSettings(*this);
}

}  // namespace marlune::word
