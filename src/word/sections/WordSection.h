#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/office/OfficeLength.h"
#include "word/WordElement.h"
#include "word/paragraphs/values/WordValueEnums.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordNoteSettings.h"
#include "word/sections/WordPageNumberSettings.h"

namespace marlune::word {

class WordDocument;
class WordPageSizes;
class WordMargins;
class WordPageSetup;
class WordParagraph;
class WordSmartArt;
class WordTable;

enum class WordSectionBreakType { NextPage = 0, NextColumn = 1, Continuous = 2, EvenPage = 3, OddPage = 4 };

namespace WordSectionBreakTypeExtensions {
std::string_view ToOpenXml(WordSectionBreakType type);
WordSectionBreakType ToOfficeEnum(std::string_view value);
}  // namespace WordSectionBreakTypeExtensions

// One explicit column of a section with unequal columns. The width must
// come to more than 0 twips and the space after to at least 0
// (ArgumentOutOfRangeError on "width" / "spaceAfter"), both within 32 bits
// (OverflowError).
struct WordSectionColumn {
  WordSectionColumn(core::OfficeLength width, std::optional<core::OfficeLength> spaceAfter = std::nullopt);
  core::OfficeLength Width;
  std::optional<core::OfficeLength> SpaceAfter;
};

// The stretch of the body one w:sectPr governs. Sections are made by
// WordDocument::LoadSections and owned by the document; every query reads
// the element tree as it is at the time of the call.
class WordSection {
 public:
  // The load form: appends the new section to the document's list, reads
  // its header and footer references and returns it.
  static WordSection& LoadForm(WordDocument& document, pugi::xml_node paragraph,
                               pugi::xml_node sectionProperties);
  // The add-section form (off the conversion road): a section over the
  // paragraph's w:pPr/w:sectPr ("Paragraph does not contain section
  // properties." without one), or without a paragraph over the body's first
  // w:sectPr, made when missing. It becomes the last section and keeps the
  // body-level w:sectPr; the paragraph's w:sectPr, first filled from that
  // one (CopySectionProperties), goes to the section before it. Header and
  // footer stories stay with the references they were made from.
  static WordSection& AddForm(WordDocument& document, pugi::xml_node paragraph = {});
  ~WordSection();

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node SectionProperties() const noexcept { return sectionProperties_; }
  pugi::xml_node StartParagraph() const noexcept { return startParagraph_; }
  const WordHeaders& Headers() const noexcept { return *headers_; }
  const WordFooters& Footers() const noexcept { return *footers_; }
  // For the operations that create headers and footers.
  WordHeaders& MutableHeaders() noexcept { return *headers_; }
  WordFooters& MutableFooters() noexcept { return *footers_; }

  int GetSectionOrdinal() const;
  int GetSectionCount() const;

  // The model elements of the slice in order: paragraph facades (pure
  // section-break paragraphs left out), embedded documents, block controls
  // and editable tables.
  std::vector<std::unique_ptr<WordElement>> GetWordElements() const;
  std::vector<WordParagraph> Paragraphs() const;
  std::vector<std::unique_ptr<WordTable>> GetTablesList() const;
  // Each table of the slice followed by its nested tables.
  std::vector<std::unique_ptr<WordTable>> TablesIncludingNestedTables() const;
  static std::vector<WordParagraph> GetParagraphsOfAllSections(WordDocument& document);
  // The watermarks of the slice's block controls, then those of this
  // section's own default, even and first headers (no inheritance, no
  // footers).
  std::vector<WordWatermark> Watermarks() const;
  // The paragraphs of Paragraphs() that show a SmartArt diagram, and those diagrams.
  std::vector<WordParagraph> ParagraphsSmartArts() const;
  std::vector<WordSmartArt> SmartArts() const;

  // The direct children of the body that this section governs, in order.
  std::vector<pugi::xml_node> BodyElements() const;
  // Its top-level w:p elements, pure section-break paragraphs left out.
  std::vector<pugi::xml_node> ParagraphElements() const;
  std::vector<pugi::xml_node> TableElements() const;
  std::vector<pugi::xml_node> GetSdtBlockList() const;
  // The elements block walkers make from the slice's altChunks and block
  // content controls, in order (paragraphs and tables come with their facades).
  std::vector<std::unique_ptr<WordElement>> BlockControlElements() const;

  WordSectionBreakType BreakType() const;
  std::optional<std::int32_t> ColumnCount() const;
  std::optional<core::OfficeLength> ColumnsSpace() const;
  bool HasColumnSeparator() const;
  std::vector<WordSectionColumn> ColumnDefinitions() const;
  bool RtlGutter() const;
  bool DocumentOddEvenSettingEnabled() const;
  std::optional<std::int32_t> GetEffectivePageNumberStart() const;

  // Editing (off the conversion road). Each replaces what it writes: the
  // note numbering of w:footnotePr / w:endnotePr (the endnote position also
  // in the settings, where Word reads it), and the section's w:pgNumType.
  WordFootnoteSettings AddFootnoteProperties(std::optional<WordNumberFormat> format = std::nullopt,
                                             std::optional<WordFootnotePosition> position = std::nullopt,
                                             std::optional<WordNoteNumberRestart> restart = std::nullopt,
                                             std::optional<std::int32_t> start = std::nullopt);
  WordEndnoteSettings AddEndnoteProperties(std::optional<WordNumberFormat> format = std::nullopt,
                                           std::optional<WordEndnotePosition> position = std::nullopt,
                                           std::optional<WordNoteNumberRestart> restart = std::nullopt,
                                           std::optional<std::int32_t> start = std::nullopt);
  WordPageNumberSettings AddPageNumbering(std::optional<WordNumberFormat> format = std::nullopt,
                                          std::optional<std::int32_t> start = std::nullopt);
  // What a new section's w:sectPr (target) takes from the last one's
  // (source). Nothing when target holds more than a w:type; into an empty
  // target everything is copied, the header and footer references and the
  // title-page flag moving over, and the source's notes stop restarting
  // their numbering; a target holding only w:type gets the page size and
  // margins.
  static void CopySectionProperties(pugi::xml_node source, pugi::xml_node target);

  // Content editing (off the conversion road). A new paragraph (with the
  // text, when there is one) appended to the slice; a paragraph facade's
  // w:p moved (or, from another tree, copied) to the end of the slice.
  WordParagraph AddParagraph(std::u16string_view text = {});
  WordParagraph AppendParagraphToSection(const WordParagraph* paragraph);
  // The element placed at the end of the slice: before the insertion
  // boundary, else before this section's body-level w:sectPr, else at the
  // end of the body. Returns the element now in the body.
  pugi::xml_node AppendElementToSection(pugi::xml_node element);
  // What new content of the slice goes before: the body's final w:sectPr for
  // the last section, else this section's boundary, else (for a section
  // before the last) the next boundary found after it.
  pugi::xml_node GetInsertionBoundaryElement();
  // This section's w:sectPr when it is a child of the body, else the
  // body-level paragraph holding it, else the start paragraph when it is
  // one of the body's children; none otherwise.
  pugi::xml_node GetSectionBoundaryElement() const;

  // Property setters (off the conversion road).
  void SetBreakType(WordSectionBreakType type);
  // InvalidOperationError while explicit columns of another count stand.
  void SetColumnCount(std::optional<std::int32_t> count);
  void SetColumnsSpace(std::optional<core::OfficeLength> space);
  void SetHasColumnSeparator(bool value);
  // Explicit columns (an empty list: equal columns again); more than 32,767
  // is an ArgumentError on "value".
  void SetColumnDefinitions(const std::vector<WordSectionColumn>& columns);
  void SetRtlGutter(bool value);

  WordPageSizes& PageSizes() const noexcept { return *pageSizes_; }
  WordMargins& Margins() const noexcept { return *margins_; }
  WordPageSetup& PageSetup();

  // The story this section shows for "default", "first" or "even",
  // inherited from the nearest earlier section with such a reference.
  WordHeaderFooter* ResolveHeader(std::string_view type) const;
  WordHeaderFooter* ResolveFooter(std::string_view type) const;

  // "even", "first", else "default".
  static std::string GetType(std::optional<std::string_view> typeAttribute);
  static bool IsSectionBoundaryParagraph(pugi::xml_node element);
  static bool IsPureSectionBreakParagraph(pugi::xml_node element);
  static std::vector<std::vector<pugi::xml_node>> SplitBodyBySection(pugi::xml_node body,
                                                                     std::size_t sectionCount);
  static std::unique_ptr<WordElement> ConvertStdBlockToWordElements(WordDocument& document,
                                                                    pugi::xml_node sdt,
                                                                    bool keepTableOfContentsFieldsAsTheyAre);
  static bool IsWatermarkBlock(pugi::xml_node sdt);
  // A watermark facade for each block control that passes the watermark test, in order.
  static std::vector<WordWatermark> ConvertStdBlockToWatermark(WordDocument& document,
                                                               const std::vector<pugi::xml_node>& blocks);

  // The projection of a w:p into its facades, appended to target in
  // document order (defined beside the paragraph facade).
  static void AppendParagraphToWordParagraphs(WordDocument& document, pugi::xml_node paragraph,
                                              std::vector<WordParagraph>& target,
                                              const core::CancellationToken& cancellation = {});
  static std::vector<WordParagraph> ConvertParagraphsToWordParagraphs(
      WordDocument& document, const std::vector<pugi::xml_node>& paragraphs);

 private:
  friend class WordDocument;
  WordSection(WordDocument& document, pugi::xml_node paragraph);
  std::vector<pugi::xml_node> Slice() const;
  WordHeaderFooter* Resolve(std::string_view type, bool header) const;

  WordDocument* document_;
  pugi::xml_node sectionProperties_;
  pugi::xml_node startParagraph_;
  std::unique_ptr<WordHeaders> headers_;
  std::unique_ptr<WordFooters> footers_;
  std::unique_ptr<WordMargins> margins_;
  std::unique_ptr<WordPageSizes> pageSizes_;
  std::unique_ptr<WordPageSetup> pageSetup_;
};

}  // namespace marlune::word
