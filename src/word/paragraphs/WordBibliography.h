#pragma once

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace marlune::core::ooxml {
class Package;
}

namespace marlune::word {

struct WordBibliographySource {
  pugi::xml_node source;  // b:Source
  std::string tag;
};

// The bibliography sources of the first custom XML part of the kind
// "application/bibliography+xml" (letter case ignored), read at load.
class WordBibliography {
 public:
  using Table = std::vector<std::pair<std::string, WordBibliographySource>>;
  explicit WordBibliography(core::ooxml::Package& package) noexcept : package_(&package) {}
  void LoadBibliography();
  const Table& Sources() const noexcept { return table_; }

 private:
  core::ooxml::Package* package_;
  Table table_;
};

}  // namespace marlune::word
