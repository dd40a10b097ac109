/*
 * Holds a shaping result together with the text it came from and answers width, outline and
 * slicing questions from it. Create runs Validate first, which rejects inconsistent glyph data and
 * fills the cluster tables, then stores the glyph advances and their sum. Measure scales that sum,
 * and GetContours moves its pen by the same advances, so width and drawing agree. TrySlice walks
 * the cluster tables, copies a block of glyphs with shifted text indexes and validates the copy as
 * a new object.
 */
#include "core/text/canvas/OfficePreparedTextShaping.h"

#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

#include "core/Errors.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"

namespace marlune::core::text {

namespace {

// TrySlice catches this error type and turns a refused slice into false.
[[noreturn]] void Refuse(const char* message) {
  throw ArgumentError(message, "result");
}

bool IsHighSurrogate(char16_t unit) noexcept {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) noexcept {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Without explicit cluster starts, each glyph's own text index serves as its cluster.
std::int32_t ClusterStart(const OfficeTextShapingResult& result, std::size_t glyph) {
  const auto& clusters = result.LogicalClusterStarts();
  return clusters ? (*clusters)[glyph] : result.Glyphs()[glyph].TextIndex();
}

}  // namespace

OfficePreparedTextShaping::Prepared OfficePreparedTextShaping::Create(Program program,
                                                                      std::u16string familyName,
                                                                      std::u16string text,
                                                                      OfficeTextShapingResult result,
                                                                      CancellationToken cancellation,
                                                                      CffBudget cffBudget) {
  cancellation.ThrowIfCancellationRequested();
  if (!program) throw ArgumentNullError("program");
  std::shared_ptr<OfficePreparedTextShaping> prepared(new OfficePreparedTextShaping(
      std::move(program), std::move(familyName), std::move(text), std::move(result), std::move(cancellation),
      std::move(cffBudget)));
  prepared->Validate();
  prepared->advances_ = prepared->GlyphAdvances();
  prepared->totalAdvance_ =
      std::accumulate(prepared->advances_.begin(), prepared->advances_.end(), std::int64_t{0});
  return prepared;
}

OfficePreparedTextShaping::OfficePreparedTextShaping(Program program, std::u16string familyName,
                                                     std::u16string text, OfficeTextShapingResult result,
                                                     CancellationToken cancellation, CffBudget cffBudget)
    : program_(std::move(program)),
      familyName_(std::move(familyName)),
      text_(std::move(text)),
      result_(std::move(result)),
      cancellation_(std::move(cancellation)),
      cffBudget_(std::move(cffBudget)) {}

// Works in three passes: over the glyphs to record coverage and the glyph range of each cluster,
// over the text to find gaps and link the clusters, and over the glyphs again, because the end of
// a cluster is known only once the links are complete.
void OfficePreparedTextShaping::Validate() {
  const std::vector<OfficeShapedGlyph>& glyphs = result_.Glyphs();
  const auto n = static_cast<std::int32_t>(text_.size());
  if (text_.empty() || glyphs.empty() || result_.Direction() == OfficeTextDirection::TopToBottom ||
      text_.find_first_of(u"\r\n") != std::u16string::npos)
    Refuse("Prepared shaping requires nonempty horizontal text and a bounded font program.");

  // The tables are indexed by code unit: -1 in clusterGlyphStart_ means no cluster starts there,
  // clusterGlyphEnd_ is exclusive, and nextCluster_ defaults to the text length so that the last
  // cluster ends with the text.
  clusterGlyphStart_.assign(text_.size() + 1, -1);
  clusterGlyphEnd_.assign(text_.size() + 1, 0);
  nextCluster_.assign(text_.size() + 1, n);
  std::vector<bool> covered(text_.size(), false);
  const fonts::GlyphOutlineFont& outlines = program_->Outlines();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    cancellation_.ThrowIfCancellationRequested();
    const OfficeShapedGlyph& glyph = glyphs[i];
    const std::int32_t c = ClusterStart(result_, i);
    const std::int32_t t = glyph.TextIndex();
    const auto length = static_cast<std::int32_t>(glyph.UnicodeText().size());
    // The range tests stand before compare, which throws for a start past the end of the text.
    // Writing n - t < length avoids a sum that could overflow. A glyph with empty text can pass
    // and covers nothing.
    if (c < 0 || c >= n || t < c || t > n || n - t < length ||
        text_.compare(static_cast<std::size_t>(t), glyph.UnicodeText().size(), glyph.UnicodeText()) != 0 ||
        glyph.YAdvance().value_or(0) != 0)
      Refuse("Prepared shaping has an invalid horizontal source mapping.");
    if (outlines.IsColorGlyph(glyph.GlyphId()))
      Refuse("Prepared monochrome shaping cannot flatten color glyphs.");
    for (std::int32_t unit = t; unit < t + length; ++unit) {
      if (covered[static_cast<std::size_t>(unit)])
        Refuse("Prepared shaping repeats logical source coverage.");
      covered[static_cast<std::size_t>(unit)] = true;
    }
    const auto cluster = static_cast<std::size_t>(c);
    if (clusterGlyphStart_[cluster] == -1) {
      clusterGlyphStart_[cluster] = static_cast<std::int32_t>(i);
    } else if (clusterGlyphEnd_[cluster] != static_cast<std::int32_t>(i)) {
      // Glyphs 0 and 2 in cluster 0 with glyph 1 in another cluster fail here: the recorded end is
      // 1, not 2.
      Refuse("Prepared shaping requires contiguous glyphs within each cluster.");
    }
    clusterGlyphEnd_[cluster] = static_cast<std::int32_t>(i) + 1;
  }

  std::int32_t previous = -1;
  for (std::int32_t j = 0; j < n; ++j) {
    const auto unit = static_cast<std::size_t>(j);
    if (!covered[unit]) Refuse("Prepared shaping omits logical source coverage.");
    if (clusterGlyphStart_[unit] == -1) continue;
    if (j > 0 && IsLowSurrogate(text_[unit]) && IsHighSurrogate(text_[unit - 1]))
      Refuse("Prepared shaping splits a source scalar.");
    // Clusters at 0, 2 and 3 in a text of five units give the links 0 to 2, 2 to 3 and 3 to 5.
    if (previous >= 0) nextCluster_[static_cast<std::size_t>(previous)] = j;
    previous = j;
  }
  if (clusterGlyphStart_[0] == -1) Refuse("Prepared shaping has no initial source cluster.");
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const OfficeShapedGlyph& glyph = glyphs[i];
    const auto end =
        static_cast<std::int64_t>(glyph.TextIndex()) + static_cast<std::int64_t>(glyph.UnicodeText().size());
    if (end > nextCluster_[static_cast<std::size_t>(ClusterStart(result_, i))])
      Refuse("Prepared shaping maps text across distinct clusters.");
  }
}

std::vector<std::int64_t> OfficePreparedTextShaping::GlyphAdvances() const {
  const std::vector<OfficeShapedGlyph>& glyphs = result_.Glyphs();
  const fonts::GlyphOutlineFont& outlines = program_->Outlines();
  std::vector<std::int64_t> advances;
  advances.reserve(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const OfficeShapedGlyph& glyph = glyphs[i];
    // An advance from the shaper replaces the font's nominal width; the adjustment is added in
    // both cases.
    const std::int64_t advance =
        glyph.XAdvance() ? *glyph.XAdvance() : outlines.AdvanceWidth(glyph.GlyphId());
    advances.push_back(advance + result_.GetAdvanceAdjustment(i));
  }
  return advances;
}

void OfficePreparedTextShaping::ValidateSize(double size) {
  // The negated comparison also rejects NaN.
  if (!(size > 0) || !std::isfinite(size))
    throw ArgumentOutOfRangeError("size", "A text size must be a finite positive number.");
}

double OfficePreparedTextShaping::Measure(double size) const {
  ValidateSize(size);
  cancellation_.ThrowIfCancellationRequested();
  // A total of 1500 units at size 12 and 1000 units per em gives 18 points.
  return static_cast<double>(totalAdvance_) * size / program_->Outlines().UnitsPerEm();
}

std::vector<std::vector<OfficePoint>> OfficePreparedTextShaping::GetContours(
    double x, double y, double size, std::size_t maximumPointCount, const CancellationToken& cancellation,
    fonts::OfficeCffOperationBudget* budget) const {
  ValidateSize(size);
  cancellation.ThrowIfCancellationRequested();
  if (maximumPointCount == 0) {
    throw ArgumentOutOfRangeError("maximumPointCount", "A point budget must be above 0.");
  }
  std::optional<fonts::OfficeCffOperationBudget> fresh;
  // A fresh budget lives in this frame, so one limit spans the whole glyph loop. For a font
  // without CFF outlines the pointer may stay null.
  if (!budget && program_->HasCffOutlines()) budget = cffBudget_ ? cffBudget_.get() : &fresh.emplace();
  const fonts::GlyphOutlineFont& outlines = program_->Outlines();
  const double scale = size / outlines.UnitsPerEm();
  std::vector<std::vector<OfficePoint>> contours;
  std::size_t points = 0;
  std::int64_t pen = 0;
  const std::vector<OfficeShapedGlyph>& glyphs = result_.Glyphs();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    cancellation.ThrowIfCancellationRequested();
    const OfficeShapedGlyph& glyph = glyphs[i];
    // The pen stays in integer font units, so no rounding builds up along the line. Offsets shift
    // a glyph without moving the pen; the vertical one is subtracted because font y points up and
    // the output's y points down.
    const double originX = x + static_cast<double>(pen + glyph.XOffset()) * scale;
    const double originY = y - glyph.YOffset() * scale;
    for (const fonts::GlyphOutlineFont::Contour& contour : outlines.Outline(glyph.GlyphId(), budget)) {
      // Counted before the contour is copied, so the limit ends the call before more memory is
      // taken for placed points.
      points += contour.size();
      if (points > maximumPointCount) {
        throw InvalidOperationError("Font outline expansion exceeded the configured point budget.");
      }
      std::vector<OfficePoint>& placed = contours.emplace_back();
      placed.reserve(contour.size());
      for (const fonts::GlyphOutlineFont::Point& point : contour) {
        placed.push_back({originX + point.X * scale, originY - point.Y * scale});
      }
    }
    pen += advances_[i];
  }
  return contours;
}

// Writes slice only on success; an unsuitable range gives false, while cancellation throws.
bool OfficePreparedTextShaping::TrySlice(std::int32_t start, std::int32_t length, Prepared& slice) const {
  cancellation_.ThrowIfCancellationRequested();
  const auto n = static_cast<std::int32_t>(text_.size());
  // Comparing length with n - start avoids an overflow in start + length.
  if (start < 0 || start >= n || length <= 0 || length > n - start) return false;
  const std::int32_t end = start + length;
  if (clusterGlyphStart_[static_cast<std::size_t>(start)] == -1) return false;
  if (end < n && clusterGlyphStart_[static_cast<std::size_t>(end)] == -1) return false;
  if (start == 0 && length == n) {
    slice = shared_from_this();
    return true;
  }

  // The bounds start inverted and are widened by min and max, because the glyphs of right-to-left
  // clusters can stand in falling order.
  std::int32_t low = static_cast<std::int32_t>(result_.Glyphs().size());
  std::int32_t high = 0;
  std::int32_t count = 0;
  for (std::int32_t cluster = start; cluster < end;
       cluster = nextCluster_[static_cast<std::size_t>(cluster)]) {
    const auto at = static_cast<std::size_t>(cluster);
    low = std::min(low, clusterGlyphStart_[at]);
    high = std::max(high, clusterGlyphEnd_[at]);
    count += clusterGlyphEnd_[at] - clusterGlyphStart_[at];
  }
  // Glyph ranges [0, 1) and [4, 5) give a span of 5 but a count of 2: foreign glyphs lie between
  // them, so the slice is refused.
  if (high - low != count) return false;

  std::vector<OfficeShapedGlyph> glyphs;
  std::vector<std::int32_t> adjustments;
  std::vector<std::int32_t> clusters;
  std::vector<std::int64_t> advances;
  for (std::int32_t g = low; g < high; ++g) {
    const auto at = static_cast<std::size_t>(g);
    glyphs.push_back(result_.Glyphs()[at].WithTextIndex(result_.Glyphs()[at].TextIndex() - start));
    adjustments.push_back(result_.GetAdvanceAdjustment(at));
    clusters.push_back(ClusterStart(result_, at) - start);
    advances.push_back(advances_[at]);
  }
  const std::int64_t total = std::accumulate(advances.begin(), advances.end(), std::int64_t{0});
  if (total == 0) return false;
  std::shared_ptr<OfficePreparedTextShaping> part(new OfficePreparedTextShaping(
      program_, familyName_, text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)),
      OfficeTextShapingResult(std::move(glyphs), std::move(clusters), result_.Direction(),
                              std::move(adjustments)),
      cancellation_, cffBudget_));
  try {
    // Also fills the part's own cluster tables, which a later TrySlice on the part needs.
    part->Validate();
  } catch (const ArgumentError&) {
    return false;
  }
  // Taken from this object, so a slice measures exactly what its glyphs measured in the whole.
  part->advances_ = std::move(advances);
  part->totalAdvance_ = total;
  // The sign of the part's total must match the whole's: a negative part of a positive line is
  // refused.
  if (part->HasNegativeAdvance() != HasNegativeAdvance()) return false;
  slice = std::move(part);
  return true;
}

}  // namespace marlune::core::text
