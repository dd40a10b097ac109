/*
 * Ties one w:sectPr to the part of the body it governs and answers questions about both. LoadForm
 * makes a section, adds it to the document's list and fills its header and footer slots; the place
 * in that list is the section's ordinal. Slice uses the ordinal to pick the body children of the
 * section, and the element lists filter what it returns. Resolve uses the same ordinal to walk
 * back through earlier sections for an inherited header or footer. Column, break and numbering
 * getters read the w:sectPr directly.
 */
#include "word/sections/WordSection.h"

#include <limits>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/BlockContentControls.h"
#include "word/package/WordDocument.h"
#include "word/package/WordEmbeddedDocument.h"
#include "word/package/WordSettings.h"
#include "word/sections/WordHeaderFooterResolutionSnapshot.h"
#include "word/sections/WordHeadersAndFooters.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordPageSizes.h"
#include "word/toc/WordTableOfContentUpdates.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// The index of a token is the numeric value of its WordSectionBreakType, as both conversions below
// cast between the two; the order has to stay in step with that enumeration.
constexpr std::string_view kBreakTokens[] = {"nextPage", "nextColumn", "continuous", "evenPage", "oddPage"};

// Any type other than "first" and "even" lands in the default slot, an unknown one included.
WordHeaderFooterSlot SlotOf(std::string_view type) {
  if (type == "first") return WordHeaderFooterSlot::First;
  if (type == "even") return WordHeaderFooterSlot::Even;
  return WordHeaderFooterSlot::Default;
}

// A whole number of twips (a signed decimal with white space around it, or
// a universal measure); none otherwise.
std::optional<std::int64_t> WholeTwips(pugi::xml_node element, ooxml::QName name) {
  return ooxml::ReadLenientMeasure(element, name, ooxml::MeasureUnit::Twips, true);
}

}  // namespace

namespace WordSectionBreakTypeExtensions {

std::string_view ToOpenXml(WordSectionBreakType type) {
  // The cast to unsigned turns a negative value into a huge one, so the single test below rejects
  // values on both sides of the range.
  const auto index = static_cast<std::uint32_t>(type);
  if (index > 4) throw core::ArgumentOutOfRangeError("breakType", "Unsupported Word section break type.");
  return kBreakTokens[index];
}

// The comparison is exact: "NextPage" with a capital is rejected like any unknown token.
WordSectionBreakType ToOfficeEnum(std::string_view value) {
  for (int i = 0; i < 5; ++i) {
    if (kBreakTokens[i] == value) return static_cast<WordSectionBreakType>(i);
  }
  throw core::ArgumentOutOfRangeError("breakType", "Unsupported Word section break type.");
}

}  // namespace WordSectionBreakTypeExtensions

// Leaves the w:sectPr, the margins and the page sizes unset. LoadForm supplies them, so a section
// is ready for use only once that has returned.
WordSection::WordSection(WordDocument& document, pugi::xml_node paragraph)
    : document_(&document),
      startParagraph_(paragraph),
      headers_(std::make_unique<WordHeaders>()),
      footers_(std::make_unique<WordFooters>()) {}

WordSection::~WordSection() = default;

// With sectionProperties given, that element is used. Without it the section takes the first
// w:sectPr directly under the body, or a new one appended there. The returned reference points to
// an object owned by the document's list.
WordSection& WordSection::LoadForm(WordDocument& document, pugi::xml_node paragraph,
                                   pugi::xml_node sectionProperties) {
  auto owned = std::unique_ptr<WordSection>(new WordSection(document, paragraph));
  WordSection& section = *owned;
  if (sectionProperties) {
    section.sectionProperties_ = WordHeadersAndFooters::MakeSureSectionIsValid(document, sectionProperties);
  } else {
    const pugi::xml_node body = document.BodyRoot();
    section.sectionProperties_ = ooxml::FirstChild(body, w::sectPr);
    if (!section.sectionProperties_)
      section.sectionProperties_ = WordHeadersAndFooters::AddSectionProperties(document);
  }
  // The section joins the list before its stories are built, as the loop below reaches it through
  // Sections().back(). Moving the owner does not move the object, so the reference section stays
  // valid.
  document.MutableSections().push_back(std::move(owned));
  for (pugi::xml_node child : ooxml::ElementChildren(section.sectionProperties_)) {
    if (ooxml::Is(child, w::headerReference)) {
      auto header = std::make_unique<WordHeader>(document, section, child);
      const WordHeaderFooterSlot slot = SlotOf(header->Type());
      // Each type has one slot, so with two references of the same type the later one replaces the
      // story of the earlier one.
      document.Sections().back()->headers_->slots[static_cast<int>(slot)] = std::move(header);
    } else if (ooxml::Is(child, w::footerReference)) {
      auto footer = std::make_unique<WordFooter>(document, section, child);
      const WordHeaderFooterSlot slot = SlotOf(footer->Type());
      document.Sections().back()->footers_->slots[static_cast<int>(slot)] = std::move(footer);
    }
  }
  section.margins_ = std::make_unique<WordMargins>(section);
  section.pageSizes_ = std::make_unique<WordPageSizes>(section);
  return section;
}

// Compares addresses, so it finds this very object. The position is searched on each call and not
// stored, and therefore follows changes to the list.
int WordSection::GetSectionOrdinal() const {
  const auto& sections = document_->Sections();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].get() == this) return static_cast<int>(i);
  }
  throw core::InvalidOperationError("The section is not attached to the document.");
}

// At least 1 even for an empty list, so that Slice can take 1 from it without wrapping below zero.
int WordSection::GetSectionCount() const {
  return std::max<int>(1, static_cast<int>(document_->Sections().size()));
}

// Missing elements give empty nodes, so a paragraph without w:pPr simply yields false. The
// w:sectPr at the end of the body is no paragraph and does not count as a boundary.
bool WordSection::IsSectionBoundaryParagraph(pugi::xml_node element) {
  return ooxml::Is(element, w::p) && ooxml::FirstChild(ooxml::FirstChild(element, w::pPr), w::sectPr);
}

// True only when the paragraph holds nothing but w:pPr, and that holds nothing but w:sectPr. A run
// or even a paragraph style makes it an ordinary paragraph that also ends a section.
bool WordSection::IsPureSectionBreakParagraph(pugi::xml_node element) {
  if (!IsSectionBoundaryParagraph(element)) return false;
  for (pugi::xml_node child : ooxml::ElementChildren(element)) {
    if (!ooxml::Is(child, w::pPr)) return false;
  }
  for (pugi::xml_node child : ooxml::ElementChildren(ooxml::FirstChild(element, w::pPr))) {
    if (!ooxml::Is(child, w::sectPr)) return false;
  }
  return true;
}

// A boundary paragraph belongs to the section it ends, so it is stored before the index moves on.
// With two sections and the children p1, p2 with w:sectPr, p3 and the body's w:sectPr, the slices
// are p1, p2 and p3, w:sectPr.
std::vector<std::vector<pugi::xml_node>> WordSection::SplitBodyBySection(pugi::xml_node body,
                                                                         std::size_t sectionCount) {
  const std::size_t m = std::max<std::size_t>(sectionCount, 1);
  std::vector<std::vector<pugi::xml_node>> slices(m);
  std::size_t index = 0;
  for (pugi::xml_node child : ooxml::ElementChildren(body)) {
    slices[index].push_back(child);
    // The index stops at the last slice: when the body has more boundaries than sections, the
    // surplus content collects there and no write goes past the end.
    if (IsSectionBoundaryParagraph(child) && index < m - 1) ++index;
  }
  return slices;
}

// Takes the slice from the document's snapshot when there is one, else walks the body with the
// same boundary rule as SplitBodyBySection. The two walks have to change together. The ordinal is
// looked up first, so a section outside the list throws even when there is no body.
std::vector<pugi::xml_node> WordSection::Slice() const {
  const int ordinal = GetSectionOrdinal();
  const pugi::xml_node body = document_->TryGetBodyRoot();
  if (!body) return {};
  if (const auto* snapshot = document_->GetBodySectionSnapshot(body)) return (*snapshot)[ordinal];
  const std::size_t m = static_cast<std::size_t>(GetSectionCount());
  std::vector<pugi::xml_node> slice;
  std::size_t index = 0;
  for (pugi::xml_node child : ooxml::ElementChildren(body)) {
    // Once the index has passed the ordinal nothing more can belong to this section, so the rest
    // of a long body is not visited.
    if (index > static_cast<std::size_t>(ordinal)) break;
    if (index == static_cast<std::size_t>(ordinal)) slice.push_back(child);
    if (IsSectionBoundaryParagraph(child) && index < m - 1) ++index;
  }
  return slice;
}

std::vector<pugi::xml_node> WordSection::BodyElements() const {
  return Slice();
}

// Holds direct children of the body only: paragraphs inside tables or content controls are left
// out, as are those that serve merely as a section break.
std::vector<pugi::xml_node> WordSection::ParagraphElements() const {
  std::vector<pugi::xml_node> paragraphs;
  for (pugi::xml_node child : Slice()) {
    if (ooxml::Is(child, w::p) && !IsPureSectionBreakParagraph(child)) paragraphs.push_back(child);
  }
  return paragraphs;
}

std::vector<pugi::xml_node> WordSection::TableElements() const {
  std::vector<pugi::xml_node> tables;
  for (pugi::xml_node child : Slice()) {
    if (ooxml::Is(child, w::tbl)) tables.push_back(child);
  }
  return tables;
}

std::vector<pugi::xml_node> WordSection::GetSdtBlockList() const {
  std::vector<pugi::xml_node> blocks;
  for (pugi::xml_node child : Slice()) {
    if (ooxml::Is(child, w::sdt)) blocks.push_back(child);
  }
  return blocks;
}

// Builds new wrapper objects on each call, in body order. The false passed below means that
// listing a table of contents also queues its update, so this is more than a read.
std::vector<std::unique_ptr<WordElement>> WordSection::BlockControlElements() const {
  std::vector<std::unique_ptr<WordElement>> elements;
  for (pugi::xml_node child : Slice()) {
    if (ooxml::Is(child, w::altChunk)) {
      elements.push_back(std::make_unique<WordEmbeddedDocument>(document_, child));
    } else if (ooxml::Is(child, w::sdt)) {
      elements.push_back(ConvertStdBlockToWordElements(*document_, child, false));
    }
  }
  return elements;
}

// The document part gallery is asked first, then the shape of the content, and whatever is left
// becomes a plain content control. A cover page that starts with a picture is therefore still a
// cover page.
std::unique_ptr<WordElement> WordSection::ConvertStdBlockToWordElements(
    WordDocument& document, pugi::xml_node sdt, bool keepTableOfContentsFieldsAsTheyAre) {
  if (!sdt) {
    pugi::xml_node empty = ooxml::AppendElement(document.Scratch(), w::sdt);
    return std::make_unique<WordStructuredDocumentTag>(document, empty);
  }
  const pugi::xml_node gallery = ooxml::FirstChild(
      ooxml::FirstChild(ooxml::FirstChild(sdt, w::sdtPr), w::docPartObj), w::docPartGallery);
  const auto value = ooxml::Attribute(gallery, w::val);
  if (value && *value == "Cover Pages") return std::make_unique<WordCoverPage>(document, sdt);
  if (value && *value == "Table of Contents") {
    if (!keepTableOfContentsFieldsAsTheyAre)
      WordTableOfContentUpdates::QueueUpdateOnOpen(document, sdt, false);
    return std::make_unique<WordTableOfContent>(document, sdt, !keepTableOfContentsFieldsAsTheyAre);
  }
  if (IsWatermarkBlock(sdt)) return std::make_unique<WordWatermark>(document, sdt);
  return std::make_unique<WordStructuredDocumentTag>(document, sdt);
}

// Looks only at the first run of the first paragraph directly inside the content; a w:pict further
// on does not make the block a watermark.
bool WordSection::IsWatermarkBlock(pugi::xml_node sdt) {
  const pugi::xml_node paragraph = ooxml::FirstChild(ooxml::FirstChild(sdt, w::sdtContent), w::p);
  return static_cast<bool>(ooxml::FirstChild(ooxml::FirstChild(paragraph, w::r), w::pict));
}

// No w:type means a next-page break, whereas a w:val outside the five tokens throws.
WordSectionBreakType WordSection::BreakType() const {
  const auto value = ooxml::Attribute(ooxml::FirstChild(sectionProperties_, w::type), w::val);
  if (!value) return WordSectionBreakType::NextPage;
  return WordSectionBreakTypeExtensions::ToOfficeEnum(*value);
}

// A readable w:num wins. Otherwise the w:col children are counted, but only when w:equalWidth is
// written and off: w:equalWidth="0" with three w:col gives 3. With no w:col either, the answer is
// none rather than 0.
std::optional<std::int32_t> WordSection::ColumnCount() const {
  const pugi::xml_node cols = ooxml::FirstChild(sectionProperties_, w::cols);
  if (const auto num = ooxml::ReadInt16(cols, w::num)) return static_cast<std::int32_t>(*num);
  const auto equal = ooxml::Attribute(cols, w::equalWidth);
  if (equal && !ooxml::ParseOnOff(*equal, w::equalWidth)) {
    int count = 0;
    for (pugi::xml_node col : ooxml::ElementChildren(cols, w::col)) count += col ? 1 : 0;
    if (count > 0) return count;
  }
  return std::nullopt;
}

std::optional<core::OfficeLength> WordSection::ColumnsSpace() const {
  const auto twips = WholeTwips(ooxml::FirstChild(sectionProperties_, w::cols), w::space);
  return twips ? std::optional(ooxml::TwipsToLength(*twips)) : std::nullopt;
}

bool WordSection::HasColumnSeparator() const {
  return ooxml::ReadOnOffAttribute(ooxml::FirstChild(sectionProperties_, w::cols), w::sep, false);
}

// Explicit columns count only when w:equalWidth is written and off; otherwise the list is empty,
// whatever w:col children there are.
std::vector<WordSectionColumn> WordSection::ColumnDefinitions() const {
  const pugi::xml_node cols = ooxml::FirstChild(sectionProperties_, w::cols);
  const auto equal = ooxml::Attribute(cols, w::equalWidth);
  if (!cols || !equal || ooxml::ParseOnOff(*equal, w::equalWidth)) return {};
  std::vector<WordSectionColumn> columns;
  for (pugi::xml_node col : ooxml::ElementChildren(cols, w::col)) {
    const auto width = WholeTwips(col, w::wAttr);
    // A width that is missing, unreadable, zero or negative is an error, not a column to skip,
    // since dropping one would shift the columns after it.
    if (!width || *width <= 0)
      throw core::InvalidDataError("An explicit section column has an invalid width.");
    std::optional<core::OfficeLength> space;
    // An absent w:space stays none, so a caller can tell it from a written gap of 0, which is
    // accepted.
    if (ooxml::Attribute(col, w::space)) {
      const auto gap = WholeTwips(col, w::space);
      if (!gap || *gap < 0)
        throw core::InvalidDataError("An explicit section column has an invalid following gap.");
      space = ooxml::TwipsToLength(*gap);
    }
    columns.push_back({ooxml::TwipsToLength(*width), space});
  }
  return columns;
}

bool WordSection::RtlGutter() const {
  return ooxml::ReadOnOffElement(ooxml::FirstChild(sectionProperties_, w::rtlGutter));
}

bool WordSection::DocumentOddEvenSettingEnabled() const {
  return ooxml::ReadOnOffElement(
      ooxml::FirstChild(WordSettings::FindSettings(*document_), w::evenAndOddHeaders));
}

// Gives none for a start of zero or below. In later sections the number moves up by one when it
// does not suit the break: 4 after an odd-page break becomes 5, 3 after an even-page break becomes
// 4. The first section, ordinal 0, keeps its number, and its break type is not read at all.
std::optional<std::int32_t> WordSection::GetEffectivePageNumberStart() const {
  const auto start = ooxml::ReadInt32(ooxml::FirstChild(sectionProperties_, w::pgNumType), w::start);
  if (!start || *start <= 0) return std::nullopt;
  std::int64_t value = *start;
  if (GetSectionOrdinal() != 0) {
    const WordSectionBreakType type = BreakType();
    if ((type == WordSectionBreakType::OddPage && value % 2 == 0) ||
        (type == WordSectionBreakType::EvenPage && value % 2 != 0)) {
      // The largest 32-bit value is odd, so only an even-page break can get here. The check keeps
      // the cast at the end within range.
      if (value == std::numeric_limits<std::int32_t>::max()) {
        throw core::OverflowError("Arithmetic operation resulted in an overflow.");
      }
      ++value;
    }
  }
  return static_cast<std::int32_t>(value);
}

// Made on first use and kept by the section, so later calls return the same object.
WordPageSetup& WordSection::PageSetup() {
  if (!pageSetup_) pageSetup_ = std::make_unique<WordPageSetup>(*this);
  return *pageSetup_;
}

std::string WordSection::GetType(std::optional<std::string_view> typeAttribute) {
  if (typeAttribute && *typeAttribute == "even") return "even";
  if (typeAttribute && *typeAttribute == "first") return "first";
  return "default";
}

// Prefers the stories recorded in a current snapshot. Without one, or when it does not know this
// section, the search goes from this section back to the first: if section 2 and section 1 have no
// "first" reference but section 0 has, the story of section 0 is returned. Null means that no
// section up to this one has such a reference.
WordHeaderFooter* WordSection::Resolve(std::string_view type, bool header) const {
  if (const auto* snapshot = WordHeaderFooterResolutionSnapshot::Current(*document_)) {
    if (const auto* stories = snapshot->Find(*this))
      return header ? stories->Header(type) : stories->Footer(type);
  }
  const auto& sections = document_->Sections();
  for (int i = GetSectionOrdinal(); i >= 0; --i) {
    const WordSection& section = *sections[i];
    const bool has = header ? WordHeadersAndFooters::GetHeaderReference(section, type)
                            : WordHeadersAndFooters::GetFooterReference(section, type);
    // The nearest section with a direct reference ends the search, and the content of its slot is
    // the answer, whatever earlier sections hold.
    if (!has) continue;
    const WordHeaderFooterSlot slot = SlotOf(type);
    // The cast gives both branches the common base type that the conditional operator needs.
    return header ? static_cast<WordHeaderFooter*>(section.headers_->Get(slot)) : section.footers_->Get(slot);
  }
  return nullptr;
}

WordHeaderFooter* WordSection::ResolveHeader(std::string_view type) const {
  return Resolve(type, true);
}
WordHeaderFooter* WordSection::ResolveFooter(std::string_view type) const {
  return Resolve(type, false);
}

}  // namespace marlune::word
