// The direct paragraph and run properties of the paragraph facade.
#include <cstdint>
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/WordParagraphPropertyOrder.h"
#include "word/paragraphs/runs/WordHyperLink.h"
#include "word/paragraphs/values/WordTabStop.h"
#include "word/paragraphs/values/WordValueTypeExtensions.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;
using core::ooxml::QName;

// Shared by the getters of direct paragraph properties. The writers go through
// EnsureParagraphProperties instead, since they may have to add the w:pPr.
pugi::xml_node ParagraphPropertyChild(pugi::xml_node paragraph, QName name) {
  return ox::FirstChild(ox::LeadingChild(paragraph, names::w::pPr), name);
}

// Copies the text, so the result outlives later edits of the tree. An attribute that is there but
// empty gives an empty string, not none.
std::optional<std::string> Value(pugi::xml_node element, QName attribute = names::w::val) {
  std::optional<std::string_view> text = ox::Attribute(element, attribute);
  if (!text) return std::nullopt;
  return std::string(*text);
}

// 32-bit twips (decimal with white space and a sign allowed, or a universal
// measure); none otherwise.
std::optional<core::OfficeLength> Length(pugi::xml_node element, QName attribute) {
  std::optional<std::int32_t> twips =
      ox::ReadLenientInt32Measure(element, attribute, ox::MeasureUnit::Twips, true);
  // None stays distinct from zero: an attribute of "0" passes on as a length of zero.
  if (!twips) return std::nullopt;
  return ox::TwipsToLength(*twips);
}

// A new w:pPr is prepended because the schema wants it ahead of all runs in the paragraph.
pugi::xml_node EnsureParagraphProperties(pugi::xml_node paragraph) {
  pugi::xml_node properties = ox::FirstChild(paragraph, names::w::pPr);
  return properties ? properties : ox::PrependElement(paragraph, names::w::pPr);
}

// Writes one attribute of w:spacing, so the space before and after can be set independently of
// each other. A length of 12 points is stored as "240", at 20 twips to the point.
void SetSpacing(pugi::xml_node paragraph, QName attribute, std::optional<core::OfficeLength> length) {
  std::optional<std::int64_t> twips;
  if (length) {
    twips = length->ToTwips();
    // Checked before the tree is touched: a length that is too large throws and leaves the
    // paragraph as it was.
    if (*twips < INT32_MIN || *twips > INT32_MAX) {
      throw core::OverflowError("The spacing does not fit a 32-bit twips value.");
    }
  }
  pugi::xml_node properties = EnsureParagraphProperties(paragraph);
  pugi::xml_node spacing = ox::FirstChild(properties, names::w::spacing);
  if (!spacing)
    spacing = ox::InsertElementInOrder(properties, names::w::spacing, WordParagraphPropertyOrder::kChildren);
  if (twips) {
    ox::SetAttribute(spacing, attribute, std::to_string(*twips));
  } else {
    // Just this attribute goes. The element stays, since it may carry the other spacing values.
    ox::RemoveAttribute(spacing, attribute);
  }
}

}  // namespace

std::optional<std::string> WordParagraph::StyleId() const {
  return Value(ParagraphPropertyChild(paragraph_, names::w::pStyle));
}

// Unlike StyleId this makes no copy: the view borrows the attribute's text, so it must not be kept
// past a change to that attribute.
std::optional<std::string_view> WordParagraph::StyleIdView() const {
  return ox::Attribute(ParagraphPropertyChild(paragraph_, names::w::pStyle), names::w::val);
}

// None means the paragraph names no style, while an id outside the built-in table gives 11:
// "Heading2" becomes 2, "Quote" becomes 11.
std::optional<WordParagraphStyles> WordParagraph::Style() const {
  std::optional<std::string> id = StyleId();
  if (!id) return std::nullopt;
  return WordParagraphStyle::GetStyle(*id);
}

std::optional<WordParagraphAlignment> WordParagraph::ParagraphAlignment() const {
  std::optional<std::string_view> token =
      ox::Attribute(ParagraphPropertyChild(paragraph_, names::w::jc), names::w::val);
  if (!token) return std::nullopt;
  return WordValueTypeExtensions::ToOfficeEnum<WordParagraphAlignment>(token);
}

void WordParagraph::SetParagraphAlignment(std::optional<WordParagraphAlignment> alignment) {
  WriteParagraphAlignment(paragraph_, alignment);
}

void WordParagraph::WriteParagraphAlignment(pugi::xml_node paragraph,
                                            std::optional<WordParagraphAlignment> alignment) {
  // The old w:jc goes first in either case, so clearing needs no further step and setting cannot
  // leave two. No w:pPr is created just to clear.
  if (pugi::xml_node properties = ox::FirstChild(paragraph, names::w::pPr))
    ox::RemoveChildren(properties, names::w::jc);
  if (!alignment) return;
  pugi::xml_node jc = ox::InsertElementInOrder(EnsureParagraphProperties(paragraph), names::w::jc,
                                               WordParagraphPropertyOrder::kChildren);
  ox::SetAttribute(jc, names::w::val, WordValueTypeExtensions::ToOpenXml(*alignment));
}

// Like the length getters after it, this reads the paragraph's own markup and does not consult its
// style, so none means "not set here". A w:left of "720" is half an inch.
std::optional<core::OfficeLength> WordParagraph::IndentationBefore() const {
  return Length(ParagraphPropertyChild(paragraph_, names::w::ind), names::w::left);
}
std::optional<core::OfficeLength> WordParagraph::IndentationAfter() const {
  return Length(ParagraphPropertyChild(paragraph_, names::w::ind), names::w::right);
}
std::optional<core::OfficeLength> WordParagraph::IndentationFirstLine() const {
  return Length(ParagraphPropertyChild(paragraph_, names::w::ind), names::w::firstLine);
}
// A hanging indent has its own attribute and is not reported as a negative first line indent.
std::optional<core::OfficeLength> WordParagraph::IndentationHanging() const {
  return Length(ParagraphPropertyChild(paragraph_, names::w::ind), names::w::hanging);
}
std::optional<core::OfficeLength> WordParagraph::LineSpacingBefore() const {
  return Length(ParagraphPropertyChild(paragraph_, names::w::spacing), names::w::before);
}
std::optional<core::OfficeLength> WordParagraph::LineSpacingAfter() const {
  return Length(ParagraphPropertyChild(paragraph_, names::w::spacing), names::w::after);
}

void WordParagraph::SetLineSpacingBefore(std::optional<core::OfficeLength> length) {
  SetSpacing(paragraph_, names::w::before, length);
}
void WordParagraph::SetLineSpacingAfter(std::optional<core::OfficeLength> length) {
  SetSpacing(paragraph_, names::w::after, length);
}

// Stops come in document order, each bound to its w:tab element. Equals and GetHashCode call this
// too, so a foreign element in the list makes them throw as well.
std::vector<WordTabStop> WordParagraph::TabStops() const {
  std::vector<WordTabStop> stops;
  for (pugi::xml_node child : ox::ElementChildren(ParagraphPropertyChild(paragraph_, names::w::tabs))) {
    if (!ox::Is(child, names::w::tab)) {
      throw core::InvalidOperationError("A tab stop list holds an element that is not a tab stop.");
    }
    stops.emplace_back(child, paragraph_);
  }
  return stops;
}

// Picks the run whose formatting speaks for the facade: a content control comes before a
// hyperlink, and a hyperlink before the plain run.
pugi::xml_node WordParagraph::ScopedRunProperties() const {
  if (inlineControl_) {
    // The first run at any depth inside the control's content stands for the whole control;
    // differing formatting in later runs is not seen.
    pugi::xml_node run =
        ox::FirstDescendant(ox::FirstChild(inlineControl_, names::w::sdtContent), names::w::r);
    return ox::FirstChild(run, names::w::rPr);
  }
  if (hyperlink_)
    return ox::FirstChild(WordHyperLink(*document_, paragraph_, hyperlink_, run_).Run(), names::w::rPr);
  return ox::FirstChild(run_, names::w::rPr);
}

std::optional<double> WordParagraph::NativeFontSizePoints() const {
  std::optional<std::int32_t> halfPoints = ox::ReadLenientInt32Measure(
      ox::FirstChild(ScopedRunProperties(), names::w::sz), names::w::val, ox::MeasureUnit::HalfPoints, false);
  if (!halfPoints) return std::nullopt;
  // The size is stored in half points, so "21" gives 10.5.
  return *halfPoints * 0.5;
}

std::optional<std::string> WordParagraph::FontFamilyEastAsia() const {
  return Value(ox::FirstChild(ScopedRunProperties(), names::w::rFonts), names::w::eastAsia);
}
std::optional<std::string> WordParagraph::FontFamilyComplexScript() const {
  return Value(ox::FirstChild(ScopedRunProperties(), names::w::rFonts), names::w::cs);
}
std::optional<std::string> WordParagraph::CharacterStyleId() const {
  return Value(ox::FirstChild(ScopedRunProperties(), names::w::rStyle));
}

// Three states: none removes the element, so the style decides again; true and false are both
// written out, because an explicit "false" is what switches off a setting the style turns on. The
// kind must be a w:pPr child listed in kChildren, which determines its place.
void WordParagraph::WriteFormattingOverride(QName kind, std::optional<bool> value) {
  if (pugi::xml_node properties = ox::FirstChild(paragraph_, names::w::pPr))
    ox::RemoveChildren(properties, kind);
  if (!value) return;
  pugi::xml_node element = ox::InsertElementInOrder(EnsureParagraphProperties(paragraph_), kind,
                                                    WordParagraphPropertyOrder::kChildren);
  ox::SetAttribute(element, names::w::val, *value ? "true" : "false");
}

bool WordParagraph::HasPageBreakBefore(pugi::xml_node paragraph) {
  return ReadParagraphOnOff(ParagraphPropertyChild(paragraph, names::w::pageBreakBefore));
}

bool WordParagraph::ReadParagraphOnOff(pugi::xml_node element) {
  return ox::ReadOnOffElement(element);
}

// Facades of the same paragraph are equal even when they stand for different runs. Otherwise text
// and tab stops decide; style, alignment and spacing do not count.
bool WordParagraph::Equals(const WordParagraph& other) const {
  if (this == &other || paragraph_ == other.paragraph_) return true;
  if (Text() != other.Text()) return false;
  return TabStops() == other.TabStops();
}

// Built from the tab stops alone, which equal paragraphs share, so equal facades hash alike.
// Paragraphs without tab stops all give 527, whatever their text. The sum is unsigned so that it
// can wrap; one stop hashing to 5 gives 527 * 31 + 5 = 16342.
std::int32_t WordParagraph::GetHashCode() const {
  std::uint32_t hash = 527;
  for (const WordTabStop& stop : TabStops())
    hash = hash * 31u + static_cast<std::uint32_t>(stop.GetHashCode());
  return static_cast<std::int32_t>(hash);
}

}  // namespace marlune::word
