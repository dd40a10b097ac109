#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "charts/model/OfficeChartRadialLayout.h"
#include "charts/model/OfficeChartSnapshot.h"
#include "word/drawings/WordChartInfo.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::core::ooxml {
class Package;
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::word {

class WordDocument;

// One chart placed in a run: the run's w:drawing and the chart part its
// c:chart reference names. A short-lived view; it keeps only the chart
// element it found when it was made, and reads the part again on each call.
class WordChart {
 public:
  WordChart(WordDocument& document, pugi::xml_node drawing, WordParagraph paragraph);

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Drawing() const noexcept { return drawing_; }
  const WordParagraph& Paragraph() const noexcept { return paragraph_; }

  // The chart part the drawing names through the relationships of the part
  // that owns the drawing; none for a blank or unknown id, or a target of
  // another kind.
  core::ooxml::Part* ChartPart() const;
  // The part's first c:chart, else the one found at construction.
  pugi::xml_node ChartElement() const;
  // The first slice angle and doughnut hole; the record's range errors
  // pass through.
  charts::OfficeChartRadialLayout RadialLayout() const;
  // The snapshot of the shared reader for the charts the direct reader
  // hands on: a lone 3-D layer is read flat with the default style and
  // layout, every other chart through the qualifying plot, style and
  // layout readers. Never throws: any error or refusal answers false.
  bool TryGetOfficeSnapshot(std::optional<charts::OfficeChartSnapshot>& snapshot) const;
  // The Word-level snapshot of a chart of one supported layer; false (never
  // an error) otherwise.
  bool TryGetSnapshot(std::optional<WordChartInfo>& info) const;
  WordChartInfo CreateSnapshot(pugi::xml_node chart, std::shared_ptr<const WordChartData> data,
                               WordChartSnapshotKind kind) const;

  // The drawing's name, "" without one; its size in points, 450 × 300
  // without an extent.
  std::u16string ReadDrawingName() const;
  double GetWidthPoints() const;
  double GetHeightPoints() const;

  // Raises InvalidOperationError unless the series element belongs to this
  // chart's c:chart.
  void RequireChartAttachment(pugi::xml_node series) const;
  // The series element read alone, as the Word-level snapshot reads it.
  charts::OfficeSeries ReadAttachedSeries(pugi::xml_node series) const;

  // The chart title's text (trimmed), from its runs, else its cache.
  static std::optional<std::u16string> ReadTitle(pugi::xml_node chart);
  // Whether a w:clrSchemeMapping maps any slot to another one (a missing
  // element maps none).
  static bool HasNonIdentityColorSchemeMapping(pugi::xml_node mapping);
  // Whether the plot area holds exactly one chart layer, and it is one the
  // Word-level snapshot reads.
  static bool HasSingleSupportedChartElement(pugi::xml_node plotArea);
  static bool IsChartPlotElement(pugi::xml_node element);
  static bool IsSupportedChartPlotElement(pugi::xml_node element);

  // Whether a c:chart below the drawing belongs to it rather than to a
  // drawing nested in it.
  static bool DrawingOwnsChart(pugi::xml_node drawing);

  // Raises the process-wide chart axis-id seed to the largest c:axId of the
  // chart parts of the main document, never lowering it, and returns the
  // seed last seen. Documents loaded on several threads at once leave it at
  // the largest value any of them holds. A chart part that does not parse
  // is skipped: its chart is refused when it is drawn, not the document.
  static std::uint32_t InitializeAxisIdSeed(core::ooxml::Package& package);
  static std::uint32_t AxisIdSeed() noexcept;

 private:
  bool TryGetFlatSnapshot(pugi::xml_node layer, std::optional<charts::OfficeChartSnapshot>& snapshot) const;
  bool TryGetSharedSnapshot(core::ooxml::Part& chartPart, pugi::xml_node chart,
                            std::optional<charts::OfficeChartSnapshot>& snapshot) const;

  WordDocument* document_;
  pugi::xml_node drawing_;
  WordParagraph paragraph_;
  pugi::xml_node chartElement_;
};

}  // namespace marlune::word
