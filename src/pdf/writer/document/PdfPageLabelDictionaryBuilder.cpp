#include "pdf/writer/document/PdfPageLabelDictionaryBuilder.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfPageLabelDictionaryBuilder {
namespace {

void AppendRange(std::string& out, std::int32_t pageIndex, PdfPageNumberStyle style, std::int32_t startNumber,
                 const std::optional<std::u16string>& prefix) {
  out.append(IntegerText(pageIndex)).append(" << /S /").append(GetStyleName(style));
  out.append(" /St ").append(IntegerText(startNumber));
  if (prefix) out.append(" /P ").append(PdfSyntaxEscaper::TextString(*prefix));
  out.append(" >>");
}

}  // namespace

std::string_view GetStyleName(PdfPageNumberStyle style) {
  switch (style) {
    case PdfPageNumberStyle::Arabic:
      return "D";
    case PdfPageNumberStyle::LowerRoman:
      return "r";
    case PdfPageNumberStyle::UpperRoman:
      return "R";
    case PdfPageNumberStyle::LowerLetter:
      return "a";
    case PdfPageNumberStyle::UpperLetter:
      return "A";
  }
  throw core::ArgumentError(
      "PDF page number style must be Arabic, LowerRoman, UpperRoman, LowerLetter, or UpperLetter.", "style");
}

std::string BuildGeneratedPageLabelsDictionary(PdfPageNumberStyle style, std::int32_t startNumber,
                                               const std::optional<std::u16string>& prefix) {
  GetStyleName(style);
  if (startNumber < 1) {
    throw core::ArgumentOutOfRangeError("startNumber", "PDF page-label start number must be positive.");
  }
  ValidatePrefix(prefix, "prefix");
  std::string text = "<< /Nums [";
  AppendRange(text, 0, style, startNumber, prefix);
  text.append("] >>\n");
  return text;
}

std::string BuildGeneratedPageLabelsDictionary(const std::vector<PdfPageLabelRange>& ranges) {
  if (ranges.empty()) throw core::ArgumentError("At least one PDF page-label range is required.", "ranges");
  std::vector<PdfPageLabelRange> ordered = ranges;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const PdfPageLabelRange& a, const PdfPageLabelRange& b) {
                     return a.StartPageNumber() < b.StartPageNumber();
                   });
  std::string text = "<< /Nums [";
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (i > 0 && ordered[i].StartPageNumber() == ordered[i - 1].StartPageNumber()) {
      throw core::ArgumentError("PDF page-label ranges cannot contain duplicate start pages.", "ranges");
    }
    if (i > 0) text.push_back(' ');
    AppendRange(text, ordered[i].StartPageNumber() - 1, ordered[i].Style(), ordered[i].StartNumber(),
                ordered[i].Prefix());
  }
  text.append("] >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfPageLabelDictionaryBuilder
