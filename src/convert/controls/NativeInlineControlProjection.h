#pragma once

#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

class NativeFontMap;
class NativeRunStyleCache;

// Check boxes, date pickers and lists that stand in a paragraph's text
// become form fields in the line. The runs of a date picker or list keep
// their text, each carrying the control's one field, so the layout places
// the field where the text stands; a check box becomes one widget the size
// of its glyph, whose appearances draw the authored glyphs of its two
// states. One instance serves one paragraph.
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
    // A check box's widget was made (for its first run).
    bool Emitted = false;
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
  void AddCheckBox(pdf::PdfParagraph& target, pugi::xml_node control, const word::WordParagraph& run,
                   const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
                   const NativeFontMap* fontMap, NativeRunStyleCache* styles);
  std::u16string ClaimName(pugi::xml_node control, const std::string& kind,
                           const NativeDocumentDefaults& defaults) const;

  const bool hasControls_;
  const bool inTable_;
  std::unordered_map<pugi::xml_node, Control, NodeHash> controls_;
  std::size_t fieldCount_ = 0;
  // Controls whose background was looked at.
  std::size_t answers_ = 0;
};

}  // namespace marlune::convert
