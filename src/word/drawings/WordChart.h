#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "charts/model/OfficeChartRadialLayout.h"
#include "charts/model/OfficeChartSnapshot.h"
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
  // The qualifying reader of the charts the direct reader hands on: none
  // is drawn that way yet, so every such chart answers false.
  bool TryGetOfficeSnapshot(std::optional<charts::OfficeChartSnapshot>& snapshot) const;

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
  WordDocument* document_;
  pugi::xml_node drawing_;
  WordParagraph paragraph_;
  pugi::xml_node chartElement_;
};

}  // namespace marlune::word
