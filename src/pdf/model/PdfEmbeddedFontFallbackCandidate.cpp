/*
 * Wraps a font family as a fallback and works out which face writes a style and where that face
 * falls short of the regular one. The constructor requests a coverage test for each styled slot
 * and, if it gets one, builds a second candidate from the regular face alone. Splitting a text
 * relies on those tests to separate what the styled face can write from what needs the regular
 * face.
 */
#include "pdf/model/PdfEmbeddedFontFallbackCandidate.h"

#include "core/Errors.h"
#include "core/fonts/PdfFontProgramCache.h"
#include "core/text/OfficeTextElements.h"

namespace marlune::pdf {

namespace {

// The companion needs a name of its own because families are registered by name; "Sample" becomes
// "Sample Regular Face".
constexpr const char* kCompanionSuffix = " Regular Face";

}  // namespace

PdfEmbeddedFontFallbackCandidate::PdfEmbeddedFontFallbackCandidate(FamilyPtr family)
    : family_(std::move(family)) {
  if (!family_) throw core::ArgumentNullError("family", "Parameter 'family' cannot be null.");
  program_ = core::fonts::PdfFontProgramCache::GetProgram(family_->Regular(), family_->Name());
  const auto& regular = family_->Regular();
  // The index order here must match SlotCoverage. A slot left without a test means that text in
  // that style is not split.
  coverage_[0] =
      core::fonts::PdfEmbeddedFontFamily::CreateStyledFaceCoverageTest(GetSlotFace(true, false), regular);
  coverage_[1] =
      core::fonts::PdfEmbeddedFontFamily::CreateStyledFaceCoverageTest(GetSlotFace(false, true), regular);
  coverage_[2] =
      core::fonts::PdfEmbeddedFontFamily::CreateStyledFaceCoverageTest(GetSlotFace(true, true), regular);
  if (coverage_[0] || coverage_[1] || coverage_[2]) {
    auto companion = core::fonts::PdfEmbeddedFontFamily::Create(family_->Name() + kCompanionSuffix, regular);
    // The companion takes over the naming mode of its family, which Create is not told about.
    if (family_->UsesProgramFontNames()) companion = companion->WithProgramFontNames();
    companion_ = std::make_shared<const PdfEmbeddedFontFallbackCandidate>(std::move(companion));
  }
}

PdfEmbeddedFontFallbackCandidatePtr PdfEmbeddedFontFallbackCandidate::WithoutRegularFaceCompanion() const {
  // Candidates are shared as pointers to const, so the companion is dropped from a copy and other
  // holders keep theirs.
  auto copy = std::make_shared<PdfEmbeddedFontFallbackCandidate>(*this);
  copy->companion_.reset();
  return copy;
}

const core::fonts::PdfEmbeddedFontFamily::Bytes& PdfEmbeddedFontFallbackCandidate::GetSlotFace(
    bool bold, bool italic) const {
  const core::fonts::PdfEmbeddedFontFamily& f = *family_;
  // With only regular and italic faces, bold italic gives the italic face, while plain bold gives
  // the regular one.
  if (bold && italic) {
    if (f.BoldItalic()) return f.BoldItalic();
    if (f.Bold()) return f.Bold();
    if (f.Italic()) return f.Italic();
  } else if (bold) {
    if (f.Bold()) return f.Bold();
  } else if (italic) {
    if (f.Italic()) return f.Italic();
  }
  return f.Regular();
}

const std::optional<PdfEmbeddedFontFallbackCandidate::CoverageTest>&
PdfEmbeddedFontFallbackCandidate::SlotCoverage(bool bold, bool italic) const {
  // The function returns a reference, so the regular style needs an empty value that outlives the
  // call.
  static const std::optional<CoverageTest> kNone;
  if (!bold && !italic) return kNone;
  return coverage_[bold && italic ? 2 : italic ? 1 : 0];
}

std::vector<PdfStyledFacePiece> PdfEmbeddedFontFallbackCandidate::SplitByStyledFaceCoverage(
    std::u16string_view text, bool bold, bool italic) const {
  const std::optional<CoverageTest>& test = SlotCoverage(bold, italic);
  // The whole text is tested first, so the walk below runs only when some part needs the regular
  // face. Empty text still yields one piece.
  if (!test || text.empty() || (*test)(text) != 1) return {{text, false}};
  std::vector<PdfStyledFacePiece> pieces;
  for (std::size_t i = 0; i < text.size();) {
    std::u16string_view element = core::text::OfficeTextElements::NextTextElement(text, i);
    // Taking one code unit when no element is found keeps i moving; otherwise the loop would not
    // end.
    if (element.empty()) element = text.substr(i, 1);
    const bool regular = (*test)(element) == 1;
    // Neighbours with the same need are joined: if only X and Y are lacking, "abXYc" gives "ab",
    // "XY" and "c". The pieces are views into the caller's text, which must outlive them.
    if (!pieces.empty() && pieces.back().NeedsRegularFace == regular) {
      pieces.back().Text =
          text.substr(pieces.back().Text.data() - text.data(), pieces.back().Text.size() + element.size());
    } else {
      pieces.push_back({element, regular});
    }
    i += element.size();
  }
  return pieces;
}

}  // namespace marlune::pdf
