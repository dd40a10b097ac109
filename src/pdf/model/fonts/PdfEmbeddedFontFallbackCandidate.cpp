/*
 * Prepares the font families that stand in for characters a run's own face lacks, and registers
 * them with the document options. A candidate takes a snapshot of its family and parses the
 * regular face at once, while the coverage tests and the regular-face companion wait for their
 * first use. Those late parts live in one block that copies under other names point to, so they
 * are made once for all copies and the block's address serves as the identity. A set checks its
 * candidates and their names or slots when built, and its register methods then hand them to the
 * options.
 */
#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"

#include <mutex>
#include <set>

#include "core/Errors.h"
#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

namespace {

constexpr const char* kCompanionSuffix = " Regular Face";

// Trimming works on UTF-16, hence the conversion there and back.
std::string Trimmed(const std::string& text) {
  return core::text::Utf16ToUtf8(core::text::Trim(core::text::Utf8ToUtf16(text)));
}

}  // namespace

// Runs while the delegating constructor's arguments are evaluated, so these checks come before any
// family is created. The ranges are tested for presence here and stored by the constructor
// delegated to.
PdfEmbeddedFontFallbackCandidate::FamilyPtr PdfEmbeddedFontFallbackCandidate::SingleFaceFamily(
    const std::string& fontName, const std::optional<RangeSet>& unicodeRanges, Bytes trueTypeFont) {
  if (!trueTypeFont)
    throw core::ArgumentNullError("trueTypeFont", "Parameter 'trueTypeFont' cannot be null.");
  if (!unicodeRanges)
    throw core::ArgumentNullError("unicodeRanges", "Parameter 'unicodeRanges' cannot be null.");
  if (core::text::IsBlank(core::text::Utf8ToUtf16(fontName)))
    throw core::ArgumentError("Parameter 'fontName' cannot be empty or whitespace.", "fontName");
  if (trueTypeFont->empty())
    throw core::ArgumentError("Embedded font fallback data cannot be empty.", "trueTypeFont");
  return core::fonts::PdfEmbeddedFontFamily::Create(fontName, std::move(trueTypeFont));
}

// What a candidate shares with its copies under other names: its identity
// and the parts made on first use.
struct PdfEmbeddedFontFallbackCandidate::Shared {
  // The companion is named after the candidate the copies come from.
  std::string FontName;
  // Each flag guards the member after it. Whichever copy asks first fills it for the others, and
  // threads that ask meanwhile wait; if the making throws, the flag stays unset and the next call
  // tries again.
  std::once_flag TestsOnce;
  // Bold, italic and bold italic.
  std::optional<CoverageTest> Tests[3];
  std::once_flag CompanionOnce;
  PdfEmbeddedFontFallbackCandidatePtr Companion;
};

// Delegates to the family constructor, so a single font and a whole family end up with the same
// snapshot, parsing and shared block.
PdfEmbeddedFontFallbackCandidate::PdfEmbeddedFontFallbackCandidate(
    const std::string& fontName, const std::string& sourceFamilyName, std::uint8_t style,
    const std::optional<RangeSet>& unicodeRanges, Bytes trueTypeFont)
    : PdfEmbeddedFontFallbackCandidate(SingleFaceFamily(fontName, unicodeRanges, std::move(trueTypeFont)),
                                       sourceFamilyName, style, unicodeRanges) {}

PdfEmbeddedFontFallbackCandidate::PdfEmbeddedFontFallbackCandidate(FamilyPtr fontFamily,
                                                                   const std::string& sourceFamilyName,
                                                                   std::uint8_t style,
                                                                   std::optional<RangeSet> unicodeRanges)
    : unicodeRanges_(std::move(unicodeRanges)), style_(style) {
  if (!fontFamily) throw core::ArgumentNullError("fontFamily", "Parameter 'fontFamily' cannot be null.");
  family_ = fontFamily->CreateFallbackSnapshot();
  // A blank source name falls back to the family name, so SourceFamilyName has a value even when
  // the caller gave none.
  const std::string source = Trimmed(sourceFamilyName);
  sourceFamilyName_ = source.empty() ? family_->Name() : source;
  // The regular face is parsed here, so a family whose regular face does
  // not parse raises its parse error instead of becoming a candidate.
  program_ = core::fonts::PdfFontProgramCache::GetProgram(family_->Regular(), family_->Name());
  // A fresh block gives this candidate its own identity; the two copying constructors below keep
  // the source's pointer instead.
  shared_ = std::make_shared<Shared>();
  shared_->FontName = family_->Name();
}

PdfEmbeddedFontFallbackCandidate::PdfEmbeddedFontFallbackCandidate(
    const PdfEmbeddedFontFallbackCandidate& source, const std::string& fontName)
    : PdfEmbeddedFontFallbackCandidate(source) {
  family_ = source.family_->WithFallbackFamilyName(fontName);
}

PdfEmbeddedFontFallbackCandidate::PdfEmbeddedFontFallbackCandidate(
    const PdfEmbeddedFontFallbackCandidate& source, FamilyPtr sameFaces)
    : PdfEmbeddedFontFallbackCandidate(source) {
  if (!sameFaces) throw core::ArgumentNullError("fontFamily", "Parameter 'fontFamily' cannot be null.");
  // The parsed program, the coverage tests and the companion are taken over from the source, so
  // they hold for the new family only if its faces have the same bytes.
  if (!source.HasSameFaces(*sameFaces))
    throw core::ArgumentError("The family must hold the candidate's faces.", "fontFamily");
  family_ = std::move(sameFaces);
}

// The two flags in each result are simulated bold, then simulated italic. A family with just
// regular and bold faces, asked for bold italic, gives the bold face with false and true: the
// weight is real and the slant is simulated.
PdfFallbackSlotFace PdfEmbeddedFontFallbackCandidate::GetSlotFace(bool bold, bool italic) const {
  const core::fonts::PdfEmbeddedFontFamily& f = *family_;
  if (bold && italic) {
    if (f.BoldItalic()) return {f.BoldItalic(), false, false};
    if (f.Bold()) return {f.Bold(), false, true};
    if (f.Italic()) return {f.Italic(), true, false};
    return {f.Regular(), true, true};
  }
  if (bold)
    return f.Bold() ? PdfFallbackSlotFace{f.Bold(), false, false}
                    : PdfFallbackSlotFace{f.Regular(), true, false};
  if (italic)
    return f.Italic() ? PdfFallbackSlotFace{f.Italic(), false, false}
                      : PdfFallbackSlotFace{f.Regular(), false, true};
  return {f.Regular(), false, false};
}

const std::optional<PdfEmbeddedFontFallbackCandidate::CoverageTest>&
PdfEmbeddedFontFallbackCandidate::StyledCoverageTest(bool bold, bool italic) const {
  // All three tests are made together from the faces GetSlotFace picks, so a family without a bold
  // italic face is tested with the face that really writes that style. It does not matter which
  // copy runs this, as copies hold the same faces.
  std::call_once(shared_->TestsOnce, [this] {
    const Bytes& regular = family_->Regular();
    using Family = core::fonts::PdfEmbeddedFontFamily;
    shared_->Tests[0] = Family::CreateStyledFaceCoverageTest(GetSlotFace(true, false).Face, regular);
    shared_->Tests[1] = Family::CreateStyledFaceCoverageTest(GetSlotFace(false, true).Face, regular);
    shared_->Tests[2] = Family::CreateStyledFaceCoverageTest(GetSlotFace(true, true).Face, regular);
  });
  // Bold gives 0, italic 1 and both 2. Neither style would also read 0, so callers ask for at
  // least one style.
  return shared_->Tests[bold && italic ? 2 : italic ? 1 : 0];
}

std::optional<std::vector<PdfStyledFacePiece>> PdfEmbeddedFontFallbackCandidate::SplitByStyledFaceCoverage(
    std::u16string_view text, bool bold, bool italic) const {
  if (isCompanion_ || (!bold && !italic) || text.empty()) return std::nullopt;
  const std::optional<CoverageTest>& test = StyledCoverageTest(bold, italic);
  if (!test) return std::nullopt;
  // The whole text is tested first to avoid splitting in the common cases: 0 means the styled face
  // suffices, 2 sends the text to the regular face in one piece, and any other result needs the
  // walk below.
  const int whole = (*test)(text);
  if (whole == 0) return std::nullopt;
  if (whole == 2) return std::vector<PdfStyledFacePiece>{{text, true}};
  std::vector<PdfStyledFacePiece> pieces;
  // Neighbouring elements with the same need are joined. If the styled face lacks only x, the text
  // "abxxc" becomes "ab" (styled), "xx" (regular) and "c" (styled).
  for (std::size_t i = 0; i < text.size();) {
    std::u16string_view element = core::text::OfficeTextElements::NextTextElement(text, i);
    // Taking one code unit when no element is found keeps the index moving, so the loop ends.
    if (element.empty()) element = text.substr(i, 1);
    const bool regular = (*test)(element) != 0;
    if (!pieces.empty() && pieces.back().NeedsRegularFace == regular) {
      // Pieces are views into text, not copies, so the caller must keep the text alive. A piece at
      // offset 2 of length 1 grows by an element of length 1 to offset 2, length 2.
      pieces.back().Text =
          text.substr(pieces.back().Text.data() - text.data(), pieces.back().Text.size() + element.size());
    } else {
      pieces.push_back({element, regular});
    }
    i += element.size();
  }
  return pieces;
}

const PdfEmbeddedFontFallbackCandidatePtr& PdfEmbeddedFontFallbackCandidate::RegularFaceCompanion() const {
  // The method returns a reference, so the null result needs static storage.
  static const PdfEmbeddedFontFallbackCandidatePtr kNone;
  if (isCompanion_) return kNone;
  // The tests are made inside this call under their own flag; sharing one flag would make the
  // nested call wait on itself. Without any test the companion stays null for good.
  std::call_once(shared_->CompanionOnce, [this] {
    if (!StyledCoverageTest(true, false) && !StyledCoverageTest(false, true) &&
        !StyledCoverageTest(true, true))
      return;
    // The name comes from the shared block and not from family_, so it is the same whichever
    // renamed copy asks first.
    auto family =
        core::fonts::PdfEmbeddedFontFamily::Create(shared_->FontName + kCompanionSuffix, family_->Regular());
    if (family_->UsesProgramFontNames()) family = family->WithProgramFontNames();
    auto companion = std::make_shared<PdfEmbeddedFontFallbackCandidate>(std::move(family), sourceFamilyName_,
                                                                        std::uint8_t{0}, unicodeRanges_);
    // Set before the companion is published as const. It stops the companion from splitting text
    // or making a companion of its own.
    companion->isCompanion_ = true;
    shared_->Companion = std::move(companion);
  });
  return shared_->Companion;
}

bool PdfEmbeddedFontFallbackCandidate::SameFace(const Bytes& a, const Bytes& b) {
  if (a == b) return true;
  // Both pointers are tested before the contents, so a face present on one side only is a
  // difference.
  return a && b && *a == *b;
}

bool PdfEmbeddedFontFallbackCandidate::HasSameFaces(const PdfEmbeddedFontFallbackCandidate& other) const {
  return HasSameFaces(*other.family_);
}

bool PdfEmbeddedFontFallbackCandidate::HasSameFaces(const core::fonts::PdfEmbeddedFontFamily& family) const {
  const core::fonts::PdfEmbeddedFontFamily& a = *family_;
  return SameFace(a.Regular(), family.Regular()) && SameFace(a.Bold(), family.Bold()) &&
         SameFace(a.Italic(), family.Italic()) && SameFace(a.BoldItalic(), family.BoldItalic());
}

namespace {

// Runs before either set constructor goes on, so later loops may dereference every candidate.
void CheckCandidates(const PdfEmbeddedFontFallbackCandidates& candidates) {
  if (candidates.empty())
    throw core::ArgumentError("At least one embedded font fallback candidate is required.", "candidates");
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates) {
    if (!candidate)
      throw core::ArgumentError("Embedded font fallback candidates cannot contain null entries.",
                                "candidate");
  }
}

}  // namespace

PdfEmbeddedFontFallbackSet::PdfEmbeddedFontFallbackSet(PdfEmbeddedFontFallbackCandidates candidates)
    : candidates_(std::move(candidates)) {
  CheckCandidates(candidates_);
  std::set<std::string> keys;
  for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates_) {
    fontNames_.push_back(Trimmed(candidate->FontName()));
    // Names are compared by their normalized key, and insert reports false for a key already in
    // the set.
    if (!keys.insert(PdfCreateOptions::NormalizeNamedFontFamilyKey(fontNames_.back())).second)
      throw core::ArgumentError("Named embedded font fallback candidates must use distinct font names.",
                                "candidates");
  }
}

PdfEmbeddedFontFallbackSet::PdfEmbeddedFontFallbackSet(PdfEmbeddedFontFallbackCandidates candidates,
                                                       const std::vector<int>& fontSlots)
    : candidates_(std::move(candidates)) {
  CheckCandidates(candidates_);
  for (const int slot : fontSlots) {
    if (slot < 0 || slot > 11)
      throw core::ArgumentOutOfRangeError(
          "font", "Fallback font slots must be supported generated standard PDF fonts.");
    // Rounds down to the first face of the slot's family: 6 becomes 4 and 11 becomes 8.
    fontSlots_.push_back(slot / 4 * 4);
  }
  // The candidates are not empty, so equal counts also mean the slot list is not empty, which is
  // how IsNamed tells the two forms apart.
  if (fontSlots_.size() != candidates_.size())
    throw core::ArgumentError(
        "Embedded font fallback candidates and font slots must have the same number of entries.",
        "fontSlots");
  // Compared after rounding, so slots 5 and 6 clash, both being 4.
  if (std::set<int>(fontSlots_.begin(), fontSlots_.end()).size() != fontSlots_.size())
    throw core::ArgumentError(
        "Embedded font fallback font slots must use distinct generated standard-font families.", "fontSlots");
}

void PdfEmbeddedFontFallbackSet::RegisterFonts(PdfCreateOptions& options) const {
  if (IsNamed()) {
    for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : candidates_) {
      options.RegisterNamedFontFamily(candidate->Family());
      options.RegisterNamedFallbackPlan(candidate);
    }
    return;
  }
  for (std::size_t i = 0; i < candidates_.size(); ++i)
    options.RegisterFallbackFontFamily(static_cast<PdfStandardFont>(fontSlots_[i]), *candidates_[i]);
}

void PdfEmbeddedFontFallbackSet::RegisterUnoccupiedFontSlots(PdfCreateOptions& options) const {
  // A named set has no slots, so the loop below must not index them.
  if (IsNamed())
    throw core::InvalidOperationError(
        "Only a fallback set bound to standard font slots registers font slots.");
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const auto slot = static_cast<PdfStandardFont>(fontSlots_[i]);
    if (!options.HasEmbeddedFontInFamily(slot)) options.RegisterFallbackFontFamily(slot, *candidates_[i]);
  }
}

// Uses the slots given by the caller instead of the set's own, so it works for both forms, and
// candidates without an entry are passed over. Entries are checked and registered one by one in
// index order, so those before a refused entry are already registered.
void PdfEmbeddedFontFallbackSet::RegisterFonts(PdfCreateOptions& options,
                                               const std::map<std::size_t, PdfStandardFont>& slots) const {
  for (const auto& [index, slot] : slots) {
    if (index >= candidates_.size())
      throw core::ArgumentError("Embedded font fallback font slots contain an unknown candidate index.",
                                "fontSlots");
    const auto value = static_cast<int>(slot);
    if (value < 0 || value > 11)
      throw core::ArgumentOutOfRangeError(
          "font", "Fallback font slots must be supported generated standard PDF fonts.");
    options.RegisterFallbackFontFamily(static_cast<PdfStandardFont>(value / 4 * 4), *candidates_[index]);
  }
}

}  // namespace marlune::pdf
