#pragma once

#include <cstddef>
#include <cstdint>

#include "pdf/model/PdfConversionWarning.h"

namespace marlune::pdf {

// The key that keeps a warning from being merged into a report twice: its
// source, code, location, message, severity and loss kind (never its
// details). The hash is valid inside one process only.
class PdfConversionWarningIdentity {
 public:
  // The warning is not copied: it must outlive the identity.
  explicit PdfConversionWarningIdentity(const PdfConversionWarning& warning);

  std::uint32_t Hash() const noexcept { return hash_; }
  friend bool operator==(const PdfConversionWarningIdentity& left, const PdfConversionWarningIdentity& right);

  struct Hasher {
    std::size_t operator()(const PdfConversionWarningIdentity& identity) const noexcept {
      return identity.hash_;
    }
  };

 private:
  const PdfConversionWarning* warning_;
  std::uint32_t hash_;
};

}  // namespace marlune::pdf
