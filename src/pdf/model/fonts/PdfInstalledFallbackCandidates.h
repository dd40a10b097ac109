#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"

namespace marlune::pdf {

// The installed families of a family list's names (each name's aliases and
// substitutes in order) as fallback candidates over all of Unicode, made
// one at a time as they are asked for, so that a caller that has what it
// needs stops the lookups. A name already in the tried set is skipped, any
// other one is added to it; names with no installed files and families
// whose regular face does not parse give nothing.
class PdfInstalledFallbackCandidates {
 public:
  PdfInstalledFallbackCandidates(const std::string& familyList, std::set<std::string>& tried);

  // The next candidate; null when the names are spent.
  PdfEmbeddedFontFallbackCandidatePtr Next();

 private:
  std::shared_ptr<const std::vector<std::string>> names_;
  std::size_t next_ = 0;
  std::set<std::string>& tried_;
};

}  // namespace marlune::pdf
