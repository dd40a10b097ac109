#include "pdf/layout/glyphs/MarkedTextContent.h"

#include "core/text/WhiteSpace.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {

bool AppendMarkedContentBegin(std::string& content, std::u16string_view tag, bool marked, std::int32_t id) {
  if (!marked || core::text::IsBlank(tag)) return false;
  content.push_back('/');
  PdfSyntaxEscaper::AppendName(content, tag);
  content.append(" << /MCID ").append(std::to_string(id)).append(" >> BDC\n");
  return true;
}

void AppendMarkedContentEnd(std::string& content, bool marked) {
  if (marked) content.append("EMC\n");
}

std::optional<std::int32_t> FindStructElementIndex(const PdfWriter::Page* page, std::u16string_view tag,
                                                   bool marked, std::int32_t id) {
  if (!marked || page == nullptr) return std::nullopt;
  const auto& elements = page->StructElements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i]->MarkedContentId == id && elements[i]->StructureType == tag)
      return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

}  // namespace marlune::pdf
