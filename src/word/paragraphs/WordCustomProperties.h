#pragma once

#include <chrono>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace marlune::core::ooxml {
class Package;
}

namespace marlune::word {

enum class WordCustomPropertyType {
  None = 0,
  Boolean = 1,
  Text = 2,
  DateTime = 3,
  Integer = 4,
  Number = 5,
  Binary = 6
};

// One custom file property. A vt:vector value keeps its element.
struct WordCustomProperty {
  using Value = std::variant<std::string, bool, std::chrono::sys_seconds, std::int32_t, std::int64_t, double,
                             std::vector<std::uint8_t>, pugi::xml_node>;
  Value value = std::string();
  WordCustomPropertyType type = WordCustomPropertyType::None;

  // Reads the value child of an op:property; malformed values raise
  // FormatError, OverflowError or ArgumentNullError as their kind does.
  static WordCustomProperty FromElement(pugi::xml_node property);
};

// The custom properties part, loaded into an ordered table at load.
class WordCustomProperties {
 public:
  using Table = std::vector<std::pair<std::string, WordCustomProperty>>;
  explicit WordCustomProperties(core::ooxml::Package& package) noexcept : package_(&package) {}
  // A repeated name, or a property without one, fails the load (InvalidOperationError).
  void LoadCustomProperties();
  const Table& Properties() const noexcept { return table_; }

 private:
  core::ooxml::Package* package_;
  Table table_;
};

}  // namespace marlune::word
