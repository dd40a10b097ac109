#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::word {
class WordDocument;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

class NativeFontMap;
struct NativeTableRunStyleDefaults;

// One registration pass: what it writes into and what it has taken.
struct NativeFontRegistration {
  pdf::PdfCreateOptions& Options;
  NativeFontMap& FontMap;
  // When false no installed font is loaded or embedded, and substitution
  // warnings give the resource policy as their reason.
  bool SourceFonts;
  // Families already tried (by key), and the standard slots (base faces) taken.
  pdf::PdfCreateOptions::OfficeFontFamilyKeySet RegisteredKeys;
  pdf::PdfCreateOptions::FontSlotSet UsedSlots;
};

// Registers every font family the document shows, in document order, so
// that the earliest use of a family decides its slot: the document
// defaults (unless the default font is registered), then per section its
// body paragraphs, tables and block controls, its headers and footers and
// its watermarks' font, and last the notes the document shows with their
// separators.
// Returns the slots taken. Never fails because a font is not installed.
pdf::PdfCreateOptions::FontSlotSet RegisterNativeDocumentFonts(word::WordDocument& document,
                                                               pdf::PdfCreateOptions& options,
                                                               bool takeConfiguredSlots, bool sourceFonts,
                                                               NativeFontMap& fontMap);

// The runs (their own families, then their character and paragraph style
// families and, in a table cell, the cell's table run style families) and
// the check-box fonts of one paragraph.
void RegisterNativeParagraphContentFonts(const word::WordParagraph& paragraph, NativeFontRegistration& context,
                                         const NativeTableRunStyleDefaults* tableRunStyle = nullptr);

// Tries the families in order and stops at the first that the font map maps.
void RegisterNativeFontCandidates(const std::vector<std::string>& families, NativeFontRegistration& context);

// Resolves one family once per pass: a rendering profile's family as
// itself, a configured substitute, a named family the options hold, a slot
// that embeds it, a declared alternate, the installed family by name or in a
// free slot, else the slot of its standard face, with a substitution warning
// where another family stands in.
void RegisterNativeFontCandidate(const std::string& family, NativeFontRegistration& context);

// The names the family lists and the alternates the font table declares
// for it, tried against what the options already hold or can name.
bool TryRegisterNativeDeclaredFontCandidate(const std::string& family, NativeFontRegistration& context);

}  // namespace marlune::convert
