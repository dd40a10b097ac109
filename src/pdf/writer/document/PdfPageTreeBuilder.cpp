#include "pdf/writer/document/PdfPageTreeBuilder.h"

#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfPageTreeBuilder {

std::string BuildPagesDictionary(const std::vector<std::int32_t>& pageObjectIds,
                                 const core::CancellationToken& token) {
  std::string text = "<< /Type /Pages /Count " + IntegerText(pageObjectIds.size()) + " /Kids [";
  text.reserve(text.size() + pageObjectIds.size() * 10 + 8);
  for (std::size_t i = 0; i < pageObjectIds.size(); ++i) {
    if (i % 1024 == 0) token.ThrowIfCancellationRequested();
    text.push_back(' ');
    PdfSyntaxEscaper::AppendIndirectReference(text, pageObjectIds[i]);
  }
  text.append(" ] >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfPageTreeBuilder
