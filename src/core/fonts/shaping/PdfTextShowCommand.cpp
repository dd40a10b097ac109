/*
 * Builds show commands and derives changed ones by copying. The constructor validates the input
 * and fixes the glyph count, while the hex of the glyphs and the summary of the cluster glyphs are
 * made on first request. Those lazy results sit in blocks that copies share, which is correct
 * because no With method replaces Glyphs or ClusterGlyphs in its copy. Each With method leaves its
 * source as it was.
 */
#include "core/fonts/shaping/PdfTextShowCommand.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/fonts/OfficeOpenTypeTracking.h"

namespace marlune::core::fonts {

PdfTextShowCommand::PdfTextShowCommand(std::optional<std::string> glyphHex, Settings settings)
    : glyphHex_(std::move(glyphHex)), settings_(std::move(settings)) {
  // The negated comparison also refuses NaN, which compares false with everything; infinity needs
  // the second test.
  if (!(settings_.FontMetricScale > 0) || !std::isfinite(settings_.FontMetricScale))
    throw ArgumentOutOfRangeError("fontMetricScale", "Font metric scale must be a finite positive number.");
  // GlyphHex() can encode only Glyphs, so cluster or positioned glyphs do not make up for a
  // missing hex.
  if (!glyphHex_ && !settings_.Glyphs) throw ArgumentNullError("glyphHex");
  if (settings_.ActualText && settings_.ActualText->empty()) settings_.ActualText.reset();
  // The block is allocated before any copy can exist, so that all copies point to the same one.
  if (!glyphHex_) lazyHex_ = std::make_shared<LazyHex>();
  if (settings_.ClusterGlyphs) clusterRun_ = std::make_shared<LazyClusterRun>();
  // An explicit count wins over the lists, and the lists win over the hex.
  if (settings_.GlyphCount) {
    glyphCount_ = *settings_.GlyphCount;
  } else if (settings_.Glyphs) {
    glyphCount_ = static_cast<std::int32_t>(settings_.Glyphs->size());
  } else if (settings_.PositionedGlyphs) {
    glyphCount_ = static_cast<std::int32_t>(settings_.PositionedGlyphs->size());
  } else if (settings_.ClusterGlyphs) {
    glyphCount_ = static_cast<std::int32_t>(settings_.ClusterGlyphs->size());
  } else {
    // Without a count or a list the hex is read as one-byte codes: eight digits give 4.
    glyphCount_ = static_cast<std::int32_t>(glyphHex_->size() / 2);
  }
  if (settings_.Tracking && settings_.TrackingBoundaries)
    trackingBoundaryCount_ = static_cast<std::int32_t>(
        std::count(settings_.TrackingBoundaries->begin(), settings_.TrackingBoundaries->end(), true));
}

// At size 12 and scale 0.5 the table is asked for size 24; a value of -20 with 1000 units per em
// gives -20 * 12 / 1000 = -0.24, or 0.24 when reversed.
double PdfTextShowCommand::GetIntrinsicGlyphTrackingAdvance(double size) const noexcept {
  if (!settings_.Tracking) return 0;
  const double advance =
      settings_.Tracking->ValueAt(size / settings_.FontMetricScale) * size / settings_.TrackingUnitsPerEm;
  return settings_.ReverseTracking ? -advance : advance;
}

const std::string& PdfTextShowCommand::GlyphHex() const {
  if (glyphHex_) return *glyphHex_;
  // The acquire load pairs with the release store below, so a thread that sees ready also sees the
  // finished string.
  if (lazyHex_->ready.load(std::memory_order_acquire)) return lazyHex_->hex;
  std::call_once(lazyHex_->once, [this] {
    lazyHex_->hex = PdfGlyphRun::ToGlyphHex(*settings_.Glyphs);
    lazyHex_->ready.store(true, std::memory_order_release);
  });
  return lazyHex_->hex;
}

const PdfTextShowCommand::ClusterRun& PdfTextShowCommand::PlainClusterRun() const {
  static const ClusterRun none;
  if (!clusterRun_) return none;
  if (clusterRun_->ready.load(std::memory_order_acquire)) return clusterRun_->run;
  std::call_once(clusterRun_->once, [this] {
    ClusterRun& run = clusterRun_->run;
    const std::vector<PdfGlyphInfo>& glyphs = *settings_.ClusterGlyphs;
    // An empty cluster list counts as plain, unlike a command with no list at all.
    run.Plain = std::none_of(glyphs.begin(), glyphs.end(),
                             [](const PdfGlyphInfo& glyph) { return glyph.HasPositioning(); });
    run.Hex.reserve(4 * glyphs.size());
    for (const PdfGlyphInfo& glyph : glyphs) {
      PdfGlyphRun::AppendGlyphHex(run.Hex, glyph.GlyphId);
      run.Advance1000 += glyph.Advance1000;
    }
    clusterRun_->ready.store(true, std::memory_order_release);
  });
  return clusterRun_->run;
}

std::uint64_t PdfTextShowCommand::ClusterPinsGeneration() const noexcept {
  return clusterRun_ ? clusterRun_->pinsGeneration.load(std::memory_order_acquire) : 0;
}

void PdfTextShowCommand::SetClusterPinsGeneration(std::uint64_t generation) const noexcept {
  if (clusterRun_) clusterRun_->pinsGeneration.store(generation, std::memory_order_release);
}

double PdfTextShowCommand::GetJustificationAdvance(std::size_t index) const {
  if (!justification_) return 0;
  if (index >= justification_->size())
    throw ArgumentOutOfRangeError(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  return (*justification_)[index];
}

PdfTextShowCommand PdfTextShowCommand::WithJustificationAdvances(const std::vector<double>& advances) const {
  if (static_cast<std::int64_t>(advances.size()) != glyphCount_)
    throw ArgumentError("Justification advances must match the encoded glyph count.", "advances");
  double total = 0;
  bool any = false;
  for (double advance : advances) {
    if (!std::isfinite(advance)) throw ArgumentError("Justification advances must be finite.", "advances");
    total += advance;
    // Two finite advances of 1e308 already add up to infinity, so the running total is tested as
    // well.
    if (!std::isfinite(total))
      throw ArgumentError("The total justification advance must be finite.", "advances");
    // Kept apart from the total, because advances of 5 and -5 add up to 0 and still move glyphs.
    any = any || advance != 0;
  }
  PdfTextShowCommand copy = *this;
  copy.justification_ = advances;
  copy.totalJustification_ = total;
  copy.hasJustification_ = any;
  return copy;
}

PdfTextShowCommand PdfTextShowCommand::WithFontUnitLayoutAdvance(double advance) const {
  PdfTextShowCommand copy = *this;
  copy.settings_.FontUnitLayoutAdvance = advance;
  return copy;
}

PdfTextShowCommand PdfTextShowCommand::WithTracking(std::shared_ptr<const OfficeOpenTypeTracking> tracking,
                                                    std::vector<bool> boundaries, std::int32_t unitsPerEm,
                                                    bool reverse) const {
  PdfTextShowCommand copy = *this;
  // With the glyphs as its positioned list, a command with at least one glyph answers true to
  // HasPositioning().
  if (settings_.Glyphs) copy.settings_.PositionedGlyphs = settings_.Glyphs;
  copy.settings_.Tracking = std::move(tracking);
  // The count must be taken before the vector is moved away in the next statement.
  copy.trackingBoundaryCount_ =
      static_cast<std::int32_t>(std::count(boundaries.begin(), boundaries.end(), true));
  copy.settings_.TrackingBoundaries = std::make_shared<const std::vector<bool>>(std::move(boundaries));
  copy.settings_.TrackingUnitsPerEm = unitsPerEm;
  copy.settings_.ReverseTracking = reverse;
  return copy;
}

PdfTextShowCommand PdfTextShowCommand::WithTextPins(std::shared_ptr<PdfGlyphTextPins> pins) const {
  PdfTextShowCommand copy = *this;
  copy.settings_.TextPins = std::move(pins);
  return copy;
}

}  // namespace marlune::core::fonts
