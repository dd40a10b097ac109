#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace marlune::pdf::PdfWriter {

// What an element tells besides its type: a table's alternative text, and
// a table cell's column, spans and header scope ("Row", "Column", "Both";
// empty for a data cell).
struct PageStructAttributes {
  std::optional<std::u16string> AlternateText;
  std::int32_t Column = 0;
  std::int32_t RowSpan = 1;
  std::int32_t ColumnSpan = 1;
  std::u16string Scope;
};

// A structure element of a tagged page: its type ("P", "Figure", "Form",
// "H1" and the like), its parent, and the object it was registered for, by
// which marked content finds it again. Output is never tagged, so no page
// of this system holds one.
struct PageStructElement {
  std::u16string StructureType;
  std::shared_ptr<const PageStructElement> Parent;
  const void* Key = nullptr;
  PageStructAttributes Attributes;
  // The id of the page content it marks, for an element that marks text.
  std::optional<std::int32_t> MarkedContentId;
  // Made to receive the named destinations that wait on its page: only such
  // an element binds or releases them.
  bool IsReservedDestination = false;

  // Its place in the logical structure order, when its source gives one
  // (a form field's widget).
  std::optional<std::int64_t> LogicalOrder;
};

// The semantic owner of each source element of a drawing, by the source
// element's id: the paint of one element must belong to one owner.
using DrawingStructureMap = std::unordered_map<std::string, std::shared_ptr<const PageStructElement>>;

// Where a tagged page's annotation stands in the structure tree; never made
// while output is untagged.
struct AnnotationStructureReference {
  std::int32_t AnnotationObjectNumber = 0;
  std::shared_ptr<const PageStructElement> Element;
};

}  // namespace marlune::pdf::PdfWriter
