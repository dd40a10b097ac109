#include <limits>
#include <set>
#include <string>

#include "core/Errors.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/fonts/PdfInstalledFallbackCandidates.h"
#include "pdf/model/fonts/PdfTextFallbackPlan.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

namespace marlune::pdf {
namespace {

constexpr const char* kLatinFallbackFamilies = "Arial, Aptos, Calibri, Liberation Sans, DejaVu Sans";
constexpr const char* kMultilingualFallbackFamilies =
    "Arial Unicode MS, Microsoft YaHei, Yu Gothic, PingFang SC, Noto Sans CJK SC, Noto Sans CJK JP, Nirmala "
    "UI, DejaVu Sans, Droid Sans Fallback, WenQuanYi Zen Hei, IPAGothic, IPA Gothic, Noto Sans Arabic, Noto "
    "Naskh Arabic, Arabic Typesetting, Traditional Arabic, Microsoft Uighur, Meiryo, Hiragino Sans GB, "
    "Microsoft JhengHei, Noto Sans CJK TC, Malgun Gothic, Apple SD Gothic Neo, Noto Sans CJK KR, MS Gothic, "
    "SimSun, Noto Sans JP, Noto Sans SC, Noto Sans TC, Noto Sans KR";
constexpr const char* kSymbolFallbackFamilies =
    "Segoe UI Symbol, Apple Symbols, DejaVu Sans, Noto Sans Symbols 2, Noto Sans Symbols, Symbola, Arial "
    "Unicode MS, Segoe UI Emoji, Noto Emoji, Noto Color Emoji, Arial";
constexpr const char* kMonospaceFallbackFamilies = "Consolas, Courier New, Liberation Mono, DejaVu Sans Mono";
constexpr std::size_t kMaxFallbackCandidates = 6;
// Without text, this many candidates are looked for at least.
constexpr std::size_t kMinAutomaticFallbackCandidates = 2;

PdfStandardFont SlotOf(PdfStandardFont face) {
  return PdfStandardFontMapper::GetFontFamily(face);
}

// A slot set of fallbacks binds one of its candidates to the slot's family.
bool HoldsFallbackSlotIn(const PdfEmbeddedFontFallbackSet* fallbacks, PdfStandardFont slot) {
  if (!fallbacks) return false;
  for (const int held : fallbacks->FontSlots())
    if (SlotOf(static_cast<PdfStandardFont>(held)) == slot) return true;
  return false;
}

bool HasNonWhiteSpace(std::u16string_view element) {
  for (char16_t c : element)
    if (!core::text::IsWhiteSpace(c)) return true;
  return false;
}

// The segments are pieces of a text whose length was counted, so their sum
// stays within the 32-bit range.
std::int32_t CoveredLength(const std::vector<std::u16string_view>& stretches) {
  std::int32_t covered = 0;
  for (const std::u16string_view stretch : stretches)
    covered += PdfCreateOptions::CountRequiredFallbackTextLength(stretch);
  return covered;
}

// Installed families of the list that are not tried yet, each added while
// it raises the covered length; returns the new covered length.
std::int32_t AddCoverageDrivenCandidates(const std::string& list, std::u16string_view text,
                                         std::int32_t required, std::int32_t covered,
                                         std::set<std::string>& tried,
                                         PdfEmbeddedFontFallbackCandidates& candidates) {
  PdfInstalledFallbackCandidates installed(list, tried);
  while (covered < required && candidates.size() < kMaxFallbackCandidates) {
    PdfEmbeddedFontFallbackCandidatePtr candidate = installed.Next();
    if (!candidate) break;
    candidates.push_back(std::move(candidate));
    const std::int32_t now = CoveredLength(
        PlanEmbeddedFontFallbackStretches(text, candidates, core::text::PdfTextShapingMode::ScalarMapping));
    if (now > covered)
      covered = now;
    else
      candidates.pop_back();
  }
  return covered;
}

// Up to count further installed families of the list.
void AddInstalledFallbackCandidates(const std::string& list, std::size_t count, std::set<std::string>& tried,
                                    PdfEmbeddedFontFallbackCandidates& candidates) {
  PdfInstalledFallbackCandidates installed(list, tried);
  for (std::size_t added = 0; added < count; ++added) {
    PdfEmbeddedFontFallbackCandidatePtr candidate = installed.Next();
    if (!candidate) return;
    candidates.push_back(std::move(candidate));
  }
}

}  // namespace

void PdfCreateOptions::RegisterAutomaticFontFallbackCandidates(PdfEmbeddedFontFallbackCandidates candidates,
                                                               const FontSlotSet& takenSlots) {
  const std::vector<PdfStandardFont> slots =
      GetAvailableEmbeddedFallbackFontSlots(candidates.size(), &takenSlots);
  if (slots.size() == candidates.size()) {
    std::vector<int> fontSlots;
    for (const PdfStandardFont slot : slots) fontSlots.push_back(static_cast<int>(slot));
    RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet(std::move(candidates), fontSlots));
    return;
  }
  // No free family for each: the candidates go by names no family of the
  // document has.
  NamedFamiliesByKey names;
  for (const FontFamilyPtr& family : NamedFontFamilies())
    names.emplace(NormalizeNamedFontFamilyKey(family->Name()), family);
  PdfEmbeddedFontFallbackCandidates promoted;
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates) {
    const std::string name =
        CreatePromotedFallbackFamilyName(candidate->FontName(), PdfStandardFont::Helvetica, names);
    auto copy = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(*candidate, name);
    names.emplace(NormalizeNamedFontFamilyKey(name), copy->Family());
    promoted.push_back(std::move(copy));
  }
  RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet(promoted));
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : embeddedFontFallbacks_->Candidates())
    promotedFallbackFamilyNames_.insert(NormalizeNamedFontFamilyKey(candidate->FontName()));
}

std::int32_t PdfCreateOptions::CountRequiredFallbackTextLength(std::u16string_view text) {
  std::int64_t length = 0;
  // Counted as the elements go by: a list of them would cost sixteen bytes a
  // character of the whole document.
  core::text::OfficeTextElements::ForEach(text, [&](std::u16string_view element) {
    if (!HasNonWhiteSpace(element)) return;
    for (char16_t c : element)
      if (c > 31 && c != 127) ++length;
  });
  if (length > std::numeric_limits<std::int32_t>::max())
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  return static_cast<std::int32_t>(length);
}

bool PdfCreateOptions::TryRegisterDefaultDocumentMonospaceFontFallback(bool requireEmbedded) {
  if (HoldsFallbackSlotIn(EmbeddedFontFallbacks(), PdfStandardFont::Courier)) return false;
  const std::string before = CaptureEmbeddedFontState();
  RegisterOfficeFontFamily(kMonospaceFallbackFamilies, true, PdfStandardFont::Courier);
  if (CaptureEmbeddedFontState() == before) return false;
  return requireEmbedded ? HasEmbeddedStandardFontFamily(PdfStandardFont::Courier) : true;
}

PdfCreateOptions& PdfCreateOptions::UseTextFallbacks(PdfTextFallbackFeatures features,
                                                     const std::u16string& text, bool reserveConfiguredFonts,
                                                     bool embed, const FontSlotSet* reservedFontSlots) {
  if (!reservedFontSlots)
    throw core::ArgumentNullError("reservedFontSlots", "Parameter 'reservedFontSlots' cannot be null.");
  if (!embed || features == PdfTextFallbackFeatures::None) return *this;
  const bool latin = HasFeature(features, PdfTextFallbackFeatures::LatinFonts);
  FontSlotSet reserved;
  for (const PdfStandardFont face : *reservedFontSlots) reserved.insert(SlotOf(face));
  FontSlotSet configured;
  if (reserveConfiguredFonts)
    for (const PdfStandardFont face : {DefaultFont(), HeaderFont(), FooterFont()})
      configured.insert(SlotOf(face));

  // A document family bound to Helvetica that no installed font stands in
  // for is written in an installed Latin family rather than in the
  // standard face.
  if (latin && reserved.contains(PdfStandardFont::Helvetica) &&
      !configured.contains(PdfStandardFont::Helvetica) &&
      !TryGetEmbeddedStandardFont(PdfStandardFont::Helvetica))
    RegisterOfficeFontFamily(kLatinFallbackFamilies, true, PdfStandardFont::Helvetica);
  FontSlotSet taken = reserved;
  taken.insert(configured.begin(), configured.end());
  // A default font no family of the document holds becomes the first
  // installed Latin family, so the fallbacks below serve only what it
  // lacks.
  if (latin && !taken.contains(SlotOf(DefaultFont())))
    TryUseOfficeFontFamilyCore(kLatinFallbackFamilies, true, false);

  // The Latin list joins the search only where the default face has no
  // family of its own to write with.
  const PdfStandardFont defaultSlot = SlotOf(DefaultFont());
  std::vector<std::string> lists;
  if (latin && (configured.contains(defaultSlot) || !TryGetEmbeddedStandardFont(defaultSlot)))
    lists.emplace_back(kLatinFallbackFamilies);
  if (HasFeature(features, PdfTextFallbackFeatures::MultilingualFonts))
    lists.emplace_back(kMultilingualFallbackFamilies);
  if (HasFeature(features, PdfTextFallbackFeatures::SymbolFonts)) lists.emplace_back(kSymbolFallbackFamilies);
  if (!lists.empty() && !embeddedFontFallbacks_) RegisterRunFallbacksFromSystem(lists, text, taken);

  if (HasFeature(features, PdfTextFallbackFeatures::MonospaceFonts) &&
      !configured.contains(PdfStandardFont::Courier) && !TryGetEmbeddedStandardFont(PdfStandardFont::Courier))
    TryRegisterDefaultDocumentMonospaceFontFallback(false);
  return *this;
}

void PdfCreateOptions::RegisterRunFallbacksFromSystem(const std::vector<std::string>& lists,
                                                      const std::u16string& text,
                                                      const FontSlotSet& takenSlots) {
  std::set<std::string> tried;
  PdfEmbeddedFontFallbackCandidates candidates;
  // Text of no character to cover (none, or only line feeds and white
  // space between empty stories) measures no coverage: the first
  // installed families of the lists, as for a document whose only text is
  // in charts or diagrams.
  const std::int32_t required = CountRequiredFallbackTextLength(text);
  if (required == 0) {
    const std::size_t perList = lists.size() == 1 ? 2 : 1;
    for (const std::string& list : lists) AddInstalledFallbackCandidates(list, perList, tried, candidates);
    // The second round walks the lists in their fixed order and ends at
    // the first one not in play.
    constexpr const char* kFixedOrder[] = {kLatinFallbackFamilies, kMultilingualFallbackFamilies,
                                           kSymbolFallbackFamilies};
    for (std::size_t i = 0; i < lists.size() && lists[i] == kFixedOrder[i]; ++i) {
      if (candidates.size() >= kMinAutomaticFallbackCandidates) break;
      AddInstalledFallbackCandidates(lists[i], kMinAutomaticFallbackCandidates - candidates.size(), tried,
                                     candidates);
    }
    if (!candidates.empty()) RegisterAutomaticFontFallbackCandidates(std::move(candidates), takenSlots);
    return;
  }
  std::int32_t covered = 0;
  for (const std::string& list : lists) {
    if (covered >= required || candidates.size() >= kMaxFallbackCandidates) break;
    covered = AddCoverageDrivenCandidates(list, text, required, covered, tried, candidates);
  }
  if (!candidates.empty()) RegisterEmbeddedFontFallbacks(PdfEmbeddedFontFallbackSet(std::move(candidates)));
}

}  // namespace marlune::pdf
