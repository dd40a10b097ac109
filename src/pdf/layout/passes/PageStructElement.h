#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace marlune::pdf::PdfWriter {

// A structure element of a tagged page: its type ("P", "Figure", "Form",
// "H1" and the like), its parent, and the object it was registered for, by
// which marked content finds it again. Output is never tagged, so no page
// of this system holds one.
struct PageStructElement {
  std::u16string StructureType;
  std::shared_ptr<const PageStructElement> Parent;
  const void* Key = nullptr;
  // The marked-content id of the page content it marks; none for a
  // container, which marks no content of its own.
  std::optional<std::int32_t> MarkedContentId;
  // The text that stands for it (a figure's), when it has one.
  std::optional<std::u16string> AlternateText;
  // Its place in the logical structure order, when its source gives one
  // (a form field's widget).
  std::optional<std::int64_t> LogicalOrder;
  // Made to receive the named destinations that wait on its page: only such
  // an element binds or releases them.
  bool IsReservedDestination = false;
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
