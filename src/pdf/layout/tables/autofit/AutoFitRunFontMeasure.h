#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/layout/tables/autofit/AutoFitWidthMemo.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Widths of the pieces of one cell's text in the fonts its runs will be
// written with, run by run: the runs are joined into one text and each
// stretch remembers the run (font, size, family, features) it came from.
// Built only for cells whose runs the simple estimate in the cell's font
// would get wrong; belongs to one cell during one column measurement.
class AutoFitRunFontMeasure {
 public:
  // Whether run fonts matter: a run names a family, the text leaves ASCII,
  // or an embedded program of a run's standard face lacks one of its
  // characters.
  static bool NeedsRunFontMeasurement(const PdfRunList& runs, std::u16string_view text,
                                      PdfCreateOptions* options, PdfStandardFont defaultFont);
  // None when run fonts do not matter, or every run measures as the simple
  // estimate would.
  // Pieces are measured through the memo of the measurement, with its options.
  static std::unique_ptr<AutoFitRunFontMeasure> TryCreate(const PdfRunList& runs, std::u16string_view text,
                                                          AutoFitWidthMemo& memo, double defaultFontSize,
                                                          PdfStandardFont defaultFont);

  // A token cut from the cell's run at the index (as given to TryCreate),
  // found in that run's stretch first so that a word repeated in another run
  // is not measured in the wrong font.
  double MeasureRunToken(std::size_t runIndex, std::u16string_view token);
  // A token found anywhere in the text; a token the text does not hold is
  // measured character by character in the run each character first
  // appears in.
  double Measure(std::u16string_view token);

 private:
  struct MeasuredRun {
    std::size_t Start = 0;
    PdfStandardFont Font = PdfStandardFont::Helvetica;
    std::optional<core::fonts::PdfNamedFontFace> NamedFace;
    double FontSize = 0;
    PdfTextRun::FeatureSettingsPtr Features;
  };

  AutoFitRunFontMeasure(AutoFitWidthMemo& memo, std::u16string text, std::vector<MeasuredRun> runs,
                        std::optional<std::vector<std::size_t>> sourceRunStarts);

  double MeasureSlice(std::size_t start, std::size_t length);
  double MeasureByFirstOccurrence(std::u16string_view token);
  double MeasurePiece(std::size_t run, std::u16string_view piece);
  std::size_t RunEnd(std::size_t run) const noexcept;

  AutoFitWidthMemo& memo_;
  std::u16string text_;
  std::vector<MeasuredRun> runs_;
  // Per run of the cell, its start in the text; absent when the runs as given
  // do not join to the text (fallback fonts split them).
  std::optional<std::vector<std::size_t>> sourceRunStarts_;
  std::optional<std::unordered_map<char32_t, std::size_t>> firstRunByScalar_;
};

}  // namespace marlune::pdf
