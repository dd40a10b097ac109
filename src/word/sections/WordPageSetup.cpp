/*
 * Switches first-page and even-page headers and footers on and off, and hands out the stories that
 * belong to them. The first-page switch lives in the section's w:sectPr, the even-page switch in
 * the document's settings. The setters write the switch and let WordHeadersAndFooters add the
 * missing references, which also fills the section's story slots. GetOrCreate builds on this: it
 * looks in a slot, runs the matching setter when the slot is empty and looks again.
 */
#include "word/sections/WordPageSetup.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/package/WordSettings.h"
#include "word/sections/WordHeadersAndFooters.h"
#include "word/sections/WordSection.h"
#include "word/sections/WordSectionPropertyOrder.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// w:evenAndOddHeaders and the settings that follow it in schema order, so
// that a new one lands in its place among those a settings part usually has.
const std::initializer_list<ooxml::QName> kEvenAndOddHeadersOrder = {
    {"w:evenAndOddHeaders"},
    {"w:bookFoldRevPrinting"},
    {"w:bookFoldPrinting"},
    {"w:bookFoldPrintingSheets"},
    {"w:drawingGridHorizontalSpacing"},
    {"w:drawingGridVerticalSpacing"},
    {"w:displayHorizontalDrawingGridEvery"},
    {"w:displayVerticalDrawingGridEvery"},
    {"w:doNotUseMarginsForDrawingGridOrigin"},
    {"w:drawingGridHorizontalOrigin"},
    {"w:drawingGridVerticalOrigin"},
    {"w:doNotShadeFormData"},
    {"w:noPunctuationKerning"},
    {"w:characterSpacingControl"},
    {"w:printTwoOnOne"},
    {"w:strictFirstAndLastChars"},
    {"w:noLineBreaksAfter"},
    {"w:noLineBreaksBefore"},
    {"w:savePreviewPicture"},
    {"w:doNotValidateAgainstSchema"},
    {"w:saveInvalidXml"},
    {"w:ignoreMixedContent"},
    {"w:alwaysShowPlaceholderText"},
    {"w:doNotDemarcateInvalidXml"},
    {"w:saveXmlDataOnly"},
    {"w:useXSLTWhenSaving"},
    {"w:saveThroughXslt"},
    {"w:showXMLTags"},
    {"w:alwaysMergeEmptyNamespace"},
    {"w:updateFields"},
    {"w:hdrShapeDefaults"},
    {"w:footnotePr"},
    {"w:endnotePr"},
    {"w:compat"},
    {"w:docVars"},
    {"w:rsids"},
    {"m:mathPr"},
    {"w:attachedSchema"},
    {"w:themeFontLang"},
    {"w:clrSchemeMapping"},
    {"w:doNotIncludeSubdocsInStats"},
    {"w:doNotAutoCompressPictures"},
    {"w:forceUpgrade"},
    {"w:captions"},
    {"w:readModeInkLockDown"},
    {"w:smartTagType"},
    {"w:schemaLibrary"},
    {"w:shapeDefaults"},
    {"w:doNotEmbedSmartTags"},
    {"w:decimalSymbol"},
    {"w:listSeparator"},
};

}  // namespace

bool WordPageSetup::DifferentFirstPage() const {
  return ooxml::ReadOnOffElement(ooxml::FirstChild(section_->SectionProperties(), w::titlePg));
}

// The setting alone is not enough. Resolving goes back through earlier sections, so an even header
// inherited from one of them counts as well. The setting is tested first, which spares that search
// when it is off.
bool WordPageSetup::DifferentOddAndEvenPages() const {
  if (!section_->DocumentOddEvenSettingEnabled()) return false;
  return section_->ResolveHeader("even") != nullptr || section_->ResolveFooter("even") != nullptr;
}

WordMargins& WordPageSetup::Margins() const {
  return section_->Margins();
}
WordPageSizes& WordPageSetup::PageSizes() const {
  return section_->PageSizes();
}

// Switching off leaves the header and footer parts in place, so switching on again brings back the
// same stories.
void WordPageSetup::SetDifferentFirstPage(bool value) {
  const pugi::xml_node sectionProperties = section_->SectionProperties();
  if (!value) {
    ooxml::RemoveChildren(sectionProperties, w::titlePg);
    return;
  }
  // An element that is already there may carry a w:val that turns it off, so the value is
  // overwritten. A new element needs no w:val, since its presence alone means on.
  if (const pugi::xml_node titlePage = ooxml::FirstChild(sectionProperties, w::titlePg)) {
    ooxml::SetAttribute(titlePage, w::val, "true");
  } else {
    ooxml::InsertElementInOrder(sectionProperties, w::titlePg, WordSectionPropertyOrder::kChildren);
  }
  // Header and footer are added as a pair, even when the caller, such as GetOrCreateHeader, wants
  // only one of them.
  WordHeadersAndFooters::AddHeaderReference(section_->Document(), *section_, "first");
  WordHeadersAndFooters::AddFooterReference(section_->Document(), *section_, "first");
}

// The references belong to this section, but the setting belongs to the document: switching it off
// here makes DifferentOddAndEvenPages false for the other sections too.
void WordPageSetup::SetDifferentOddAndEvenPages(bool value) {
  WordDocument& document = section_->Document();
  if (!value) {
    // FindSettings is used here and GetSettings below, because switching off must not create a
    // settings part merely to remove something from it.
    ooxml::RemoveChildren(WordSettings::FindSettings(document), w::evenAndOddHeaders);
    return;
  }
  const pugi::xml_node settings = WordSettings::GetSettings(document);
  WordHeadersAndFooters::AddHeaderReference(document, *section_, "even");
  WordHeadersAndFooters::AddFooterReference(document, *section_, "even");
  if (const pugi::xml_node setting = ooxml::FirstChild(settings, w::evenAndOddHeaders)) {
    ooxml::SetAttribute(setting, w::val, "true");
  } else {
    ooxml::InsertElementInOrder(settings, w::evenAndOddHeaders, kEvenAndOddHeadersOrder);
  }
}

// Default stories have no switch of their own, so adding the references is all there is to do.
void WordPageSetup::AddDefaultHeaderAndFooter() {
  WordHeadersAndFooters::AddHeaderReference(section_->Document(), *section_, "default");
  WordHeadersAndFooters::AddFooterReference(section_->Document(), *section_, "default");
}

// Looks only in the section's own slots, so a story that is merely inherited from an earlier
// section does not count and a new one is made. The second lookup can succeed only because stories
// refers to the section's live set, which the setter has filled in the meantime; a copy taken
// beforehand would still be empty. For First with an empty slot the path is
// SetDifferentFirstPage(true), AddHeaderReference, then the slot again.
template <typename Story>
Story& WordPageSetup::GetOrCreate(const WordHeaderFooterSet<Story>& stories, WordHeaderFooterType type,
                                  const StoryMessages& messages) {
  switch (type) {
    case WordHeaderFooterType::Default:
      if (!stories.Default()) AddDefaultHeaderAndFooter();
      if (Story* story = stories.Default()) return *story;
      throw core::InvalidOperationError(messages.defaultFailed);
    case WordHeaderFooterType::First:
      // A filled slot is returned as it is, and the switch is then left untouched, on or off.
      if (!stories.First()) SetDifferentFirstPage(true);
      if (Story* story = stories.First()) return *story;
      throw core::InvalidOperationError(messages.firstFailed);
    case WordHeaderFooterType::Even:
      if (!stories.Even()) SetDifferentOddAndEvenPages(true);
      if (Story* story = stories.Even()) return *story;
      throw core::InvalidOperationError(messages.evenFailed);
  }
  // Reached only by a value outside the three enumerators, for instance one cast from a number.
  throw core::ArgumentOutOfRangeError("type", messages.unsupported);
}

WordHeader& WordPageSetup::GetOrCreateHeader(WordHeaderFooterType type) {
  static constexpr StoryMessages kMessages{"Failed to create default header.",
                                           "Failed to create first-page header.",
                                           "Failed to create even-page header.", "Unsupported header type."};
  return GetOrCreate(section_->Headers(), type, kMessages);
}

WordFooter& WordPageSetup::GetOrCreateFooter(WordHeaderFooterType type) {
  static constexpr StoryMessages kMessages{"Failed to create default footer.",
                                           "Failed to create first-page footer.",
                                           "Failed to create even-page footer.", "Unsupported footer type."};
  return GetOrCreate(section_->Footers(), type, kMessages);
}

}  // namespace marlune::word
