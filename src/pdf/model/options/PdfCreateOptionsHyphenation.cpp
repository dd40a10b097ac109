#include "core/text/hyphenation/LiangHyphenation.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

namespace {

// The callback of automatic hyphenation: the patterns of a language given
// when it was turned on, or else those of its options' Language at each call.
struct AutomaticHyphenationCallback {
  const core::text::LiangPatternSet* patterns = nullptr;
  const PdfCreateOptions* languageOwner = nullptr;

  std::vector<std::size_t> operator()(std::u16string_view text) const {
    const core::text::LiangPatternSet* set = patterns;
    if (languageOwner && languageOwner->Language)
      set = core::text::FindLiangPatterns(*languageOwner->Language);
    if (set == nullptr) return {};
    return core::text::FindLiangHyphenationPoints(*set, text);
  }
};

}  // namespace

PdfCreateOptions& PdfCreateOptions::UseAutomaticHyphenation(std::optional<std::u16string> language) {
  automaticHyphenation_ = true;
  hyphenationLanguage_ = std::move(language);
  AutomaticHyphenationCallback callback;
  if (hyphenationLanguage_)
    callback.patterns = core::text::FindLiangPatterns(*hyphenationLanguage_);
  else
    callback.languageOwner = this;
  TextHyphenationCallback = callback;
  return *this;
}

void PdfCreateOptions::CopyHyphenationFrom(const PdfCreateOptions& source) {
  TextHyphenationCallback = source.TextHyphenationCallback;
  automaticHyphenation_ = source.automaticHyphenation_;
  hyphenationLanguage_ = source.hyphenationLanguage_;
  // A callback the caller put in place of the automatic one stays as it is.
  if (source.TextHyphenationCallback.target<AutomaticHyphenationCallback>() != nullptr)
    UseAutomaticHyphenation(source.hyphenationLanguage_);
}

}  // namespace marlune::pdf
