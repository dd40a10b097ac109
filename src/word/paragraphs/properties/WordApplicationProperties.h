#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::core::ooxml {
class Package;
}

namespace marlune::word {

// The extended (application) properties part, docProps/app.xml, read on
// first use; a missing part or element reads as empty. The setters make
// what is missing.
class WordApplicationProperties {
 public:
  explicit WordApplicationProperties(core::ooxml::Package& package) noexcept : package_(&package) {}
  std::string Company() const;
  void SetCompany(std::string_view company);
  std::optional<std::string> Manager() const;
  // None removes ap:Manager; a text replaces it by a new element.
  void SetManager(const std::optional<std::string>& manager);
  std::string Characters() const;
  std::optional<std::int32_t> Words() const;
  bool HasDigitalSignatureMetadata() const;
  // The ap:Properties root, the part (and its root) made when missing.
  pugi::xml_node GetProperties();
  void CreateExtendedFileProperties();

 private:
  std::optional<std::string> ElementText(const char* name) const;
  core::ooxml::Package* package_;
};

}  // namespace marlune::word
