#pragma once

#include <string>
#include <string_view>

namespace marlune::core {

// One file format a loader knows: an id ("Word.Docx"), its extension
// (trimmed, lower-case, with a leading ".") and what the format is.
class OfficeFormatDescriptor {
 public:
  // A blank id or extension is an ArgumentError naming "id" or "extension".
  OfficeFormatDescriptor(std::string_view id, std::string_view extension, bool isTemplate, bool isPackage,
                         bool isOpenXml, bool canCarryMacros);

  const std::string& Id() const noexcept { return id_; }
  const std::string& Extension() const noexcept { return extension_; }
  bool IsTemplate() const noexcept { return isTemplate_; }
  bool IsPackage() const noexcept { return isPackage_; }
  bool IsOpenXml() const noexcept { return isOpenXml_; }
  bool CanCarryMacros() const noexcept { return canCarryMacros_; }

 private:
  std::string id_;
  std::string extension_;
  bool isTemplate_;
  bool isPackage_;
  bool isOpenXml_;
  bool canCarryMacros_;
};

}  // namespace marlune::core
