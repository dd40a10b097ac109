/*
 * Finds the places where a text needs more layout work than writing one glyph per scalar, and
 * describes them as diagnostics. A scan by script ranges comes first; when a font program is
 * given, its layout tables are then compared with the text for substitutions, ligatures and mark
 * positioning. All steps add to one Findings list, which keeps the first finding for each code, so
 * the order of the steps decides which one is reported. Layout information is cached per font
 * buffer for the whole process, behind a mutex.
 */
#include "pdf/model/report/PdfAdvancedTextLayoutDiagnostics.h"

#include <algorithm>
#include <mutex>

#include "core/text/OfficeTextElements.h"
#include "core/text/shaping/OfficeTextLigatures.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"

namespace marlune::pdf::PdfTextDiagnostics {
namespace {

// First and Last both belong to the range.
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

// Returns the name of the first range that holds the scalar, or null when none does. The answer
// depends on the table: U+1000 is "Southeast Asian" among the shaping scripts and "Myanmar" among
// the line breaking ones.
template <std::size_t N>
const char* ScriptOf(const ScriptRange (&ranges)[N], char32_t scalar) {
  for (const ScriptRange& range : ranges)
    if (scalar >= range.First && scalar <= range.Last) return range.Name;
  return nullptr;
}

// Reads one scalar at i and moves i past it; i must be below text.size(). Since i moves by at
// least one unit, the loops that call this come to an end. An unpaired surrogate is returned as it
// is, using one unit.
char32_t ReadScalar(std::u16string_view text, std::size_t& i) {
  char32_t scalar = text[i++];
  // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The size test comes before
  // text[i] is read, so a high surrogate at the end of the text does not read past it.
  if (scalar >= 0xD800 && scalar <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    scalar = 0x10000 + ((scalar - 0xD800) << 10) + (text[i++] - 0xDC00);
  return scalar;
}

// U+200C and U+200D are the zero width non-joiner and joiner, tested by value beside the combining
// marks.
bool IsMarkOrJoiner(char32_t scalar) {
  return scalar == 0x200C || scalar == 0x200D || core::text::OfficeTextElements::IsCombiningMark(scalar);
}

// Collects the diagnostics of one analysis in the order found, at most one per code. It keeps a
// reference to the source name, so the caller's string must outlive it.
class Findings {
 public:
  explicit Findings(const std::string& source) : source_(source) {}

  bool Has(const char* code) const {
    return std::any_of(list_.begin(), list_.end(),
                       [code](const PdfTextShapingDiagnostic& found) { return found.Code() == code; });
  }

  // The message is made only for a code not found yet; it is given the
  // scalar's code point and index ("U+0301 at index 1").
  template <typename Message>
  void AddFirst(const char* code, const std::string& script, Message message, char32_t scalar,
                std::int32_t index, bool hasPresentationForm = false) {
    // The code alone decides, not the script: in a text with Arabic and then Khmer, the shaping
    // finding names Arabic and the Khmer one is dropped.
    if (Has(code)) return;
    const std::string where =
        PdfEmbeddedFontDiagnostics::FormatCodePoint(scalar) + " at index " + std::to_string(index);
    list_.emplace_back(source_, hasPresentationForm, message(where), code, script, scalar, index);
  }

  // Moves the list out, so this is the last call on the object.
  std::vector<PdfTextShapingDiagnostic> Take() { return std::move(list_); }

 private:
  const std::string& source_;
  std::vector<PdfTextShapingDiagnostic> list_;
};

void AddScriptFindings(std::u16string_view text, std::int32_t indexOffset, Findings& findings) {
  for (std::size_t i = 0; i < text.size();) {
    // Below U+0300 (no surrogate) nothing is found: most text passes here.
    if (text[i] < 0x300) {
      ++i;
      continue;
    }
    // Remembers where the scalar starts, because ReadScalar moves i past it.
    const std::size_t at = i;
    const char32_t scalar = ReadScalar(text, i);
    if (scalar < 0x300) continue;
    // Counts UTF-16 units, not scalars: with offset 10, a mark after one letter and one surrogate
    // pair is at 3 and is reported at 13.
    const std::int32_t index = indexOffset + static_cast<std::int32_t>(at);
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
    // The checks do not exclude each other. U+1780 is found here as "Southeast Asian" and again
    // below as "Khmer", under two different codes.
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
    if (IsMarkOrJoiner(scalar))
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
}

// Substitutions the Latin default features do not apply, when they reach a
// glyph of the text: reported at the first scalar whose glyph one of them
// takes as input.
void AddDeclinedSubstitutionFinding(std::u16string_view text, const core::text::PdfOpenTypeFontInfo& info,
                                    const core::text::OfficeTextFeatureSettings& settings,
                                    std::int32_t indexOffset, Findings& findings) {
  if (!info.HasSubstitutions()) return;
  // The two lists run in parallel: entry n of scalars holds the position and scalar that gave
  // glyph n.
  std::vector<std::uint32_t> glyphs;
  std::vector<std::pair<std::size_t, char32_t>> scalars;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t scalar = ReadScalar(text, i);
    const std::uint32_t glyph = info.GlyphFor(scalar);
    // A scalar the font maps to glyph 0 is left out of both lists. If the second of three letters
    // has no glyph, glyphs[1] belongs to the third, and scalars[1] still gives its position 2.
    if (glyph == 0) continue;
    glyphs.push_back(glyph);
    scalars.emplace_back(at, scalar);
  }
  // The result is an index into glyphs, not into the text, so it must go through scalars before it
  // is reported.
  const std::optional<std::size_t> k = info.FindDeclinedLookupGlyph(glyphs, settings);
  if (!k) return;
  findings.AddFirst(
      "unsupported-font-ligature-substitution", "OpenType GSUB",
      [&info](const std::string&) {
        return "Embedded font '" + info.FontName() +
               "' selects an OpenType GSUB feature outside the managed shaping subset. Generated output may "
               "be visually simplified.";
      },
      scalars[*k].second, indexOffset + static_cast<std::int32_t>(scalars[*k].first));
}

void AddLatinLigatureFinding(std::u16string_view text, const core::text::PdfOpenTypeFontInfo& info,
                             const core::text::OfficeTextFeatureSettings& settings, std::int32_t indexOffset,
                             Findings& findings) {
  const std::optional<std::int32_t> discretionary = settings.TryGetValue("dlig");
  // Discretionary ligatures count when the font has them and the settings give "dlig" a value
  // above 0; a missing setting or 0 leaves them out. The font's Latin ligature features are enough
  // by themselves.
  if (!info.HasLatinLigatureFeatures() &&
      !(info.HasDiscretionaryLigatures() && discretionary && *discretionary > 0))
    return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::optional<core::text::LatinLigature> ligature =
        core::text::TryGetLatinPresentationForm(text, i);
    if (!ligature) continue;
    const std::int32_t index = indexOffset + static_cast<std::int32_t>(i);
    // Shares its code with the declined substitution finding, so it is dropped when that one has
    // already been added.
    findings.AddFirst(
        "unsupported-font-ligature-substitution", "OpenType GSUB ligature",
        [&info, index](const std::string&) {
          return "Text contains a Latin ligature sequence at index " + std::to_string(index) +
                 ", and embedded font '" + info.FontName() +
                 "' advertises default Latin GSUB ligature features that this output path has not applied. "
                 "Generated output may be visually simplified.";
        },
        text[i], index, info.GlyphFor(ligature->Form) != 0);
    // Later ligatures would be dropped under the same code, so the scan ends here.
    return;
  }
}

void AddMarkPositioningFinding(std::u16string_view text, const core::text::PdfOpenTypeFontInfo& info,
                               std::int32_t indexOffset, Findings& findings) {
  // A font without mark positioning gives no finding here, though AddScriptFindings still reports
  // the mark under its own code. With such a font feature, one mark can lead to both findings.
  if (!info.HasMarkPositioning()) return;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t scalar = ReadScalar(text, i);
    if (!IsMarkOrJoiner(scalar)) continue;
    const std::int32_t index = indexOffset + static_cast<std::int32_t>(at);
    findings.AddFirst(
        "unsupported-font-mark-positioning", "OpenType GPOS mark",
        [&info, index](const std::string&) {
          return "Text contains a combining mark or joiner at index " + std::to_string(index) +
                 ", and embedded font '" + info.FontName() +
                 "' advertises GPOS mark positioning features. Vantrelox.Pdf currently writes scalar glyph "
                 "ids "
                 "without applying OpenType mark positioning, so generated output may be visually "
                 "simplified.";
        },
        scalar, index);
    return;
  }
}

// The weak pointer lets the font buffer be freed while the entry exists. The info is held strongly
// and stays until a later lookup removes the expired entry.
struct CachedLayoutInfo {
  std::weak_ptr<const std::string> Bytes;
  std::shared_ptr<const core::text::PdfOpenTypeFontInfo> Info;
};

}  // namespace

std::vector<PdfTextShapingDiagnostic> AnalyzeAdvancedTextLayout(std::u16string_view text,
                                                                const std::string& source,
                                                                std::int32_t indexOffset) {
  Findings findings(source);
  AddScriptFindings(text, indexOffset, findings);
  return findings.Take();
}

std::vector<PdfTextShapingDiagnostic> AnalyzeAdvancedTextLayout(
    std::u16string_view text, const core::fonts::PdfTrueTypeFontProgram& program,
    const core::text::OfficeTextFeatureSettings* settings, std::int32_t indexOffset,
    const std::string& source) {
  // Must be filled in this order, since the first finding of a code is the one kept.
  Findings findings(source);
  AddScriptFindings(text, indexOffset, findings);
  const std::shared_ptr<const core::text::PdfOpenTypeFontInfo> info = GetLayoutInfo(program);
  // Without layout information the script findings still stand and are returned alone.
  if (!info || text.empty()) return findings.Take();
  const core::text::OfficeTextFeatureSettings& features =
      settings ? *settings : *core::text::OfficeTextFeatureSettings::Default();
  // Runs before the ligature check because both report under the same code: a declined
  // substitution takes precedence over a ligature sequence.
  AddDeclinedSubstitutionFinding(text, *info, features, indexOffset, findings);
  AddLatinLigatureFinding(text, *info, features, indexOffset, findings);
  AddMarkPositioningFinding(text, *info, indexOffset, findings);
  return findings.Take();
}

// Entries are matched by the identity of the font buffer, not by name or content. Programs that
// share a buffer share one info, made with the font name of the program that was inspected first;
// equal bytes in two buffers are inspected twice.
std::shared_ptr<const core::text::PdfOpenTypeFontInfo> GetLayoutInfo(
    const core::fonts::PdfTrueTypeFontProgram& program) {
  static std::mutex lock;
  static std::vector<CachedLayoutInfo> cache;
  const core::fonts::FontBytes& bytes = program.Parsed().FontDataBytes();
  if (!bytes) return nullptr;
  // Changes the cache, so it must be called with the lock held. The pointer it returns is valid
  // until the cache changes, which is why callers copy Info before releasing the lock.
  const auto find = [&bytes]() -> const CachedLayoutInfo* {
    // Entries whose font is gone go first: their info must never be read.
    std::erase_if(cache, [](const CachedLayoutInfo& entry) { return entry.Bytes.expired(); });
    for (const CachedLayoutInfo& entry : cache)
      if (entry.Bytes.lock() == bytes) return &entry;
    return nullptr;
  };
  {
    // The lock is released before Inspect runs, so reading one font does not hold up lookups of
    // others. Two threads may therefore inspect the same buffer at once.
    std::lock_guard guard(lock);
    if (const CachedLayoutInfo* entry = find()) return entry->Info;
  }
  std::shared_ptr<const core::text::PdfOpenTypeFontInfo> info =
      core::text::PdfOpenTypeFontInfo::Inspect(*bytes, program.FontName());
  std::lock_guard guard(lock);
  // Another thread may have filled the entry meanwhile: its info holds.
  if (const CachedLayoutInfo* entry = find()) return entry->Info;
  // A null info is stored too, so a buffer that gave none is not inspected again while it lives.
  cache.push_back({bytes, info});
  return info;
}

}  // namespace marlune::pdf::PdfTextDiagnostics
