/*
 * Walks a UTF-16 text once, scalar by scalar, and tests each scalar from U+0300 up against script
 * tables and character classes. What it finds goes through Findings, which keeps the first hit for
 * a code and drops later ones. The result is ordered by where the hits lie in the text and, for a
 * single scalar, by the order of the tests.
 */
#include "pdf/model/PdfAdvancedTextLayoutDiagnostics.h"

#include <algorithm>

#include "core/text/OfficeTextElements.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"

namespace marlune::pdf::PdfTextDiagnostics {
namespace {

// Both ends belong to the range. Name is used as the finding's script and inside its message.
struct ScriptRange {
  char32_t First;
  char32_t Last;
  const char* Name;
};

// Scripts that need contextual shaping.
constexpr ScriptRange kShapingScripts[] = {
    {0x0600, 0x06FF, "Arabic"}, {0x0750, 0x077F, "Arabic"},          {0x08A0, 0x08FF, "Arabic"},
    {0xFB50, 0xFDFF, "Arabic"}, {0xFE70, 0xFEFF, "Arabic"},          {0x1EE00, 0x1EEFF, "Arabic"},
    {0x0700, 0x074F, "Syriac"}, {0x0900, 0x0D7F, "Indic"},           {0xA8E0, 0xA8FF, "Indic"},
    {0xA980, 0xA9DF, "Indic"},  {0x1780, 0x17FF, "Southeast Asian"}, {0x1000, 0x109F, "Southeast Asian"},
};

// Scripts whose lines break by dictionary.
constexpr ScriptRange kLineBreakingScripts[] = {
    {0x0E00, 0x0E7F, "Thai"},
    {0x0E80, 0x0EFF, "Lao"},
    {0x1780, 0x17FF, "Khmer"},
    {0x1000, 0x109F, "Myanmar"},
};

// The first range holding the scalar wins; null means none does, which lets callers use the result
// as their condition. The array's size is deduced, so a table can grow without a count to update.
template <std::size_t N>
const char* ScriptOf(const ScriptRange (&ranges)[N], char32_t scalar) {
  for (const ScriptRange& range : ranges)
    if (scalar >= range.First && scalar <= range.Last) return range.Name;
  return nullptr;
}

// Keeps a reference to the source name, so that string must outlive the object.
class Findings {
 public:
  explicit Findings(const std::string& source) : source_(source) {}

  // The message is made only for a code not found yet.
  template <typename Message>
  void AddFirst(const char* code, const std::string& script, Message message, char32_t scalar,
                std::int32_t index) {
    // Only the code is compared, not the script: in a text with Arabic and then Devanagari
    // letters, the shaping code is reported for Arabic alone. A linear search is enough, as there
    // are just four codes.
    if (std::any_of(list_.begin(), list_.end(),
                    [code](const PdfTextShapingDiagnostic& found) { return found.Code() == code; }))
      return;
    const std::string where =
        PdfEmbeddedFontDiagnostics::FormatCodePoint(scalar) + " at index " + std::to_string(index);
    list_.emplace_back(source_, false, message(where), code, script, scalar, index);
  }

  // Moves the list out, so it has to be the last call.
  std::vector<PdfTextShapingDiagnostic> Take() { return std::move(list_); }

 private:
  const std::string& source_;
  std::vector<PdfTextShapingDiagnostic> list_;
};

}  // namespace

std::vector<PdfTextShapingDiagnostic> AnalyzeAdvancedTextLayout(std::u16string_view text,
                                                                const std::string& source,
                                                                std::int32_t indexOffset) {
  Findings findings(source);
  // The loop header does not advance i; the body does so before its first continue, or a skipped
  // scalar would be read forever.
  for (std::size_t i = 0; i < text.size();) {
    char32_t scalar = text[i];
    std::size_t length = 1;
    // The bound is tested before the next unit is read. A surrogate without its partner is kept as
    // a scalar of its own, one unit long.
    if (scalar >= 0xD800 && scalar <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // The pair D83B DE00 gives 0x10000 + (0x3B << 10) + 0x200 = U+1EE00, the start of the last
      // Arabic range in the table.
      scalar = 0x10000 + ((scalar - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      length = 2;
    }
    const std::size_t at = i;
    i += length;
    // Nothing is lost by this shortcut for Latin text: the combining marks begin at U+0300 and the
    // lowest table range at U+0600.
    if (scalar < 0x300) continue;
    // Counted in UTF-16 units, not scalars, and pointing at the first unit of a pair. With an
    // offset of 10, a hit on the third unit is reported at index 12.
    const std::int32_t index = indexOffset + static_cast<std::int32_t>(at);
    // The four tests are independent, not alternatives, so one scalar can give several findings.
    // U+1000 is in both tables: it is reported as "Southeast Asian" for shaping and as "Myanmar"
    // for line breaking.
    if (core::text::OfficeTextElements::IsRightToLeftScalar(scalar))
      findings.AddFirst(
          "unsupported-bidirectional-text-layout", "right-to-left",
          [](const std::string& where) {
            return "Text contains right-to-left scalar " + where +
                   ". Vantrelox.Pdf writes generated text through a simplified left-to-right scalar path "
                   "today; "
                   "use a shaped/bidirectional source or review the visual output until advanced text layout "
                   "support is added.";
          },
          scalar, index);
    if (const char* script = ScriptOf(kShapingScripts, scalar))
      findings.AddFirst(
          "unsupported-complex-script-shaping", script,
          [script](const std::string& where) {
            return std::string("Text contains ") + script + " scalar " + where +
                   ". Vantrelox.Pdf does not apply OpenType shaping, contextual forms, or ligature "
                   "substitution "
                   "yet, so generated output may be visually simplified even when the font covers the glyph.";
          },
          scalar, index);
    // U+200C and U+200D are the zero-width non-joiner and joiner. They are format characters and
    // not combining marks, so they are tested by value.
    if (scalar == 0x200C || scalar == 0x200D || core::text::OfficeTextElements::IsCombiningMark(scalar))
      findings.AddFirst(
          "unsupported-mark-positioning-or-joiner-shaping", "combining-mark-or-joiner",
          [](const std::string& where) {
            return "Text contains combining mark or joiner " + where +
                   ". Vantrelox.Pdf does not apply mark positioning, glyph joining, or joiner-driven shaping "
                   "yet, so generated output may be visually simplified.";
          },
          scalar, index);
    if (const char* script = ScriptOf(kLineBreakingScripts, scalar))
      findings.AddFirst(
          "unsupported-script-specific-line-breaking", script,
          [script](const std::string& where) {
            return std::string("Text contains ") + script + " scalar " + where +
                   ". Vantrelox.Pdf has CJK-style and callback-based break support, but not "
                   "dictionary/script-specific line breaking for this script yet.";
          },
          scalar, index);
  }
  return findings.Take();
}

}  // namespace marlune::pdf::PdfTextDiagnostics
