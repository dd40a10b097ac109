#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/fonts/cff/OfficeCffOperationBudget.h"
#include "core/office/OfficePoint.h"
#include "core/text/shaping/OfficeTextShaping.h"

namespace marlune::core::fonts {
class OfficeTrueTypeFont;
}

namespace marlune::core::text {

// A shaping result checked against its source text, so that it can be
// measured and cut at cluster boundaries without shaping again: what the
// layout measures is then exactly what is drawn.
class OfficePreparedTextShaping : public std::enable_shared_from_this<OfficePreparedTextShaping> {
 public:
  using Program = std::shared_ptr<const fonts::OfficeTrueTypeFont>;
  using Prepared = std::shared_ptr<const OfficePreparedTextShaping>;

  // Every code unit of the text must be covered by exactly one glyph's
  // text, each cluster's glyphs must be contiguous, clusters may not split
  // a surrogate pair or map text across clusters, and the text must be one
  // horizontal line drawn without colour glyphs; otherwise an ArgumentError
  // naming "result". A missing program is an ArgumentNullError ("program");
  // a cancelled token raises OperationCanceledError. The family is the one
  // the text was shaped in, as its preparer asked for it: glyphs prepared
  // in one family are drawn only for text set in that family. A CFF budget
  // given is shared with the creator and charged when outlines are read
  // without one of their own; slices share it too.
  using CffBudget = std::shared_ptr<fonts::OfficeCffOperationBudget>;
  static Prepared Create(Program program, std::u16string familyName, std::u16string text,
                         OfficeTextShapingResult result, CancellationToken cancellation = {},
                         CffBudget cffBudget = nullptr);

  const Program& FontProgram() const noexcept { return program_; }
  const std::u16string& FamilyName() const noexcept { return familyName_; }
  const std::u16string& Text() const noexcept { return text_; }
  const OfficeTextShapingResult& Result() const noexcept { return result_; }
  const CancellationToken& Cancellation() const noexcept { return cancellation_; }
  const CffBudget& CffOperationBudget() const noexcept { return cffBudget_; }
  bool HasNegativeAdvance() const noexcept { return totalAdvance_ < 0; }

  // The advance width at a size in points.
  double Measure(double size) const;
  // The glyph outlines of the text at a size in points, the pen starting at
  // x on the baseline y, y down, every on- and off-curve point. More than
  // maximumPointCount points in all raise InvalidOperationError; the count
  // must be above 0 ("maximumPointCount"). A CFF program's glyphs are
  // charged to the budget given, else to the shared one, else to a fresh
  // budget of the default size.
  std::vector<std::vector<OfficePoint>> GetContours(double x, double y, double size,
                                                    std::size_t maximumPointCount,
                                                    const CancellationToken& cancellation,
                                                    fonts::OfficeCffOperationBudget* budget = nullptr) const;
  // The shaping of [start, start + length) when whole clusters cover it
  // and their glyphs are one block; the whole text gives this object.
  bool TrySlice(std::int32_t start, std::int32_t length, Prepared& slice) const;
  // A size must be finite and above 0 ("size").
  static void ValidateSize(double size);

 private:
  OfficePreparedTextShaping(Program program, std::u16string familyName, std::u16string text,
                            OfficeTextShapingResult result, CancellationToken cancellation, CffBudget cffBudget);
  void Validate();
  // Each glyph's advance in font units, adjustments included.
  std::vector<std::int64_t> GlyphAdvances() const;

  Program program_;
  std::u16string familyName_;
  std::u16string text_;
  OfficeTextShapingResult result_;
  CancellationToken cancellation_;
  CffBudget cffBudget_;
  std::vector<std::int32_t> clusterGlyphStart_;
  std::vector<std::int32_t> clusterGlyphEnd_;
  std::vector<std::int32_t> nextCluster_;
  std::vector<std::int64_t> advances_;
  std::int64_t totalAdvance_ = 0;
};

}  // namespace marlune::core::text
