/*
 * Flattens the diagnostic held by the exception into ordered key and value pairs, with six fixed
 * entries first and the optional texts after them.
 */
#include "pdf/model/text/PdfTextEncodingException.h"

#include "core/text/IsBlankUtf8.h"

namespace marlune::pdf {

std::vector<PdfTextEncodingException::DataEntry> PdfTextEncodingException::Data() const {
  std::vector<DataEntry> data{{"code", std::string(diagnostic_.Code())},
                              {"source", diagnostic_.Source()},
                              {"index", diagnostic_.Index()},
                              {"codePoint", diagnostic_.CodePoint()},
                              {"text", diagnostic_.Text()},
                              {"isControlCharacter", diagnostic_.IsControlCharacter()}};
  // A blank value adds no entry, so readers must look these three keys up by name and not count on
  // a position.
  const auto addUnlessBlank = [&data](const char* key, const std::string& value) {
    if (!core::text::IsBlankUtf8(value)) data.emplace_back(key, value);
  };
  addUnlessBlank("location", diagnostic_.Location());
  addUnlessBlank("encoding", diagnostic_.Encoding());
  addUnlessBlank("remediation", diagnostic_.Remediation());
  return data;
}

}  // namespace marlune::pdf
