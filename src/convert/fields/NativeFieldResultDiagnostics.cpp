/*
 * Warns about visible fields that store no result and would otherwise vanish from the PDF
 * unnoticed. An index groups such fields by paragraph; the first call builds it from the whole
 * document and keeps it in the export options, and later calls only look up their paragraph. Each
 * field found then passes a chain of filters before a warning is added. The index is keyed by node
 * addresses, so it fits only the document it was built from, while that tree stays alive.
 */
#include "convert/fields/NativeFieldResultDiagnostics.h"

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/runs/NativeHiddenText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// An empty optional equals none of these values, so an unknown type answers false.
bool IsPageNumberField(const std::optional<word::WordFieldType>& type) {
  return type == word::WordFieldType::Page || type == word::WordFieldType::NumPages ||
         type == word::WordFieldType::SectionPages;
}

// The run that starts the field: a simple field's first run, the run of a
// complex field's begin marker.
pugi::xml_node FirstRun(const word::WordFieldInventoryEntry& entry) {
  if (entry.Info.Complex) return ox::ParentElement(entry.Source);
  return ox::FirstChild(entry.Source, w::r);
}

}  // namespace

NativeFieldResultDiagnosticIndex::NativeFieldResultDiagnosticIndex(word::WordDocument& document) {
  for (word::WordFieldInventoryEntry& entry : word::WordFieldInventory::InspectWithSource(document)) {
    if (entry.HasResult) continue;
    // A field is filed under its closest paragraph, so one inside a text box belongs to the inner
    // paragraph, not to the one around the box.
    const pugi::xml_node paragraph = ox::NearestAncestor(entry.Source, w::p);
    if (!paragraph) continue;
    // The entry is moved out of the inventory, which is why the loop takes it by non-const
    // reference.
    byParagraph_[paragraph.internal_object()].push_back(std::move(entry));
  }
}

// The pointer stays valid as long as the index, because the map is filled only in the constructor.
const std::vector<word::WordFieldInventoryEntry>* NativeFieldResultDiagnosticIndex::Find(
    pugi::xml_node paragraph) const {
  const auto found = byParagraph_.find(paragraph.internal_object());
  return found != byParagraph_.end() ? &found->second : nullptr;
}

bool IsNativeDisplayResultField(const std::optional<word::WordFieldType>& type) {
  if (!type) return false;
  using word::WordFieldType;
  switch (*type) {
    case WordFieldType::Advance:
    case WordFieldType::Ask:
    case WordFieldType::Embed:
    case WordFieldType::IncludePicture:
    case WordFieldType::Link:
    case WordFieldType::Next:
    case WordFieldType::NextIf:
    case WordFieldType::Print:
    case WordFieldType::Private:
    case WordFieldType::RD:
    case WordFieldType::Set:
    case WordFieldType::SkipIf:
    case WordFieldType::TA:
    case WordFieldType::TC:
    case WordFieldType::XE:
      return false;
    default:
      // Types outside 0 to EQ are refused. An enumerator placed after EQ therefore counts as
      // showing nothing, while a new one within the range counts as showing a result unless it is
      // listed above.
      return static_cast<std::int32_t>(*type) >= 0 && *type <= WordFieldType::EQ;
  }
}

void RecordNativeFieldResultDiagnostics(const word::WordParagraph& paragraph, WordPdfExportOptions* options,
                                        bool headerFooter, const std::string& label) {
  if (options == nullptr || !paragraph.Paragraph()) return;
  // Built on first need, so a conversion that never gets here with options and a paragraph element
  // does not pay for the scan.
  if (!options->FieldResultDiagnostics)
    options->FieldResultDiagnostics =
        std::make_shared<NativeFieldResultDiagnosticIndex>(paragraph.Document());
  NativeFieldResultDiagnosticIndex& index = *options->FieldResultDiagnostics;
  const std::vector<word::WordFieldInventoryEntry>* fields = index.Find(paragraph.Paragraph());
  if (fields == nullptr) return;
  for (const word::WordFieldInventoryEntry& field : *fields) {
    // Marking comes before the other filters, so the first visit decides for good: a field passed
    // over as hidden or as a header's page number is not looked at again. A paragraph converted
    // repeatedly thus warns once per field.
    if (!index.MarkConsidered(field.Source)) continue;
    if (!IsNativeDisplayResultField(field.Info.FieldType)) continue;
    if (!word::WordComplexFieldRunVisibility::IsVisibleBefore(field.Source)) continue;
    if (headerFooter && IsPageNumberField(field.Info.FieldType)) continue;
    const word::WordParagraph run =
        word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), FirstRun(field));
    // The run that starts the field stands for the whole field when its formatting is tested for
    // hidden text.
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    // The type is always set here, since IsNativeDisplayResultField refuses an empty one; the
    // fallback only guards the dereference.
    const std::string_view name =
        field.Info.FieldType ? word::WordFieldTypeName(*field.Info.FieldType) : std::string_view();
    // With the label "Body", the instruction " TOC " and index 3, the location reads "Body TOC
    // field 3".
    AddNativeExportWarning(
        *options, "native-field-result-unavailable",
        label + " " + std::string(Trim(field.Info.Instruction)) + " field " +
            std::to_string(field.Info.Index),
        "The visible " + std::string(name) +
            " field has no stored display result. PDF conversion does not evaluate this field "
            "here, so its display result is omitted; the Word source is unchanged.");
  }
}

}  // namespace marlune::convert
