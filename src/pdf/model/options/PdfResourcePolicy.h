#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/text/RecordText.h"

namespace marlune::pdf {

// Which outside resources an export may use. Copied by value, so every copy
// is independent.
struct PdfResourcePolicy {
  // Fonts installed on the system may be loaded and embedded.
  bool AllowInstalledFonts = true;
  // Families the document declares may be looked up among the installed
  // fonts (only honoured while installed fonts are allowed).
  bool AllowDeclaredFonts = true;

  static PdfResourcePolicy CreateDefault() noexcept { return {}; }

  // Equal by value; the text form names the switches in this order.
  friend bool operator==(const PdfResourcePolicy&, const PdfResourcePolicy&) = default;
  std::size_t Hash() const noexcept {
    return static_cast<std::size_t>(AllowInstalledFonts) << 1 | static_cast<std::size_t>(AllowDeclaredFonts);
  }
  std::string ToString() const {
    return core::text::RecordText("PdfResourcePolicy")
        .Add("AllowInstalledFonts", AllowInstalledFonts)
        .Add("AllowDeclaredFonts", AllowDeclaredFonts)
        .Finish();
  }
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfResourcePolicy> {
  std::size_t operator()(const marlune::pdf::PdfResourcePolicy& policy) const noexcept {
    return policy.Hash();
  }
};
