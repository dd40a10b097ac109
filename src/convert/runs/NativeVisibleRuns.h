#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The run facades that carry what Word shows of a paragraph, in document
// order: runs inside hyperlinks (each facade knows its innermost
// hyperlink), simple fields, custom XML and other inline containers,
// visible tracked changes and content controls; of a complex field only
// the result, also of a field begun in an earlier paragraph of the story.
// A run cut by a field keeps only its visible children. With
// projectContentControls, check boxes and form fields show their text or
// display value. Fails beyond 1,000,000 visited elements or 128 nested
// containers. A facade without a paragraph element gives an empty list.
std::vector<word::WordParagraph> GetNativeRuns(const word::WordParagraph& paragraph,
                                               bool projectContentControls);
// As above; visitedControl tells whether the walk met a content control,
// the only thing projectContentControls changes.
std::vector<word::WordParagraph> GetNativeRuns(const word::WordParagraph& paragraph,
                                               bool projectContentControls, bool& visitedControl);

// GetNativeRuns with projectContentControls for a running story, which
// makes no form fields of the controls its lines cannot hold: a check box,
// date picker or list that stays out of the line (one holding a field, one
// beside an equation) shows its content as text instead.
std::vector<word::WordParagraph> GetNativeRunningStoryRuns(const word::WordParagraph& paragraph);

// Whether a walk over a paragraph's runs enters the inline element as it
// enters a hyperlink: custom XML, smart tags, direction and bidi-override
// wrappers, and the tracked changes the current view shows (insertions and
// move destinations always, deletions and move sources in the markup view).
bool IsNativeEnteredInlineContainer(pugi::xml_node element);

// The run facade that stands for a projectable form-field control without
// text of its own: its first content run, showing the control's display
// value in that run's formatting, inside the container (the hyperlink or
// other element) that held the control.
word::WordParagraph CreateNativeInlineControlFallbackRun(const word::WordParagraph& paragraph,
                                                         pugi::xml_node control, pugi::xml_node container);

// A new run (in the document's scratch tree) with a copy of the run
// properties of the control's first run and one w:t holding the text.
pugi::xml_node CreateNativeResolvedSdtRun(pugi::xml_document& scratch, pugi::xml_node control,
                                          const std::string& text);

}  // namespace marlune::convert
