/*
 * Answers questions about a table of contents held in a w:sdt: its title, its text, the heading
 * levels its instruction asks for and the text of its placeholder. The title, text and level
 * readers work on the control's own tree alone. The placeholder readers also follow a name into
 * the glossary part, and GetPlaceholderPart hands its answer to the document to keep. For a lookup
 * to succeed after disposal, GetPlaceholderPart or RetainPlaceholderPart must therefore have run
 * for that control while the document was still open.
 */
#include "word/toc/WordTableOfContentReaders.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "word/fields/WordFieldInventory.h"
#include "word/fields/WordFieldPattern.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word::WordTableOfContentReaders {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kFldSimple{"w:fldSimple"};
constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kInstrText{"w:instrText"};
constexpr ox::QName kPlaceholder{"w:placeholder"};
constexpr ox::QName kDocPart{"w:docPart"};
constexpr ox::QName kDocParts{"w:docParts"};
constexpr ox::QName kDocPartPr{"w:docPartPr"};
constexpr ox::QName kDocPartBody{"w:docPartBody"};
constexpr std::string_view kGlossaryRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/glossaryDocument";

// Anchored at both ends, so "TOC1" and "Index9" match while "TOC10" and "TOCHeading" do not; a
// paragraph styled "TOCHeading" can thus still be the title.
const WordFieldPattern& GeneratedStylePattern() {
  static const WordFieldPattern pattern("^(TOC|Index)[1-9]$");
  return pattern;
}

// Groups 1 and 2 hold a range between plain quotes, groups 3 and 4 one between "&quot;". A \o
// without a quoted range does not match.
const WordFieldPattern& LevelSwitchPattern() {
  static const WordFieldPattern pattern(R"re(\\o\s+(?:"(\d+)-(\d+)"|&quot;(\d+)-(\d+)&quot;))re");
  return pattern;
}

pugi::xml_node Content(pugi::xml_node sdt) {
  return ox::FirstChild(sdt, w::sdtContent);
}

// The number must reach to the last character. One too large for int gives nullopt as well, and
// the caller then treats the switch as absent.
std::optional<int> ParseInt(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

int Clamp(int level) {
  return level <= 0 ? 1 : (level >= 10 ? 9 : level);
}

// Clearing bit 0x20 turns a small ASCII letter into its capital. Writing the bound as i + 3 keeps
// it right for texts under three bytes, where size() - 3 would wrap around.
bool ContainsTocIgnoringCase(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const auto upper = [&](std::size_t k) { return static_cast<char>(text[i + k] & ~0x20); };
    if (upper(0) == 'T' && upper(1) == 'O' && upper(2) == 'C') return true;
  }
  return false;
}

// The ends may come in either order and out of range: "3-1" gives (1, 3) and "0-12" gives (1, 9).
std::optional<std::pair<int, int>> TryParseLevelSwitch(std::string_view text) {
  if (core::text::IsBlankUtf8(text) || !ContainsTocIgnoringCase(text)) return std::nullopt;
  WordFieldPattern::Match match;
  if (!LevelSwitchPattern().FindFirst(text, match)) return std::nullopt;
  // A group that took part in the match has at least one digit, so an empty group 1 means the
  // "&quot;" form matched.
  const bool quoted = !match.Text(text, 1).empty();
  const auto first = ParseInt(match.Text(text, quoted ? 1 : 3));
  const auto second = ParseInt(match.Text(text, quoted ? 2 : 4));
  if (!first || !second) return std::nullopt;
  const int a = Clamp(*first);
  const int b = Clamp(*second);
  return std::make_pair(std::min(a, b), std::max(a, b));
}

bool IsGeneratedListInstruction(std::string_view instruction) {
  if (core::text::IsBlankUtf8(instruction)) return false;
  const auto type = WordFieldInventory::ParseInstruction(instruction).FieldType;
  return type == WordFieldType::TOC || type == WordFieldType::Index;
}

std::u16string FirstText(pugi::xml_node element) {
  const pugi::xml_node t = ox::FirstDescendant(element, w::t);
  return t ? WordParagraph::ReadVisibleText(t) : std::u16string();
}

}  // namespace

bool IsGeneratedResultParagraph(pugi::xml_node paragraph) {
  const auto style = ox::Attribute(ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::pStyle), w::val);
  if (!style || core::text::IsBlankUtf8(*style)) return false;
  WordFieldPattern::Match match;
  return *style == "TableofFigures" || GeneratedStylePattern().FindFirst(*style, match);
}

// An empty paragraph qualifies too, since no w:t is asked for.
pugi::xml_node TitleParagraph(pugi::xml_node sdt) {
  for (const pugi::xml_node p : ox::ElementChildren(Content(sdt), w::p)) {
    if (ox::FirstDescendant(p, kFldSimple) || ox::FirstDescendant(p, kInstrText) ||
        IsGeneratedResultParagraph(p))
      continue;
    return p;
  }
  return {};
}

// Unlike TitleParagraph, this accepts an entry paragraph or one with w:instrText, as long as it
// has a w:t.
pugi::xml_node TextParagraph(pugi::xml_node sdt) {
  for (const pugi::xml_node p : ox::ElementChildren(Content(sdt), w::p)) {
    if (!ox::FirstDescendant(p, kFldSimple) && ox::FirstDescendant(p, w::t)) return p;
  }
  return {};
}

std::u16string Text(pugi::xml_node sdt) {
  return FirstText(TextParagraph(sdt));
}

// The whole control is searched for simple fields first, so one of them wins over a w:instrText
// that stands earlier. An instruction without a usable range leaves found empty and the walk goes
// on.
std::pair<int, int> ConfiguredLevels(pugi::xml_node sdt) {
  std::optional<std::pair<int, int>> found;
  ox::WalkDescendantsUntil(sdt, [&](pugi::xml_node node) {
    if (ox::Is(node, kFldSimple)) found = TryParseLevelSwitch(ox::Attribute(node, kInstr).value_or(""));
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  if (found) return *found;
  ox::WalkDescendantsUntil(sdt, [&](pugi::xml_node node) {
    if (ox::Is(node, kInstrText)) found = TryParseLevelSwitch(node.text().get());
    return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return found.value_or(std::make_pair(1, 3));
}

namespace {

pugi::xml_node FindPlaceholderPart(WordDocument& document, pugi::xml_node sdt) {
  const auto name = ox::Attribute(
      ox::FirstChild(ox::FirstChild(ox::FirstChild(sdt, w::sdtPr), kPlaceholder), kDocPart), w::val);
  if (!name) return {};
  ox::Part* glossary = document.MainDocumentPartRoot().FirstPartOfType(kGlossaryRelationship);
  if (glossary == nullptr) return {};
  for (const pugi::xml_node part :
       ox::ElementChildren(ox::FirstChild(glossary->Root(), kDocParts), kDocPart)) {
    // A part without a name gives an empty optional, which never equals the name sought. Among
    // parts of the same name the first wins.
    if (ox::Attribute(ox::FirstChild(ox::FirstChild(part, kDocPartPr), w::name), w::val) == *name)
      return part;
  }
  return {};
}

}  // namespace

pugi::xml_node GetPlaceholderPart(WordDocument& document, pugi::xml_node sdt) {
  if (document.IsDisposed()) return document.RetainedTocPlaceholder(sdt);
  const pugi::xml_node part = FindPlaceholderPart(document, sdt);
  // A null result is handed over too, so that an answer kept earlier does not outlast the
  // reference it came from.
  RetainPlaceholderPart(document, sdt, part);
  return part;
}

void RetainPlaceholderPart(WordDocument& document, pugi::xml_node sdt, pugi::xml_node docPart) {
  document.RetainTocPlaceholder(sdt, docPart);
}

std::u16string PlaceholderText(WordDocument& document, pugi::xml_node sdt) {
  if (const pugi::xml_node part = GetPlaceholderPart(document, sdt)) {
    // The texts are joined with nothing between them, even across paragraphs: "No" and "entries"
    // give "Noentries". A placeholder part without text gives "", and the control's fields are not
    // consulted.
    std::u16string text;
    ox::WalkDescendants(ox::FirstChild(part, kDocPartBody), [&](pugi::xml_node node) {
      if (ox::Is(node, w::t)) text += WordParagraph::ReadVisibleText(node);
      return true;
    });
    return text;
  }
  // The control's own tree went with the document.
  if (document.IsDisposed()) return {};
  for (const pugi::xml_node p : ox::ElementChildren(Content(sdt), w::p)) {
    for (const pugi::xml_node field : ox::ElementChildren(p, kFldSimple)) {
      if (IsGeneratedListInstruction(ox::Attribute(field, kInstr).value_or(""))) return FirstText(field);
    }
  }
  return {};
}

}  // namespace marlune::word::WordTableOfContentReaders
