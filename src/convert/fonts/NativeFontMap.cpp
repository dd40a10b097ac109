/*
 * Keeps the choices made while fonts are registered, family by family, and answers from them later
 * how a family is written and how high its lines are. Registration fills the slot and named
 * tables; lookups reduce a name to the same cached key, so spelling variants share one entry.
 * Declared alternates are read once, on construction, and do not change afterwards. Line-spacing
 * ratios also need the resolved options, so those queries give no value until
 * AttachResolvedOptions has run. Warnings go to the optional report, and one set of keys keeps the
 * two font warnings from naming a family twice.
 */
#include "convert/fonts/NativeFontMap.h"

#include <string_view>

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/CaseMapping.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/fonts/PdfStandardFontMemberName.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
using core::text::Utf16ToUtf8;
using core::text::Utf8ToUtf16;

constexpr std::string_view kFontTableRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable";
constexpr ooxml::QName kFont{"w:font"};
constexpr ooxml::QName kFonts{"w:fonts"};
constexpr ooxml::QName kName{"w:name"};
constexpr ooxml::QName kAltName{"w:altName"};
constexpr ooxml::QName kVal{"w:val"};

// Declared alternates: the whole text while it is short enough, then at most
// 31 parsed names of at most 256 characters.
constexpr std::size_t kMaxWholeAlternateLength = 256;
constexpr int kMaxParsedAlternates = 31;
constexpr int kMaxAlternateNameLength = 256;
// Tested with greater-than before an entry is added, so a list of 30 still takes one more name and
// 31 is the most it can hold.
constexpr std::size_t kMaxAlternates = 30;

// Usable line-spacing ratios; outside them a font's metrics are not trusted.
constexpr double kMinimumRatio = 0.8;
constexpr double kMaximumRatio = 2.0;
// Used when a slot has no embedded font or one without usable metrics; a 12-point font then gets
// lines of 13.8 points.
constexpr double kFallbackRatio = 1.15;

// Returned by reference when a family has no alternates, so it must outlive the call and stay
// empty.
const std::vector<std::string> kNoAlternates;

std::optional<double> ProgramRatio(const pdf::PdfCreateOptions::TrueTypeProgramPtr& program) {
  if (!program) return std::nullopt;
  // Absent metrics become 0, which the range test below turns into no value; both bounds are
  // themselves accepted.
  const double ratio =
      program->Parsed().LineMetrics().Present ? program->Parsed().LineMetrics().LineHeight : 0;
  if (ratio < kMinimumRatio || ratio > kMaximumRatio) return std::nullopt;
  return ratio;
}

// The ratio of a fallback's regular face; none when it is out of range or
// its font does not read.
std::optional<double> FallbackRatio(const pdf::PdfEmbeddedFontFallbackCandidate& fallback) {
  const auto& regular = fallback.Family()->Regular();
  if (!regular) return std::nullopt;
  // A font that cannot be read costs only this fallback its ratio; uncaught, the core::Error would
  // end the search over the other candidates in NamedRatio.
  try {
    return ProgramRatio(pdf::PdfCreateOptions::TrueTypeProgramPtr(
        core::fonts::PdfFontProgramCache::GetProgram(regular, fallback.FontName())));
  } catch (const core::Error&) {
    return std::nullopt;
  }
}

std::string Trimmed(std::string_view text) {
  return Utf16ToUtf8(core::text::Trim(Utf8ToUtf16(text)));
}

}  // namespace

NativeFontMap::NativeFontMap(std::shared_ptr<pdf::PdfConversionReport> report, word::WordDocument* document)
    : report_(std::move(report)) {
  if (document != nullptr) ReadDeclaredAlternates(*document);
}

// Upper-cases the normalised name, so that spellings differing in case alone meet in one entry;
// the case mapping works on UTF-16, hence the conversion there and back.
std::string NativeFontMap::Key(std::string_view family) {
  const std::string key = pdf::PdfCreateOptions::NormalizeOfficeFontFamilyKey(family);
  return Utf16ToUtf8(core::text::ToUpperInvariant(Utf8ToUtf16(key)));
}

// The returned reference stays valid while the map lives: entries are not erased, and an
// unordered_map keeps its elements in place when it grows. A hit is found by the view without
// building a string.
const std::string& NativeFontMap::CachedKey(std::string_view family) const {
  if (const auto found = keys_.find(family); found != keys_.end()) return found->second;
  return keys_.emplace(std::string(family), Key(family)).first->second;
}

void NativeFontMap::Register(std::string_view family, pdf::PdfStandardFont standardFont) {
  if (core::text::IsBlankUtf8(family)) return;
  slots_[CachedKey(family)] = pdf::PdfStandardFontMapper::GetFontFamily(standardFont);
}

void NativeFontMap::RegisterNamed(std::string_view family, std::string_view pdfFamily) {
  if (core::text::IsBlankUtf8(family) || core::text::IsBlankUtf8(pdfFamily)) return;
  named_[CachedKey(family)] = Trimmed(pdfFamily);
}

std::optional<pdf::PdfStandardFont> NativeFontMap::TryGetSlot(std::string_view family) const {
  if (core::text::IsBlankUtf8(family)) return std::nullopt;
  const auto found = slots_.find(CachedKey(family));
  return found == slots_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> NativeFontMap::TryGetNamedFontFamily(std::string_view family) const {
  if (core::text::IsBlankUtf8(family)) return std::nullopt;
  const auto found = named_.find(CachedKey(family));
  if (found == named_.end()) return std::nullopt;
  return Utf16ToUtf8(core::fonts::OfficeFontFamilyParser::Quote(Utf8ToUtf16(found->second)));
}

const std::vector<std::string>& NativeFontMap::GetDeclaredFontAlternates(std::string_view family) const {
  if (core::text::IsBlankUtf8(family)) return kNoAlternates;
  const auto found = alternates_.find(CachedKey(family));
  return found == alternates_.end() ? kNoAlternates : found->second;
}

// Fills the alternates from the font table's entries that have both a name and an alternate name;
// a document without the table, or with another root element, leaves them empty. For a name
// repeated in the table the first entry that yields a list wins. Runs in the constructor, before
// any lookup.
void NativeFontMap::ReadDeclaredAlternates(word::WordDocument& document) {
  ooxml::Part* table = document.MainDocumentPartRoot().FirstPartOfType(kFontTableRelationship);
  if (table == nullptr) return;
  const pugi::xml_node root = table->Root();
  if (!ooxml::Is(root, kFonts)) return;
  for (pugi::xml_node font : ooxml::ElementChildren(root, kFont)) {
    const auto name = ooxml::Attribute(font, kName);
    const auto alternate = ooxml::Attribute(ooxml::FirstChild(font, kAltName), kVal);
    if (!name || !alternate || core::text::IsBlankUtf8(*name) || core::text::IsBlankUtf8(*alternate))
      continue;
    const std::string& familyKey = CachedKey(*name);
    if (alternates_.contains(familyKey)) continue;
    std::vector<std::string> list;
    // Seeded with the family's own key, so an alternate that merely repeats the name is dropped. A
    // family whose alternate text is its own name ends with an empty list and gets no entry, which
    // leaves the key open to a later declaration.
    std::set<std::string> seen{familyKey};
    const std::u16string whole = std::u16string(core::text::Trim(Utf8ToUtf16(*alternate)));
    // Length is tested first, so an overlong text is not marked as seen. The size counts UTF-16
    // units: 256 pass, 257 do not, and then the parsed names alone make up the list.
    if (whole.size() <= kMaxWholeAlternateLength && seen.insert(Key(Utf16ToUtf8(whole))).second) {
      list.push_back(Utf16ToUtf8(whole));
    }
    for (const std::u16string& parsed : core::fonts::OfficeFontFamilyParser::Parse(
             Utf8ToUtf16(*alternate), kMaxParsedAlternates, kMaxAlternateNameLength, false, false)) {
      if (list.size() > kMaxAlternates) break;
      const std::string entry = Utf16ToUtf8(parsed);
      if (seen.insert(Key(entry)).second) list.push_back(entry);
    }
    if (!list.empty()) alternates_.emplace(familyKey, std::move(list));
  }
}

std::optional<double> NativeFontMap::DefaultFontSize() const {
  if (!options_) return std::nullopt;
  return options_->DefaultFontSize().ToPoints();
}

const pdf::PdfCreateOptionsPtr& NativeFontMap::AttachResolvedOptions(pdf::PdfCreateOptionsPtr options) {
  if (!options) throw core::ArgumentNullError("options");
  options_ = std::move(options);
  return options_;
}

// Needs attached options, as does NamedRatio: both dereference them unchecked, and the public
// callers test for them first. Always gives a value, since a missing or unusable embedded program
// falls back to 1.15.
double NativeFontMap::SlotRatio(pdf::PdfStandardFont face) const {
  if (!options_->TryGetEmbeddedStandardFont(face)) return kFallbackRatio;
  return ProgramRatio(options_->TryGetEmbeddedStandardFontProgram(face)).value_or(kFallbackRatio);
}

// Looks among the registered named families first. The one whose key matches settles the answer
// even when its metrics are unusable: the profile's fallbacks are then not asked, and the caller
// goes on to the slot.
std::optional<double> NativeFontMap::NamedRatio(const std::string& pdfFamily) const {
  const std::string familyKey = pdf::PdfCreateOptions::NormalizeNamedFontFamilyKey(pdfFamily);
  for (const auto& family : options_->NamedFontFamilies()) {
    if (pdf::PdfCreateOptions::NormalizeNamedFontFamilyKey(family->Name()) != familyKey) continue;
    return ProgramRatio(options_->TryGetNamedFontProgram(
        core::fonts::PdfNamedFontFace(familyKey, family->Name(), false, false)));
  }
  // A family a rendering profile serves spaces its lines like the tallest of
  // its fallbacks.
  const auto fallbacks =
      options_->TryGetRenderingProfileFamilyFallbacks(pdf::PdfCreateOptions::QuoteFontFamilyName(pdfFamily));
  if (!fallbacks) return std::nullopt;
  std::optional<double> tallest;
  // Candidates without a usable ratio are skipped, so of 1.2, 1.35 and 2.4 the result is 1.35, 2.4
  // being above the accepted maximum.
  for (const auto& fallback : fallbacks->Candidates()) {
    if (const auto ratio = FallbackRatio(*fallback); ratio && (!tallest || *ratio > *tallest))
      tallest = ratio;
  }
  return tallest;
}

// Follows the way the family is written: its named family, then its slot, then the standard family
// its name maps to. A named family without a ratio falls through to the next step, while a slot
// ends the search, as SlotRatio has a value for any face. A family that was not registered can
// therefore still get a ratio.
std::optional<double> NativeFontMap::TryResolveLineSpacingRatio(std::string_view family) const {
  if (!options_ || core::text::IsBlankUtf8(family)) return std::nullopt;
  const std::string& key = CachedKey(family);
  if (const auto named = named_.find(key); named != named_.end()) {
    if (const auto ratio = NamedRatio(named->second)) return ratio;
  }
  if (const auto slot = slots_.find(key); slot != slots_.end()) return SlotRatio(slot->second);
  pdf::PdfStandardFont face{};
  const std::u16string quoted = core::fonts::OfficeFontFamilyParser::Quote(Utf8ToUtf16(Trimmed(family)));
  if (!pdf::PdfStandardFontMapper::TryMapFontFamily(quoted, false, false, face)) return std::nullopt;
  return SlotRatio(pdf::PdfStandardFontMapper::GetFontFamily(face));
}

std::optional<double> NativeFontMap::TryResolveDefaultLineSpacingRatio() const {
  if (!options_) return std::nullopt;
  return SlotRatio(pdf::PdfStandardFontMapper::GetFontFamily(options_->DefaultFont()));
}

// Shared by both font warnings: a family whose slot exhaustion was reported gets no substitution
// warning afterwards.
bool NativeFontMap::AdmitReport(const std::string& family) {
  return reported_.insert(CachedKey(family)).second;
}

void NativeFontMap::ReportSlotExhaustion(const std::string& family,
                                         const std::optional<std::string>& occupyingFamily,
                                         pdf::PdfStandardFont standardFont) {
  if (!report_ || !AdmitReport(family)) return;
  const std::string slot =
      pdf::PdfStandardFontMemberName(pdf::PdfStandardFontMapper::GetFontFamily(standardFont));
  std::string message =
      "The installed font family could not receive a distinct embedded PDF family slot because all "
      "standard-family slots are occupied; runs use ";
  message += occupyingFamily ? "the occupying embedded family '" + *occupyingFamily + "' in the logical " +
                                   slot + " slot."
                             : "the mapped PDF family " + slot + ".";
  pdf::PdfWarningDetails details{{"fontFamily", family}, {"fallbackSlot", slot}};
  if (occupyingFamily) details.emplace_back("occupyingFontFamily", *occupyingFamily);
  report_->Add(pdf::PdfConversionWarning("Vantrelox.Word.Pdf", details, std::nullopt,
                                         core::OfficeConversionLossKind::Approximation,
                                         pdf::PdfConversionWarningSeverity::Warning, message,
                                         "word:font[" + family + "]", "native-font-family-slot-exhausted"));
}

void NativeFontMap::ReportCheckBoxAppearanceFallback(const std::string& control, bool checked) const {
  if (!report_) return;
  report_->Add(pdf::PdfConversionWarning(
      "Vantrelox.Word.Pdf", {}, std::nullopt, core::OfficeConversionLossKind::Approximation,
      pdf::PdfConversionWarningSeverity::Warning,
      std::string("The authored ") + (checked ? "checked" : "unchecked") +
          " glyph could not be represented by the available PDF fonts; the field uses the standard check box "
          "appearance for that state.",
      "word:contentControl[" + control + "]", "native-check-box-glyph-appearance-unavailable"));
}

void NativeFontMap::ReportInlineControlStaticBackground(const std::string& control) const {
  if (!report_) return;
  report_->Add(pdf::PdfConversionWarning(
      "Vantrelox.Word.Pdf", {}, std::nullopt, core::OfficeConversionLossKind::Omission,
      pdf::PdfConversionWarningSeverity::Warning,
      "The content control retains static text so its run background stays beneath surrounding paragraph "
      "text; it is not an editable PDF field.",
      "word:contentControl[" + control + "]", "native-inline-control-background-static"));
}

void NativeFontMap::ReportFontSubstitution(const pdf::PdfCreateOptions& options, const std::string& family,
                                           pdf::PdfStandardFont standardFont, bool slotGiven,
                                           const std::string& resolvedFamily, bool fontUnavailable,
                                           const std::optional<std::string>& requestedFamily) {
  if (!report_ || !AdmitReport(family)) return;
  // When no slot was given the face passed in is ignored, so a caller that resolved to a named
  // family may pass any face.
  report_->Add(options.CreateFontFamilySubstitutionWarning(
      "Vantrelox.Word.Pdf", "font-family-substitution", "word:font[" + family + "]", family,
      slotGiven ? std::optional(standardFont) : std::nullopt, resolvedFamily, {}, fontUnavailable,
      requestedFamily));
}

}  // namespace marlune::convert
