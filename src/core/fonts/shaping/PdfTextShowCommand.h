#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/fonts/shaping/PdfGlyphRun.h"

namespace marlune::core::fonts {

class OfficeOpenTypeTracking;
class PdfGlyphTextPins;

// An encoded text-show operation ready for the content stream: the codes as
// hex text and everything that positions them. Copied, never changed.
class PdfTextShowCommand {
 public:
  struct Settings {
    double FontMetricScale = 1.0;
    std::optional<std::int32_t> GlyphCount;  // explicit count; else from the glyph lists or the hex
    PdfGlyphList Glyphs;
    PdfGlyphList ClusterGlyphs;
    PdfGlyphList PositionedGlyphs;
    std::optional<std::u16string> ActualText;
    std::optional<std::vector<std::int32_t>> CodeAdjustments;
    std::int32_t WordSpacingCount = 0;
    std::optional<double> AdvanceWidth1000;
    std::optional<double> FontUnitLayoutAdvance;
    // Set only for fonts with a tracking table: the table, the codes it
    // applies after, the units of its values and whether it applies with the
    // opposite sign (a run that advances leftwards).
    std::shared_ptr<const OfficeOpenTypeTracking> Tracking;
    std::shared_ptr<const std::vector<bool>> TrackingBoundaries;
    std::int32_t TrackingUnitsPerEm = 1000;
    bool ReverseTracking = false;
    std::shared_ptr<PdfGlyphTextPins> TextPins;
    bool IsReversedRun = false;
    bool ScalarBidiOrder = false;
  };

  // A scale that is not a finite positive number is an
  // ArgumentOutOfRangeError ("fontMetricScale"); a missing hex text, when no
  // glyph list can supply it, an ArgumentNullError ("glyphHex").
  PdfTextShowCommand(std::optional<std::string> glyphHex, Settings settings);

  // The stored hex, or (computed once) the hex of the glyphs.
  const std::string& GlyphHex() const;
  std::int32_t GlyphCount() const noexcept { return glyphCount_; }
  double FontMetricScale() const noexcept { return settings_.FontMetricScale; }
  const PdfGlyphList& Glyphs() const noexcept { return settings_.Glyphs; }
  const PdfGlyphList& ClusterGlyphs() const noexcept { return settings_.ClusterGlyphs; }
  const PdfGlyphList& PositionedGlyphs() const noexcept { return settings_.PositionedGlyphs; }
  const std::optional<std::u16string>& ActualText() const noexcept { return settings_.ActualText; }
  const std::optional<std::vector<std::int32_t>>& CodeAdjustments() const noexcept {
    return settings_.CodeAdjustments;
  }
  std::int32_t WordSpacingCount() const noexcept { return settings_.WordSpacingCount; }
  const std::optional<double>& AdvanceWidth1000() const noexcept { return settings_.AdvanceWidth1000; }
  const std::optional<double>& FontUnitLayoutAdvance() const noexcept {
    return settings_.FontUnitLayoutAdvance;
  }
  const std::shared_ptr<const OfficeOpenTypeTracking>& Tracking() const noexcept {
    return settings_.Tracking;
  }
  const std::shared_ptr<const std::vector<bool>>& TrackingBoundaries() const noexcept {
    return settings_.TrackingBoundaries;
  }
  std::int32_t TrackingUnitsPerEm() const noexcept { return settings_.TrackingUnitsPerEm; }
  bool ReverseTracking() const noexcept { return settings_.ReverseTracking; }
  // Whether tracking is added after code i; false without tracking.
  bool IsTrackingBoundary(std::size_t index) const noexcept {
    return settings_.Tracking && settings_.TrackingBoundaries &&
           index < settings_.TrackingBoundaries->size() && (*settings_.TrackingBoundaries)[index];
  }
  std::int32_t TrackingBoundaryCount() const noexcept { return trackingBoundaryCount_; }
  // The advance tracking adds after each boundary code at a PDF font size,
  // in that size's unit: the table's value for the nominal size (size ÷
  // FontMetricScale), negated for a reversed run; 0 without a table.
  double GetIntrinsicGlyphTrackingAdvance(double size) const noexcept;
  const std::shared_ptr<PdfGlyphTextPins>& TextPins() const noexcept { return settings_.TextPins; }
  bool IsReversedRun() const noexcept { return settings_.IsReversedRun; }
  bool ScalarBidiOrder() const noexcept { return settings_.ScalarBidiOrder; }
  bool HasPositioning() const noexcept {
    return settings_.PositionedGlyphs && !settings_.PositionedGlyphs->empty();
  }

  const std::optional<std::vector<double>>& JustificationAdvances() const noexcept { return justification_; }
  double TotalJustificationAdvance() const noexcept { return totalJustification_; }
  bool HasJustification() const noexcept { return hasJustification_; }
  // 0 without justification; an index outside the array is an
  // ArgumentOutOfRangeError ("index").
  double GetJustificationAdvance(std::size_t index) const;

  // Errors are ArgumentErrors for "advances": a length other than the glyph
  // count, a non-finite element or a non-finite sum.
  PdfTextShowCommand WithJustificationAdvances(const std::vector<double>& advances) const;

  // What a writer asks of the cluster glyphs on every show, worked out once
  // per command and shared by its copies: whether none is offset or
  // adjusted, their ids as hex and the sum of their advances.
  struct ClusterRun {
    bool Plain = false;
    std::string Hex;
    double Advance1000 = 0;
  };
  // Without cluster glyphs, an empty run that is not plain.
  const ClusterRun& PlainClusterRun() const;
  // The pins generation (PdfGlyphTextPins::Generation) at which the cluster
  // glyphs were all found pinned to their own texts; 0 while never.
  std::uint64_t ClusterPinsGeneration() const noexcept;
  void SetClusterPinsGeneration(std::uint64_t generation) const noexcept;
  PdfTextShowCommand WithFontUnitLayoutAdvance(double advance) const;
  PdfTextShowCommand WithTextPins(std::shared_ptr<PdfGlyphTextPins> pins) const;
  // A copy tracked by the table after the boundary codes, its glyphs all
  // written positioned so that each boundary carries its own adjustment.
  PdfTextShowCommand WithTracking(std::shared_ptr<const OfficeOpenTypeTracking> tracking,
                                  std::vector<bool> boundaries, std::int32_t unitsPerEm, bool reverse) const;

 private:
  // ready is set once the value is made: the shows after the first read it
  // without entering call_once, which costs thread-local setup every call.
  struct LazyHex {
    std::once_flag once;
    std::atomic<bool> ready{false};
    std::string hex;
  };
  struct LazyClusterRun {
    std::once_flag once;
    std::atomic<bool> ready{false};
    ClusterRun run;
    std::atomic<std::uint64_t> pinsGeneration{0};
  };

  std::optional<std::string> glyphHex_;
  std::shared_ptr<LazyHex> lazyHex_;            // shared by copies, computed once
  std::shared_ptr<LazyClusterRun> clusterRun_;  // likewise, with cluster glyphs
  Settings settings_;
  std::int32_t glyphCount_ = 0;
  std::int32_t trackingBoundaryCount_ = 0;
  std::optional<std::vector<double>> justification_;
  double totalJustification_ = 0;
  bool hasJustification_ = false;
};

}  // namespace marlune::core::fonts
