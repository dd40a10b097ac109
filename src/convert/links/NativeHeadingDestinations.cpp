/*
 * Gives each heading a unique PDF destination name and lists the headings as contents entries. One
 * shared walk, ForEachNativeHeading, feeds both builders, so they see the same headings in the
 * same order. BuildNativeHeadingDestinations must run first: it stores the names by paragraph
 * node, and BuildNativeTableOfContentsEntries looks them up by that node, so both need the same
 * loaded document.
 */
#include "convert/links/NativeHeadingDestinations.h"

#include <unicode/uchar.h>

#include "convert/headings/NativeHeadingLevel.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/toc/NativeParagraphDisplayText.h"
#include "convert/toc/NativeTableOfContentsElements.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/WordElement.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

constexpr std::u16string_view kPrefix = u"vantrelox-heading-";
constexpr std::size_t kMaxLength = 80;

// Works on one UTF-16 unit, so a lower-case form beyond 0xFFFF cannot be returned and the
// character is kept.
char16_t Lower(char16_t c) {
  if (c < 128) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  const UChar32 lowered = u_tolower(c);
  return lowered <= 0xFFFF ? static_cast<char16_t>(lowered) : c;
}

// The prefix ends in a hyphen, so leading spaces or signs add none: " Part 1: Intro" gives
// "vantrelox-heading-part-1-intro". Each character adds one unit at most, so the length never
// passes 80. Surrogates are not alphanumeric and become hyphens.
std::u16string Slug(std::u16string_view text) {
  std::u16string name(kPrefix);
  for (const char16_t c : text) {
    if (u_isalnum(c)) {
      name.push_back(Lower(c));
    } else if (name.back() != u'-') {
      name.push_back(u'-');
    }
    if (name.size() >= kMaxLength) break;
  }
  const std::size_t first = name.find_first_not_of(u'-');
  const std::size_t last = name.find_last_not_of(u'-');
  return first == std::u16string::npos ? std::u16string() : name.substr(first, last - first + 1);
}

// Visits every heading paragraph of the section bodies and their block
// controls that shows text, with its level and display text, in order.
template <typename Visit>
void ForEachNativeHeading(word::WordDocument& document, Visit&& visit) {
  for (const auto& section : document.Sections()) {
    for (const auto& element : EnumerateNativeTableOfContentsElements(*section)) {
      if (element->Kind() != word::WordElementKind::Paragraph) continue;
      const auto& facade = static_cast<const word::WordParagraph&>(*element);
      // A facade without a paragraph node gets level 0 and is skipped like body text.
      const int level = facade.Paragraph() ? GetNativeTableOfContentsHeadingLevel(facade) : 0;
      if (level <= 0) continue;
      const word::WordParagraph paragraph(facade.Document(), facade.Paragraph());
      std::u16string text = GetNativeParagraphDisplayText(paragraph);
      if (core::text::IsBlank(text)) continue;
      visit(paragraph, level, std::move(text));
    }
  }
}

}  // namespace

std::u16string CreateNativeHeadingDestinationName(std::u16string_view text, int ordinal,
                                                  std::unordered_map<std::u16string, int>& counters,
                                                  const std::unordered_set<std::u16string>& used) {
  std::u16string name = Slug(text);
  // Text without letters or digits leaves the prefix trimmed of its hyphen, 17 units against 18,
  // while a single letter gives 19. With ordinal 3 the name is then "vantrelox-heading-3".
  if (name.size() < kPrefix.size())
    name = std::u16string(kPrefix) + core::text::Utf8ToUtf16(std::to_string(ordinal));
  if (!used.contains(name)) {
    counters[name] = 2;
    return name;
  }
  // A name taken by a bookmark has no counter yet and starts at 2. The suffix comes after the cut,
  // so the result can be longer than 80 units.
  int& counter = counters.try_emplace(name, 2).first->second;
  while (true) {
    std::u16string candidate = name + u"-" + core::text::Utf8ToUtf16(std::to_string(counter++));
    if (!used.contains(candidate)) return candidate;
  }
}

NativeHeadingDestinations BuildNativeHeadingDestinations(word::WordDocument& document,
                                                         const std::unordered_set<std::string>& bookmarkNames,
                                                         std::vector<NativeTableOfContentsEntry>& entries) {
  NativeHeadingDestinations destinations;
  std::unordered_set<std::u16string> used;
  for (const std::string& name : bookmarkNames) used.insert(core::text::Utf8ToUtf16(name));
  // Kept apart from used, which already holds the document's bookmark names: tested against that
  // set, a heading's own bookmark would look taken.
  std::unordered_set<std::u16string> takenByHeadings;
  std::unordered_map<std::u16string, int> counters;
  int generated = 0;
  ForEachNativeHeading(document, [&](const word::WordParagraph& paragraph, int level, std::u16string text) {
    const std::vector<std::string> own = GetNativeParagraphBookmarkNames(paragraph);
    std::u16string name = own.empty() ? std::u16string() : core::text::Utf8ToUtf16(own.front());
    if (name.empty() || takenByHeadings.contains(name))
      name = CreateNativeHeadingDestinationName(text, ++generated, counters, used);
    used.insert(name);
    takenByHeadings.insert(name);
    entries.push_back({std::move(text), name, level});
    destinations[paragraph.Paragraph().internal_object()] = std::move(name);
  });
  return destinations;
}

std::vector<NativeTableOfContentsEntry> BuildNativeTableOfContentsEntries(
    word::WordDocument& document, const NativeHeadingDestinations& destinations) {
  std::vector<NativeTableOfContentsEntry> entries;
  ForEachNativeHeading(document, [&](const word::WordParagraph& paragraph, int level, std::u16string text) {
    const auto found = destinations.find(paragraph.Paragraph().internal_object());
    // A heading without a stored destination is left out of the list.
    if (found != destinations.end()) entries.push_back({std::move(text), found->second, level});
  });
  return entries;
}

}  // namespace marlune::convert
