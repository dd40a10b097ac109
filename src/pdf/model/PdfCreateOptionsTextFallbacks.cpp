/*
 * Finds installed fonts that can stand in for characters of a given text and registers them as one
 * fallback set. The text is measured first, then the family lists chosen by the features are
 * searched in turn: Latin, multilingual, symbols. Each candidate is judged by planning the whole
 * text with the candidates kept so far, and stays only if more of the text is covered. The search
 * ends at full coverage, at the candidate limit or when the lists run out.
 */
#include <limits>
#include <set>
#include <string>

#include "core/Errors.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/model/PdfInstalledFallbackCandidates.h"
#include "pdf/model/PdfTextFallbackPlan.h"
#include "pdf/writer/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

constexpr const char* kLatinFallbackFamilies = "Arial, Aptos, Calibri, Liberation Sans, DejaVu Sans";
// Adjacent literals join into one comma-separated list, so a space that ends a piece is part of a
// family name and must stay.
constexpr const char* kMultilingualFallbackFamilies =
    "Arial Unicode MS, Microsoft YaHei, Yu Gothic, PingFang SC, Noto Sans CJK SC, Noto Sans CJK JP, Nirmala "
    "UI, DejaVu Sans, Droid Sans Fallback, WenQuanYi Zen Hei, IPAGothic, IPA Gothic, Noto Sans Arabic, Noto "
    "Naskh Arabic, Arabic Typesetting, Traditional Arabic, Microsoft Uighur, Meiryo, Hiragino Sans GB, "
    "Microsoft JhengHei, Noto Sans CJK TC, Malgun Gothic, Apple SD Gothic Neo, Noto Sans CJK KR, MS Gothic, "
    "SimSun, Noto Sans JP, Noto Sans SC, Noto Sans TC, Noto Sans KR";
constexpr const char* kSymbolFallbackFamilies =
    "Segoe UI Symbol, Apple Symbols, DejaVu Sans, Noto Sans Symbols 2, Noto Sans Symbols, Symbola, Arial "
    "Unicode MS, Segoe UI Emoji, Noto Emoji, Noto Color Emoji, Arial";
// The limit holds for all lists together, because they fill the same candidate collection.
constexpr std::size_t kMaxFallbackCandidates = 6;

bool HasNonWhiteSpace(std::u16string_view element) {
  for (char16_t c : element)
    if (!core::text::IsWhiteSpace(c)) return true;
  return false;
}

// Uses the same count as the required length, so that the two numbers can be compared directly.
std::size_t CoveredLength(const std::vector<PdfTextFallbackSegment>& segments) {
  std::size_t covered = 0;
  for (const PdfTextFallbackSegment& segment : segments)
    covered += PdfCreateOptions::CountRequiredFallbackTextLength(segment.Text);
  return covered;
}

// Installed families of the list that are not tried yet, each added while
// it raises the covered length; returns the new covered length.
std::size_t AddCoverageDrivenCandidates(const std::string& list, std::u16string_view text,
                                        std::size_t required, std::size_t covered,
                                        std::set<std::string>& tried,
                                        PdfEmbeddedFontFallbackCandidates& candidates) {
  PdfInstalledFallbackCandidates installed(list, tried);
  // With 10 units required and 6 covered, a candidate that lifts the plan to 9 stays; a next one
  // that also gives 9 is taken out again and the search goes on.
  while (covered < required && candidates.size() < kMaxFallbackCandidates) {
    PdfEmbeddedFontFallbackCandidatePtr candidate = installed.Next();
    if (!candidate) break;
    candidates.push_back(std::move(candidate));
    // The candidate has to be in the collection before planning, since its worth is what the whole
    // set covers, not what it covers alone.
    const std::size_t now = CoveredLength(
        PlanEmbeddedFontFallbackSegments(text, candidates, core::text::PdfTextShapingMode::ScalarMapping));
    if (now > covered)
      covered = now;
    else
      candidates.pop_back();
  }
  return covered;
}

}  // namespace

// Counts UTF-16 units, not characters, so a surrogate pair adds 2. Elements made only of white
// space add nothing, and control units up to 31 and 127 are left out: "a b" gives 2.
std::size_t PdfCreateOptions::CountRequiredFallbackTextLength(std::u16string_view text) {
  std::size_t length = 0;
  for (const std::u16string_view element : core::text::OfficeTextElements::Enumerate(text)) {
    if (!HasNonWhiteSpace(element)) continue;
    for (char16_t c : element)
      if (c > 31 && c != 127) ++length;
  }
  return length;
}

PdfCreateOptions& PdfCreateOptions::UseTextFallbacks(PdfTextFallbackFeatures features,
                                                     const std::u16string& text, bool reserveConfiguredFonts,
                                                     bool embed, const FontSlotSet* reservedFontSlots) {
  // This check comes before the early returns, so a null set throws even when embedding is off or
  // no feature is chosen.
  if (!reservedFontSlots)
    throw core::ArgumentNullError("reservedFontSlots", "Parameter 'reservedFontSlots' cannot be null.");
  // Fallbacks that are already registered stay as they are; a later call neither extends nor
  // replaces them.
  if (!embed || features == PdfTextFallbackFeatures::None || embeddedFontFallbacks_ || text.empty())
    return *this;

  // The Latin list joins the search only when the default face has no
  // family of its own to write with.
  const PdfStandardFont defaultSlot = PdfWriter::ChooseNormal(DefaultFont());
  // With reserveConfiguredFonts the Latin list is searched even if an embedded font holds the
  // default slot.
  const bool latin = HasFeature(features, PdfTextFallbackFeatures::LatinFonts) &&
                     (reserveConfiguredFonts || !TryGetEmbeddedStandardFont(defaultSlot));
  std::vector<std::string> lists;
  if (latin) lists.emplace_back(kLatinFallbackFamilies);
  if (HasFeature(features, PdfTextFallbackFeatures::MultilingualFonts))
    lists.emplace_back(kMultilingualFallbackFamilies);
  if (HasFeature(features, PdfTextFallbackFeatures::SymbolFonts)) lists.emplace_back(kSymbolFallbackFamilies);

  const std::size_t required = CountRequiredFallbackTextLength(text);
  std::size_t covered = 0;
  // One set serves all lists, because some families are named in more than one of them.
  std::set<std::string> tried;
  PdfEmbeddedFontFallbackCandidates candidates;
  for (const std::string& list : lists) {
    // Text of white space alone requires 0, so the loop ends at once and nothing is registered.
    if (covered >= required || candidates.size() >= kMaxFallbackCandidates) break;
    covered = AddCoverageDrivenCandidates(list, text, required, covered, tried, candidates);
  }
  // Partial coverage is enough to register; only an empty result leaves the options unchanged.
  if (!candidates.empty()) RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet(std::move(candidates)));
  return *this;
}

}  // namespace marlune::pdf
