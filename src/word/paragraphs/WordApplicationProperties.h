#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marlune::core::ooxml {
class Package;
}

namespace marlune::word {

// The extended (application) properties part, docProps/app.xml, read on
// first use; a missing part or element reads as empty.
class WordApplicationProperties {
 public:
  explicit WordApplicationProperties(core::ooxml::Package& package) noexcept : package_(&package) {}
  std::string Company() const;
  std::optional<std::string> Manager() const;
  std::string Characters() const;
  std::optional<std::int32_t> Words() const;
  bool HasDigitalSignatureMetadata() const;

 private:
  std::optional<std::string> ElementText(const char* name) const;
  core::ooxml::Package* package_;
};

}  // namespace marlune::word
