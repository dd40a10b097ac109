/*
 * Maps lists of font family names to the standard PDF faces through a table of normalised names. A
 * list is parsed, its entries are normalised and looked up in order, and the first known name
 * decides the result of both TryMapFontFamily and IsStandardPdfFamilyEquivalent. A face value is
 * its family base, a multiple of four, plus 2 for bold and 1 for italic; GetFontFamily and
 * GetStyledFont compute with that layout.
 */
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

#include <unicode/uchar.h>

#include <array>

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"

namespace marlune::pdf {

namespace {

struct Alias {
  std::u16string_view name;
  PdfStandardFont family;
  bool isStandardFamily;  // names the standard family, not a look-alike
};

// Names must have the form that NormalizeSingleFontFamily returns, lower case without spaces or
// hyphens, or they never match. The match is exact, so "Arial Bold" becomes arialbold and finds no
// entry.
constexpr std::array<Alias, 21> kAliases{{
    {u"sans", PdfStandardFont::Helvetica, true},
    {u"aptos", PdfStandardFont::Helvetica, false},
    {u"arial", PdfStandardFont::Helvetica, false},
    {u"tahoma", PdfStandardFont::Helvetica, false},
    {u"segoeui", PdfStandardFont::Helvetica, false},
    {u"calibri", PdfStandardFont::Helvetica, false},
    {u"verdana", PdfStandardFont::Helvetica, false},
    {u"helvetica", PdfStandardFont::Helvetica, true},
    {u"sansserif", PdfStandardFont::Helvetica, true},
    {u"serif", PdfStandardFont::TimesRoman, true},
    {u"times", PdfStandardFont::TimesRoman, true},
    {u"cambria", PdfStandardFont::TimesRoman, false},
    {u"georgia", PdfStandardFont::TimesRoman, false},
    {u"timesroman", PdfStandardFont::TimesRoman, true},
    {u"timesnewroman", PdfStandardFont::TimesRoman, false},
    {u"monaco", PdfStandardFont::Courier, false},
    {u"courier", PdfStandardFont::Courier, true},
    {u"consolas", PdfStandardFont::Courier, false},
    {u"monospace", PdfStandardFont::Courier, true},
    {u"couriernew", PdfStandardFont::Courier, false},
    {u"lucidaconsole", PdfStandardFont::Courier, false},
}};

constexpr int kMaxNames = 32;
constexpr int kMaxNameLength = 256;

void RequireFace(PdfStandardFont font) {
  if (!IsDefined(font))
    throw core::ArgumentOutOfRangeError("font", "PDF font must be one of the supported standard PDF fonts.");
}

const Alias* FindAlias(std::u16string_view normalized) {
  for (const Alias& alias : kAliases)
    if (alias.name == normalized) return &alias;
  return nullptr;
}

// Unknown names are skipped, so the entries foo, georgia and arial yield the alias for georgia.
// The result points into the static table and stays valid; null means that no entry matched, as
// with an empty list.
const Alias* FirstMappedEntry(std::u16string_view familyList) {
  for (const std::u16string& name : PdfStandardFontMapper::EnumerateNormalizedFamilies(familyList))
    if (const Alias* alias = FindAlias(name)) return alias;
  return nullptr;
}

}  // namespace

PdfStandardFont PdfStandardFontMapper::GetFontFamily(PdfStandardFont font) {
  RequireFace(font);
  // Integer division drops the style: 7 / 4 * 4 is 4.
  return static_cast<PdfStandardFont>(static_cast<int>(font) / 4 * 4);
}

PdfStandardFont PdfStandardFontMapper::GetStyledFont(PdfStandardFont font, bool bold, bool italic) {
  // Starts from the family base so that the old style bits cannot add to the new ones; face 7 with
  // bold alone gives 4 + 2 = 6.
  return static_cast<PdfStandardFont>(static_cast<int>(GetFontFamily(font)) + (bold ? 2 : 0) +
                                      (italic ? 1 : 0));
}

std::u16string PdfStandardFontMapper::NormalizeSingleFontFamily(std::u16string_view name) {
  auto trimmed = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'"' || c == u'\''; };
  while (!name.empty() && trimmed(name.front())) name.remove_prefix(1);
  while (!name.empty() && trimmed(name.back())) name.remove_suffix(1);
  std::u16string out;
  for (char16_t c : name) {
    // Classified one UTF-16 unit at a time, so the halves of a surrogate pair count as neither
    // letter nor digit and are left out.
    const auto category = u_charType(c);
    const bool letter = category == U_UPPERCASE_LETTER || category == U_LOWERCASE_LETTER ||
                        category == U_TITLECASE_LETTER || category == U_MODIFIER_LETTER ||
                        category == U_OTHER_LETTER;
    if (!letter && category != U_DECIMAL_DIGIT_NUMBER) continue;
    if (c >= u'A' && c <= u'Z') {
      out.push_back(static_cast<char16_t>(c + 0x20));
    } else if (c > 0x7F) {
      const UChar32 lower = u_tolower(c);
      // Each character kept yields one UTF-16 unit, so a lower-case form beyond U+FFFF is not used
      // and the character stays as it was.
      out.push_back(lower <= 0xFFFF ? static_cast<char16_t>(lower) : c);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<std::u16string> PdfStandardFontMapper::EnumerateNormalizedFamilies(
    std::u16string_view familyList) {
  std::vector<std::u16string> names;
  for (const std::u16string& name :
       core::fonts::OfficeFontFamilyParser::Parse(familyList, kMaxNames, kMaxNameLength, true, false)) {
    std::u16string normalized = NormalizeSingleFontFamily(name);
    // An entry made of punctuation alone normalises to nothing; dropping it here keeps empty names
    // out of the alias lookup.
    if (!normalized.empty()) names.push_back(std::move(normalized));
  }
  return names;
}

bool PdfStandardFontMapper::TryMapFontFamily(std::u16string_view familyList, bool bold, bool italic,
                                             PdfStandardFont& face) {
  face = PdfStandardFont::Helvetica;
  const Alias* alias = FirstMappedEntry(familyList);
  if (!alias) return false;
  face = GetStyledFont(alias->family, bold, italic);
  return true;
}

bool PdfStandardFontMapper::IsStandardPdfFamilyEquivalent(std::u16string_view familyList,
                                                          PdfStandardFont font) {
  const PdfStandardFont family = GetFontFamily(font);
  const Alias* alias = FirstMappedEntry(familyList);
  // Only the first known entry counts: for the entries arial and helvetica, in that order, the
  // answer is false.
  return alias && alias->family == family && alias->isStandardFamily;
}

}  // namespace marlune::pdf
