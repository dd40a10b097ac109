#pragma once

#include <string>
#include <utility>
#include <vector>

namespace marlune::core::ooxml {
class Package;
}

namespace marlune::word {

// The document variables (w:docVars of the settings part), read at load
// into an ordered table; a later variable of the same name replaces an earlier one.
class WordDocumentVariables {
 public:
  using Table = std::vector<std::pair<std::string, std::string>>;
  explicit WordDocumentVariables(core::ooxml::Package& package) noexcept : package_(&package) {}
  void LoadDocumentVariables();
  const Table& Variables() const noexcept { return table_; }

 private:
  core::ooxml::Package* package_;
  Table table_;
};

}  // namespace marlune::word
