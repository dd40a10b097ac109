/*
 * Decides whether text belongs in a marked-content sequence and finds the page element owning it
 * by a linear search.
 */
#include "pdf/layout/glyphs/MarkedTextContent.h"

#include "core/text/WhiteSpace.h"

namespace marlune::pdf {

bool IsMarkedText(std::u16string_view tag, const std::optional<std::int32_t>& id) {
  return id && !core::text::IsBlank(tag);
}

std::optional<std::int32_t> FindStructElementIndex(const PdfWriter::Page* page, std::u16string_view tag,
                                                   bool marked, std::int32_t id) {
  if (!marked || page == nullptr) return std::nullopt;
  const auto& elements = page->StructElements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // The id alone is not enough: an element with the same id under another tag is passed over,
    // and the first full match wins.
    if (elements[i]->MarkedContentId == id && elements[i]->StructureType == tag)
      return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

}  // namespace marlune::pdf
