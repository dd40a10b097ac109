#pragma once

#include <pugixml.hpp>
#include <vector>

namespace marlune::word {
class WordDocument;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

class WordPdfExportOptions;

// A revision container the run walk descends into in the current view:
// insertions and move destinations always, deletions and move sources only
// in the markup view; null for anything else.
pugi::xml_node GetNativeVisibleRevisionContainer(pugi::xml_node element);

// In the markup view, a run inside a deletion or insertion comes back as a
// marked-up copy in the document's scratch tree: colour C00000, struck
// (deleted text made visible) or underlined. Other runs, and every run in
// the final view, come back unchanged. The document is not changed.
pugi::xml_node ApplyNativeTrackedChangeMarkup(word::WordDocument& document, pugi::xml_node run);

// Each run facade over a run of a deletion or insertion replaced by one
// over its marked-up copy, keeping its hyperlink; a content view (a run a
// field cut, or a piece of a run split around its pictures) keeps its own
// content over the marked properties.
void ApplyNativeTrackedChangeMarkup(std::vector<word::WordParagraph>& runs);

// In the final view, one warning with the numbers of insertions and
// deletions of the body, headers, footers and notes; nothing when there are
// none or the view is markup.
void ReportNativeTrackedChanges(word::WordDocument& document, WordPdfExportOptions& options);

}  // namespace marlune::convert
