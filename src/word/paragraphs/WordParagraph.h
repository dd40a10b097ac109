#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/Stream.h"
#include "core/office/OfficeLength.h"
#include "core/office/OfficeValueHash.h"
#include "core/ooxml/QName.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraphStyle.h"
#include "word/paragraphs/runs/WordBreak.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordDocument;
class WordSection;
class WordHeaderFooter;
class WordHeader;
class WordFooter;
class WordTableCell;
class WordTextBox;
class WordTabStop;
class WordImage;
class WordShape;
class WordPictureControl;
class WordStructuredDocumentTag;
class WordField;
class WordBookmark;
class WordCheckBox;
class WordDatePicker;
class WordDropDownList;
class WordComboBox;
class WordRepeatingSection;
class WordFootNote;
class WordEndNote;
class WordHyperLink;
class WordEquation;
class WordSmartArt;
class WordChart;
struct WordImageOptions;

// Positions (UTF-16 indices into a text) of non-text breaks: false for a
// page break, true for any other (a column break).
using WordBreakPositions = std::map<std::size_t, bool>;

// The container a paragraph belongs to; at most one member is set.
struct WordParagraphParent {
  WordSection* section = nullptr;
  WordHeaderFooter* story = nullptr;  // a header or a footer
  std::shared_ptr<WordTableCell> cell;
  std::shared_ptr<WordTextBox> textBox;
  bool IsNone() const noexcept { return !section && !story && !cell && !textBox; }
};

// One w:p together with at most one of its inline elements (a run, the runs
// of one complex field, a hyperlink, a simple field, a bookmark start, an
// equation, a math paragraph or an inline content control). A paragraph is
// read as the list of facades the projection makes of it
// (WordSection::AppendParagraphToWordParagraphs). Facades read the tree on
// every call; only the parent container is cached.
class WordParagraph final : public WordElement {
 public:
  WordParagraph(WordDocument& document, pugi::xml_node paragraph) noexcept
      : WordElement(WordElementKind::Paragraph), document_(&document), paragraph_(paragraph) {}

  static WordParagraph ForRun(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node run);
  static WordParagraph ForFieldRuns(WordDocument& document, pugi::xml_node paragraph,
                                    std::vector<pugi::xml_node> runs);
  static WordParagraph ForInline(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node element);
  // A run content view: the text and breaks read copies of a subset of the
  // run's children, kept in a detached run of the document's scratch tree.
  WordParagraph CreateContentView(const std::vector<pugi::xml_node>& children) const;
  // A run content view over a detached run that already holds copies of
  // those children, in their order.
  WordParagraph CreateContentView(pugi::xml_node contentRun, std::vector<pugi::xml_node> children) const;

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Paragraph() const noexcept { return paragraph_; }
  pugi::xml_node Run() const noexcept { return run_; }
  pugi::xml_node ContentViewRun() const noexcept { return contentViewRun_; }
  const std::optional<std::vector<pugi::xml_node>>& FieldRuns() const noexcept { return fieldRuns_; }
  // The w:hyperlink the facade stands in, as an element; Hyperlink gives its facade.
  pugi::xml_node HyperlinkElement() const noexcept { return hyperlink_; }
  pugi::xml_node SimpleField() const noexcept { return simpleField_; }
  pugi::xml_node BookmarkStart() const noexcept { return bookmarkStart_; }
  pugi::xml_node Math() const noexcept { return math_; }
  pugi::xml_node MathParagraph() const noexcept { return mathParagraph_; }
  pugi::xml_node InlineContentControl() const noexcept { return inlineControl_; }
  void SetRun(pugi::xml_node run) noexcept { run_ = run; }
  void SetHyperlink(pugi::xml_node hyperlink) noexcept { hyperlink_ = hyperlink; }

  // Visible text.
  std::u16string Text() const;
  static std::u16string ReadVisibleText(pugi::xml_node element);
  static std::u16string ReadVisibleText(pugi::xml_node element, char16_t replacement);
  static void AppendVisibleText(std::u16string& builder, pugi::xml_node element,
                                WordBreakPositions* positions);
  static std::u16string ReadWordprocessingText(pugi::xml_node t);
  // The character a run element without text of its own stands for: a tab
  // (w:tab, w:ptab), a line feed (w:cr, a text-wrapping w:br), U+2011 for a
  // non-breaking hyphen, U+00AD for a soft hyphen and U+2028 for a page or
  // column break; none for any other element.
  static std::optional<char16_t> ReadRunCharacter(pugi::xml_node element);
  static std::u16string ReadComplexFieldResultText(const std::vector<pugi::xml_node>& runs,
                                                   WordBreakPositions* positions);
  std::optional<WordBreakPositions> GetNonTextBreakPositions() const;

  // Editing (documents built or imported in code; conversion never edits).
  // Replaces the text of the facade's inline element (a run, a content
  // control, a hyperlink, a simple field or a complex field's result; else
  // a new run of the paragraph). Line feeds become line breaks, tabs tabs;
  // the page and column breaks of the old text come back at their place.
  // An equation's content becomes one math run of the text.
  void SetText(std::u16string_view value);
  // Sets the text of a run holding only w:rPr and w:t children, when the
  // text holds no line or paragraph separator and no tab.
  static bool TrySetSimpleRunText(pugi::xml_node run, std::u16string_view text);
  // The container's first w:r descendant, else a new empty one appended.
  static pugi::xml_node EnsureTextRun(pugi::xml_node container);
  // The runs of a complex field holding its result; all of them without one.
  static std::vector<pugi::xml_node> GetComplexFieldResultRuns(const std::vector<pugi::xml_node>& runs);
  // Appends the text as new runs, one a line, with line breaks between;
  // the facade of the last run made.
  WordParagraph ConvertToTextWithBreaks(std::u16string_view text);
  // Appends a run holding one w:br, typed when a type is given.
  WordParagraph AddBreak(std::optional<WordBreakType> type = std::nullopt);
  // A new paragraph of the text right after this one.
  WordParagraph AddParagraph(std::u16string_view text);
  // Appends a w:tab stop to the paragraph's w:tabs (OverflowError when the
  // position does not fit 32-bit twips).
  WordTabStop AddTabStop(core::OfficeLength position, WordTabAlignment alignment = WordTabAlignment::Left,
                         WordTabLeader leader = WordTabLeader::None);
  // Adds a picture of the stream's image to the facade's run (made when it
  // has none), sized by the lengths (one given: the other keeps the
  // proportions; none: the image's own size); VML when the options ask.
  // ArgumentNullError "stream" for none; the image intake's errors.
  WordImage AddImage(core::Stream* stream, const WordImageOptions* options = nullptr,
                     std::optional<core::OfficeLength> width = std::nullopt,
                     std::optional<core::OfficeLength> height = std::nullopt);
  // The VML form: a v:shape of the picture in a w:pict, lengths in points.
  WordImage InsertImageVml(core::Stream* stream, std::u16string_view description,
                           std::optional<double> widthPoints, std::optional<double> heightPoints,
                           const std::string& fileName);
  // Puts a picture made by WordImage::Create into the facade's run (made
  // when it has none) and applies the options.
  void AttachImage(WordImage& image, const WordImageOptions& options);
  // A new note of one paragraph holding the text, cited at the end of this
  // paragraph.
  WordFootNote AddFootNote(std::u16string_view text);
  WordEndNote AddEndNote(std::u16string_view text);
  // Removes the facade's own element (bookmark, break, equation, hyperlink,
  // first picture, content control or field), then its run, or the whole
  // paragraph when that holds one run at most; relationships only the
  // removed content named go with it. InvalidOperationError for a paragraph
  // outside the tree. The facade holds nothing it removed.
  void Remove();
  // Removes the facade's w:hyperlink (its relationship with the last link
  // naming it), then the paragraph when asked and nothing but its
  // properties is left.
  void RemoveHyperLink(bool removeParagraphWhenEmpty);
  // Whether candidate may be put next to anchor (anchorFacade: the facade
  // over anchor, if any): InvalidOperationError naming operation when it
  // belongs to another document, story or section; ArgumentNullError
  // "candidate" for none.
  static void EnsureParagraphCanBeInserted(WordDocument& document, pugi::xml_node anchor,
                                           const WordParagraph* anchorFacade, std::string_view operation,
                                           const WordParagraph* candidate);
  // The section whose paragraph list holds the facade's w:p.
  static WordSection* GetSectionForParagraph(WordDocument& document, const WordParagraph& facade);
  // How messages name a container ("the document body", "a document
  // header", ...).
  static std::string DescribeContainer(pugi::xml_node container);
  // In a one-paragraph cell of a table styled "VantreloxModern", a number
  // takes the default theme's numeric alignment; and so may the column's
  // header cell.
  void ApplyDefaultTableNumberAlignment();
  static void ApplyDefaultNumericHeaderAlignment(pugi::xml_node table, WordParagraphAlignment alignment,
                                                 bool isNumber, pugi::xml_node cell);
  // The root of the paragraph's story (w:document, w:hdr, w:ftr, the notes
  // or the comments); InvalidOperationError outside one.
  pugi::xml_node Location() const;
  std::u16string GetTextWithNonTextBreakReplacement(char16_t replacement) const;
  static bool ContainsNonTextWrappingBreak(pugi::xml_node element);
  static bool IsTextWrappingBreak(pugi::xml_node br);
  static bool IsHardPaginationBreak(pugi::xml_node element);
  static bool ContainsPaginationMarker(pugi::xml_node element);
  static bool IsHiddenCommentReferenceRun(pugi::xml_node run);

  // Run content.
  std::vector<pugi::xml_node> VisibleSourceRunChildren() const;
  // The first of those children that matches, or null, without listing them.
  pugi::xml_node FindVisibleSourceRunChild(bool (*matches)(pugi::xml_node)) const;
  std::vector<pugi::xml_node> EnumerateEffectiveRunContent() const;
  std::optional<WordBreak> Break() const;
  std::optional<WordBreak> PageBreak() const;

  static bool IsSectionMarkOnly(pugi::xml_node paragraph);

  // Inline objects. Whether the run content holds a drawing or VML
  // element at all (the cheap test that guards the walks below).
  bool HasGraphicCandidate() const;
  // The run's pictures: its DrawingML pictures in document order (the
  // chosen branch of alternate content), then its VML pictures outside
  // VML groups.
  std::vector<WordImage> EnumerateImages() const;
  // The run's text boxes outside groups: one per w:drawing holding a
  // wps:txbx outside a wpg:wgp, and each v:textbox outside a v:group that
  // belongs to this run (not to a run inside another text box).
  std::vector<WordTextBox> GetTextBoxes() const;
  // The run's drawings whose text boxes all stand in shape groups
  // (wps:txbx inside a wpg:wgp): one per w:drawing, in order.
  std::vector<WordTextBox> GetGroupTextBoxes() const;
  // The run's drawn shapes, none when it holds a text box: its VML shapes
  // outside VML groups (v:shape only without v:imagedata and v:textbox) in
  // document order, then each w:drawing of its content that holds a
  // wps:wsp and no picture, text box or shape group.
  std::vector<WordShape> EnumerateShapes() const;
  // The picture control the facade stands for (its w:sdtPr has w:picture).
  std::optional<WordPictureControl> PictureControl() const;
  // The field the facade stands for: its simple field (its runs the
  // w:r children), or its complex field's runs; none for other facades.
  std::optional<WordField> Field() const;
  bool IsField() const;
  // The equation the facade stands for: its math zone, or its simple or
  // complex field when that is an EQ field; for a hyperlink or an inline
  // content control, the first equation inside it.
  std::optional<WordEquation> Equation() const;
  // The diagram of the run's first direct w:drawing when its graphic data
  // is a diagram (alternate content is not looked into).
  std::optional<WordSmartArt> SmartArt() const;
  // The chart of the first w:drawing of the run content that owns one; a
  // new view on every call.
  std::optional<WordChart> Chart() const;
  // The hyperlink the facade stands in, reached through its run.
  std::optional<WordHyperLink> Hyperlink() const;
  // The bookmark the facade stands for; IsBookmark when it has a name.
  std::optional<WordBookmark> Bookmark() const;
  bool IsBookmark() const;
  // The inline content control the facade stands for, of any kind; the
  // typed ones only when its w:sdtPr names their kind (w14:checkbox,
  // w:date, w:dropDownList, w:comboBox, w15:repeatingSection).
  std::optional<WordStructuredDocumentTag> StructuredDocumentTag() const;
  std::optional<WordCheckBox> CheckBox() const;
  std::optional<WordDatePicker> DatePicker() const;
  std::optional<WordDropDownList> DropDownList() const;
  std::optional<WordComboBox> ComboBox() const;
  std::optional<WordRepeatingSection> RepeatingSection() const;
  // The note the facade's run cites: its first w:footnoteReference
  // (w:endnoteReference) child; none without a run or such a child.
  std::optional<WordFootNote> FootNote() const;
  std::optional<WordEndNote> EndNote() const;

  // Direct formatting: what is written on this paragraph's w:pPr and on the
  // run properties the facade reads, without styles or defaults.
  std::optional<std::string> StyleId() const;
  // The same id as a view into the document: valid while it is unchanged.
  std::optional<std::string_view> StyleIdView() const;
  std::optional<WordParagraphStyles> Style() const;
  std::optional<WordParagraphAlignment> ParagraphAlignment() const;
  // Writes w:jc in its schema place; none removes it.
  void SetParagraphAlignment(std::optional<WordParagraphAlignment> alignment);
  static void WriteParagraphAlignment(pugi::xml_node paragraph,
                                      std::optional<WordParagraphAlignment> alignment);
  std::optional<core::OfficeLength> IndentationBefore() const;
  std::optional<core::OfficeLength> IndentationAfter() const;
  std::optional<core::OfficeLength> IndentationFirstLine() const;
  std::optional<core::OfficeLength> IndentationHanging() const;
  std::optional<core::OfficeLength> LineSpacingBefore() const;
  std::optional<core::OfficeLength> LineSpacingAfter() const;
  // Twips of the length (OverflowError beyond 32 bits, before any change);
  // none clears the attribute.
  void SetLineSpacingBefore(std::optional<core::OfficeLength> length);
  void SetLineSpacingAfter(std::optional<core::OfficeLength> length);
  // InvalidOperationError when w:tabs holds anything but w:tab.
  std::vector<WordTabStop> TabStops() const;
  std::optional<double> NativeFontSizePoints() const;
  std::optional<std::string> FontFamilyEastAsia() const;
  std::optional<std::string> FontFamilyComplexScript() const;
  std::optional<std::string> CharacterStyleId() const;
  // The run properties the getters read: of the first run of an inline
  // content control, of the hyperlink's run, or of the facade's run.
  pugi::xml_node ScopedRunProperties() const;
  // Removes every child of that on/off kind from w:pPr, then (for a value)
  // adds one with w:val in the schema position.
  void WriteFormattingOverride(core::ooxml::QName kind, std::optional<bool> value);
  static bool HasPageBreakBefore(pugi::xml_node paragraph);
  static bool ReadParagraphOnOff(pugi::xml_node element);

  // The container of the paragraph, resolved on first use and cached.
  const WordParagraphParent& Parent() const;
  void RefreshParent() const;
  // Points the facade at a copy of its paragraph, and each inline element
  // it holds at its counterpart in the copy, before the original is removed
  // (a paragraph moved into another part is copied, not moved). The parent
  // is resolved again on next use.
  void RebindToCopy(pugi::xml_node copy);
  static WordParagraphParent ResolveParent(WordDocument& document, pugi::xml_node paragraph);
  static std::shared_ptr<WordTextBox> FindTextBox(WordDocument& document, pugi::xml_node paragraph);
  // A cell of a new editable, non-eager table facade, which the result keeps alive.
  static std::shared_ptr<WordTableCell> CreateWordTableCell(WordDocument& document, pugi::xml_node cell);
  static WordHeader* FindHeader(WordDocument& document, pugi::xml_node headerRoot);
  static WordFooter* FindFooter(WordDocument& document, pugi::xml_node footerRoot);
  static WordSection* FindSection(WordDocument& document, pugi::xml_node element);
  static WordSection* FindBodySection(WordDocument& document, pugi::xml_node element);
  static pugi::xml_node GetTopLevelContainer(pugi::xml_node element);
  static pugi::xml_node GetBodyChildContainer(pugi::xml_node element);
  static pugi::xml_node GetSectionPropertiesForElement(pugi::xml_node element);
  static pugi::xml_node GetSectionPropertiesForBodyChild(pugi::xml_node body, pugi::xml_node child);
  static pugi::xml_node GetSectionBoundaryProperties(pugi::xml_node element);
  static pugi::xml_node GetLastSectionProperties(pugi::xml_node body);
  static bool AreSectionsEquivalent(pugi::xml_node a, pugi::xml_node b);

  // True for the same w:p, or for equal texts and equal tab stops (so not
  // transitive: key maps on the w:p, never on this).
  bool Equals(const WordParagraph& other) const;
  friend bool operator==(const WordParagraph& a, const WordParagraph& b) { return a.Equals(b); }
  // Made of the tab stops alone: facades over one w:p share them even where
  // their texts differ, and equal facades of two paragraphs have equal ones,
  // so equal facades always hash alike.
  std::int32_t GetHashCode() const;

 private:
  WordDocument* document_;
  pugi::xml_node paragraph_;
  pugi::xml_node run_;
  pugi::xml_node contentViewRun_;
  std::optional<std::vector<pugi::xml_node>> contentViewChildren_;
  std::optional<std::vector<pugi::xml_node>> fieldRuns_;
  pugi::xml_node hyperlink_;
  pugi::xml_node simpleField_;
  pugi::xml_node bookmarkStart_;
  pugi::xml_node math_;
  pugi::xml_node inlineControl_;
  pugi::xml_node mathParagraph_;
  mutable std::shared_ptr<const WordParagraphParent> parent_;
  mutable bool parentResolved_ = false;
};

}  // namespace marlune::word

template <>
struct std::hash<marlune::word::WordParagraph> : marlune::core::GetHashCodeHasher {};
