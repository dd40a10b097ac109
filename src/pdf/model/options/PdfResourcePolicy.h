#pragma once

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
};

}  // namespace marlune::pdf
