#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "pdf/layout/text/RichSeg.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/text/PdfTabStop.h"

namespace marlune::pdf {

// Tab advances, decimal anchors and the order of explicit stops. Positions
// are in points relative to the line origin.

// To the next multiple of the interval strictly after x, at least the
// minimum; the minimum alone for a bad position or interval.
double CalculateDefaultTabAdvance(double x, double minimumAdvance, double interval);

// Right, Center and DecimalSeparator need the whole field before they
// resolve.
bool AlignsCompleteTabField(PdfTabAlignment alignment) noexcept;

// The text after a tab and its style, for the decimal anchor.
struct TabFieldStyle {
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double Size = 0;
  PdfTextBaseline Baseline = PdfTextBaseline::Normal;
  PdfCreateOptions* Options = nullptr;
  const core::fonts::PdfNamedFontFace* NamedFace = nullptr;
  PdfTextRun::FeatureSettingsPtr Features;
  double HorizontalScaling = 100;
  double CharacterSpacing = 0;
};

struct TabAdvanceRequest {
  PdfTabAlignment Alignment = PdfTabAlignment::Left;
  std::u16string_view FieldText;
  double X = 0;
  double FieldWidth = 0;
  double MinimumAdvance = 0;
  double Interval = 36;
  TabFieldStyle Style;
  double MaxWidth = 0;
  bool Bounded = false;
  const PdfTabStop* Stop = nullptr;
  double OriginOffset = 0;
  double AnchorWidth = 0;
  bool AnchorKnown = false;
};
double CalculateTabAdvance(const TabAdvanceRequest& request);

// The width of the text before its decimal separator (the given one, else
// the first "." or ","); the whole text without one.
double MeasureDecimalAnchorWidth(std::u16string_view text, const TabFieldStyle& style,
                                 std::optional<char16_t> separator);

// The segments of a tab field: from Start to the next segment that starts
// with a tab.
class RichTabFieldMeasurement {
 public:
  RichTabFieldMeasurement(const std::vector<RichSeg>& segments, std::size_t start);

  std::size_t Start() const noexcept { return start_; }
  std::size_t End() const noexcept { return end_; }
  double Width() const noexcept { return width_; }
  double GetDecimalAnchorWidth(PdfCreateOptions* options, std::optional<char16_t> separator) const;

 private:
  const std::vector<RichSeg>& segments_;
  std::size_t start_;
  std::size_t end_;
  double width_ = 0;
};

// The width of the segment's text before the character at index.
double MeasureRichSegmentDecimalAnchor(const RichSeg& segment, std::u16string_view text, std::size_t index,
                                       PdfCreateOptions* options);

// Bar stops dropped, end-relative stops resolved against the line width,
// ordered by position (stable); none for no stops.
std::optional<std::vector<PdfTabStop>> NormalizeExplicitTabStops(const std::vector<PdfTabStop>* stops,
                                                                 double lineWidth);
// The first stop from index that is not a bar and lies more than 0.001 pt
// after x; index moves past it.
const PdfTabStop* TakeNextParagraphTabStop(const std::vector<PdfTabStop>* stops, std::size_t& index,
                                           double x);

// The leader string repeated as often as it fits the width, at most 4096
// times, measured in the segment's style; empty for no leader, for a width
// of at most three leader characters and for a leader without width. A
// leader never holds more characters than the gap has whole unit widths.
std::u16string BuildTabLeaderText(const RichSeg& segment, PdfCreateOptions* options, double width);
// Whether BuildTabLeaderText gives a leader for the width.
bool HasTabLeaderText(const RichSeg& segment, PdfCreateOptions* options, double width);
// A leading tab whose leader draws something across its advance.
bool HasPaintedRichTabLeader(const RichSeg& segment, PdfCreateOptions* options);

}  // namespace marlune::pdf
