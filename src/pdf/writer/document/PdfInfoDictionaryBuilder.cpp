#include "pdf/writer/document/PdfInfoDictionaryBuilder.h"

#include "core/Errors.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf::PdfInfoDictionaryBuilder {
namespace {

void AppendInfoString(std::string& out, std::string_view key, const std::optional<std::u16string>& value) {
  if (!value || value->empty()) return;
  out.push_back('/');
  out.append(key);
  out.push_back(' ');
  PdfSyntaxEscaper::AppendTextStringCancellable(out, *value, {});
  out.push_back(' ');
}

}  // namespace

std::string Build(const std::optional<std::u16string>& title, const std::optional<std::u16string>& author,
                  const std::optional<std::u16string>& subject, const std::optional<std::u16string>& keywords,
                  std::optional<PdfTrappingStatus> trappingStatus) {
  std::string text = "<< ";
  AppendInfoString(text, "Title", title);
  AppendInfoString(text, "Author", author);
  AppendInfoString(text, "Subject", subject);
  AppendInfoString(text, "Keywords", keywords);
  text.append("/Producer (Vantrelox.Pdf) ");
  if (trappingStatus) {
    constexpr std::string_view kNames[] = {"Unknown", "False", "True"};
    const auto value = static_cast<std::int32_t>(*trappingStatus);
    if (value < 0 || value > 2) {
      throw core::ArgumentOutOfRangeError("trappingStatus",
                                          "PDF trapping status must be Unknown, False, or True.");
    }
    text.append("/Trapped /").append(kNames[value]).push_back(' ');
  }
  text.append(">>\n");
  return text;
}

}  // namespace marlune::pdf::PdfInfoDictionaryBuilder
