#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace marlune::word {

class WordDocument;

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

  // The empty text of no type, and one constructor per value kind, typed by it.
  WordCustomProperty() = default;
  WordCustomProperty(Value value, WordCustomPropertyType type) : value(std::move(value)), type(type) {}
  explicit WordCustomProperty(bool value) : value(value), type(WordCustomPropertyType::Boolean) {}
  explicit WordCustomProperty(std::chrono::sys_seconds value)
      : value(value), type(WordCustomPropertyType::DateTime) {}
  explicit WordCustomProperty(std::string value) : value(std::move(value)), type(WordCustomPropertyType::Text) {}
  explicit WordCustomProperty(const char* value) : WordCustomProperty(std::string(value)) {}
  explicit WordCustomProperty(double value) : value(value), type(WordCustomPropertyType::Number) {}
  explicit WordCustomProperty(std::int32_t value) : value(value), type(WordCustomPropertyType::Integer) {}
  explicit WordCustomProperty(std::int64_t value) : value(value), type(WordCustomPropertyType::Integer) {}
  explicit WordCustomProperty(std::vector<std::uint8_t> value)
      : value(std::move(value)), type(WordCustomPropertyType::Binary) {}

  // Reads the value child of an op:property; malformed values raise
  // FormatError, OverflowError or ArgumentNullError as their kind does.
  static WordCustomProperty FromElement(pugi::xml_node property);
  // The value when it is a date and time.
  std::optional<std::chrono::sys_seconds> Date() const;
  // Base64 text as bytes (empty text: none); bad text raises FormatError.
  static std::vector<std::uint8_t> ParseBinaryProperty(std::string_view text);
};

// The custom properties part, loaded into an ordered table at load and
// written back from it when the document is prepared for saving.
class WordCustomProperties {
 public:
  using Table = std::vector<std::pair<std::string, WordCustomProperty>>;
  explicit WordCustomProperties(WordDocument& document) noexcept : document_(&document) {}
  // A repeated name, or a property without one, fails the load (InvalidOperationError).
  void LoadCustomProperties();
  const Table& Properties() const noexcept { return table_; }
  // Adds the property, or replaces the one of that name in its place.
  void Set(std::string_view name, WordCustomProperty property);

  // Writes every property of the table into the part (made when missing;
  // ArgumentError "Document is read only!" for a read-only package), each
  // replacing the part's property of its name; nothing with an empty table.
  void CreateCustomProperty();
  // The part's op:Properties root; a missing part is added with an empty root.
  pugi::xml_node CreateCustomProperties();
  // A new op:property (held by the document's scratch tree) with the value
  // written as the type asks, or as the value's kind asks for any other
  // type; a value that does not fit raises InvalidDataError.
  pugi::xml_node Add(std::string_view name, WordCustomPropertyType type, const WordCustomProperty::Value& value);
  // Puts a copy of the property in the part in place of the first of its
  // name and numbers the pids from 2; returns the copy (none without a root).
  pugi::xml_node Add(std::string_view name, pugi::xml_node property);
  // Bytes as they are; any other value's text read as Base64.
  static std::vector<std::uint8_t> GetBinaryValue(const WordCustomProperty::Value& value);

 private:
  pugi::xml_node Root() const;
  WordDocument* document_;
  Table table_;
};

}  // namespace marlune::word
