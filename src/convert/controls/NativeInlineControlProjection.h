#pragma once

#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/NativeDocumentDefaults.h"
#include "pdf/model/PdfInlineFormField.h"
#include "word/paragraphs/WordTabStop.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

class NativeFontMap;
class NativeRunStyleCache;

// Date pickers and lists that stand in a paragraph's text become form
// fields in the line: the runs of such a control keep their text, each
// carrying the control's one field, so the layout places the field where
// the text stands. One instance serves one paragraph.
class NativeInlineControlProjection {
 public:
  // Fields in table cells are named "WordTable…", others "Word…".
  NativeInlineControlProjection(const word::WordParagraph& paragraph, bool inTable);

  // Appends the run as field text when it belongs to a control that becomes
  // a field; false (nothing appended) when the caller projects the run
  // itself: outside such controls, in running headers and footers, and for
  // a control whose text keeps a background (reported once per control).
  bool TryAddRuns(pdf::PdfParagraph& target, const word::WordParagraph& run,
                  const word::WordParagraph& paragraph, const std::vector<word::WordTabStop>& tabStops,
                  int& tabCounter, const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                  NativeRunStyleCache* styles);

 private:
  struct Control {
    bool Projectable = false;
    bool Projected = false;
    pdf::PdfInlineFormFieldPtr Field;
  };
  struct NodeHash {
    std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
  };

  Control& Find(pugi::xml_node control, const word::WordParagraph& paragraph,
                const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);
  pdf::PdfInlineFormFieldPtr CreateField(pugi::xml_node control, double fontSize,
                                         const std::optional<core::OfficeColor>& color,
                                         const NativeDocumentDefaults& defaults) const;

  const bool hasControls_;
  const bool inTable_;
  std::unordered_map<pugi::xml_node, Control, NodeHash> controls_;
  std::size_t fieldCount_ = 0;
  // Controls whose background was looked at.
  std::size_t answers_ = 0;
};

}  // namespace marlune::convert
