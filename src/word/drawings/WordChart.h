#pragma once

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

  // Raises the process-wide chart axis-id seed above the ids of the
  // package's chart parts, so that axes created later get fresh ids.
  // Charts are only created by editing, never on the load road, so the
  // seed is taken from the chart parts when the first chart is created and
  // loading inflates none of them: this hook keeps the place in the load
  // sequence.
  static void InitializeAxisIdSeed(core::ooxml::Package&) noexcept {}

 private:
  WordDocument* document_;
  pugi::xml_node drawing_;
  WordParagraph paragraph_;
  pugi::xml_node chartElement_;
};

}  // namespace marlune::word
