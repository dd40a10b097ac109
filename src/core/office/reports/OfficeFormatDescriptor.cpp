/*
 * Normalises a format's id and extension once, at construction, so that later readers can compare
 * the extension without trimming or changing case. Trimming comes before the blank checks, so text
 * of only spaces is refused.
 */
#include "core/office/reports/OfficeFormatDescriptor.h"

#include "core/Errors.h"

namespace marlune::core {
namespace {

std::string_view Trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  // For " docx " begin is 1 and the last kept index is 4, which gives 4 characters.
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

}  // namespace

OfficeFormatDescriptor::OfficeFormatDescriptor(std::string_view id, std::string_view extension,
                                               bool isTemplate, bool isPackage, bool isOpenXml,
                                               bool canCarryMacros)
    : isTemplate_(isTemplate), isPackage_(isPackage), isOpenXml_(isOpenXml), canCarryMacros_(canCarryMacros) {
  id = Trim(id);
  extension = Trim(extension);
  if (id.empty()) throw ArgumentError("The format id must not be blank.", "id");
  if (extension.empty()) throw ArgumentError("The format extension must not be blank.", "extension");
  id_ = std::string(id);
  extension_.reserve(extension.size() + 1);
  if (extension.front() != '.') extension_.push_back('.');
  // Only ASCII letters are lowered, whatever the locale: "DOCX" becomes ".docx".
  for (char c : extension) extension_.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}

}  // namespace marlune::core
