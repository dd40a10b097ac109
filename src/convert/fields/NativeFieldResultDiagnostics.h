#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "word/fields/WordFieldInventory.h"

namespace marlune::word {
class WordDocument;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

class WordPdfExportOptions;

// The document's fields without a stored result, by the paragraph that
// holds them, and those already considered: one per conversion.
class NativeFieldResultDiagnosticIndex {
 public:
  explicit NativeFieldResultDiagnosticIndex(word::WordDocument& document);

  // The result-less fields of the paragraph element, none when it has none.
  const std::vector<word::WordFieldInventoryEntry>* Find(pugi::xml_node paragraph) const;
  // True the first time the field element is met.
  bool MarkConsidered(pugi::xml_node field) { return considered_.insert(field.internal_object()).second; }

 private:
  std::unordered_map<const void*, std::vector<word::WordFieldInventoryEntry>> byParagraph_;
  std::unordered_set<const void*> considered_;
};

// Whether a field of the type shows a result of its own in the text.
bool IsNativeDisplayResultField(const std::optional<word::WordFieldType>& type);

// One "native-field-result-unavailable" per visible field of the paragraph
// that shows a result and stores none; each field is considered once per
// conversion. In headers and footers the page-number fields, which become
// the page's numbers, are not reported.
void RecordNativeFieldResultDiagnostics(const word::WordParagraph& paragraph, WordPdfExportOptions* options,
                                        bool headerFooter, const std::string& label);

}  // namespace marlune::convert
