#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// How each Word font family of one conversion is written in the PDF: through
// a standard font slot of the PDF options (whose face an installed font may
// replace) or as a named family registered in the options. Families are
// looked up by key: the name trimmed, spaces and hyphens removed, compared
// without regard to case. Also writes the font warnings, once per family.
// One map serves one conversion on one thread.
class NativeFontMap {
 public:
  // Without a report no warning is written; with a document, the
  // alternates its font table declares are read.
  NativeFontMap(std::shared_ptr<pdf::PdfConversionReport> report = nullptr,
                word::WordDocument* document = nullptr);

  static std::string Key(std::string_view family);

  // Blank families are ignored; a later registration of a key replaces the earlier.
  void Register(std::string_view family, pdf::PdfStandardFont standardFont);
  void RegisterNamed(std::string_view family, std::string_view pdfFamily);
  // The base face (0, 4 or 8) of the family's slot, or none.
  std::optional<pdf::PdfStandardFont> TryGetSlot(std::string_view family) const;
  // The family's named PDF family quoted as a family-list entry, or none.
  std::optional<std::string> TryGetNamedFontFamily(std::string_view family) const;
  // The family's declared alternates: the whole declared text first, then
  // its parsed names (at most 31 in all); empty when none are declared.
  const std::vector<std::string>& GetDeclaredFontAlternates(std::string_view family) const;

  // The options' default font size in points; none before options are attached.
  std::optional<double> DefaultFontSize() const;
  // Null is an ArgumentNullError ("options").
  const pdf::PdfCreateOptionsPtr& AttachResolvedOptions(pdf::PdfCreateOptionsPtr options);
  const pdf::PdfCreateOptionsPtr& Options() const noexcept { return options_; }

  // Single-line height over font size for a family or the default font;
  // none without options or when the family maps to nothing usable.
  std::optional<double> TryResolveLineSpacingRatio(std::string_view family) const;
  std::optional<double> TryResolveDefaultLineSpacingRatio() const;

  // Set once the document's default font is registered, so that font
  // registration skips the document-default families.
  bool DefaultFontRegistered = false;

  // Font warnings, at most one per family (the two share one memory).
  void ReportSlotExhaustion(const std::string& family, const std::optional<std::string>& occupyingFamily,
                            pdf::PdfStandardFont standardFont);
  void ReportFontSubstitution(const pdf::PdfCreateOptions& options, const std::string& family,
                              pdf::PdfStandardFont standardFont, bool slotGiven,
                              const std::string& resolvedFamily, bool fontUnavailable,
                              const std::optional<std::string>& requestedFamily);
  // Content control warnings, one per call, named by the control's field
  // name: an authored check-box glyph no font can draw (that state is drawn
  // as the standard check box), and a control whose text keeps its
  // background and stays text.
  void ReportCheckBoxAppearanceFallback(const std::string& control, bool checked) const;
  void ReportInlineControlStaticBackground(const std::string& control) const;

 private:
  // Hashes std::string keys and std::string_view probes alike.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };

  // The family's key, normalised once per distinct name: every run asks for
  // the keys of the same few families, in both font walks and per metric.
  const std::string& CachedKey(std::string_view family) const;
  void ReadDeclaredAlternates(word::WordDocument& document);
  // True the first time the family's key is reported.
  bool AdmitReport(const std::string& family);
  double SlotRatio(pdf::PdfStandardFont face) const;
  std::optional<double> NamedRatio(const std::string& pdfFamily) const;

  std::map<std::string, pdf::PdfStandardFont> slots_;
  std::map<std::string, std::string> named_;
  std::set<std::string> reported_;
  std::map<std::string, std::vector<std::string>> alternates_;
  mutable std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> keys_;
  std::shared_ptr<pdf::PdfConversionReport> report_;
  pdf::PdfCreateOptionsPtr options_;
};

}  // namespace marlune::convert
