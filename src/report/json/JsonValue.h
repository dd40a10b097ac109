#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlune::report {

enum class JsonKind { Object, Array, String, Number, True, False, Null };

// One value of parsed JSON field data. Numbers keep the text they were
// written with, object members keep document order and repeated names, and
// every value knows its source text as written (comments and blanks inside
// it included). Raw() points into the source text that JsonReader keeps
// together with the root value, so a value lives only as long as its root.
class JsonValue {
 public:
  struct Member;

  JsonValue() = default;

  JsonKind Kind() const noexcept { return kind_; }
  bool IsObject() const noexcept { return kind_ == JsonKind::Object; }
  bool IsArray() const noexcept { return kind_ == JsonKind::Array; }
  bool IsString() const noexcept { return kind_ == JsonKind::String; }

  // A string's unescaped text, a number's text as written; empty otherwise.
  std::string_view Text() const noexcept {
    if (kind_ == JsonKind::String) return text_;
    if (kind_ == JsonKind::Number) return raw_;
    return {};
  }
  // The value's source text exactly as written.
  std::string_view Raw() const noexcept { return raw_; }

  // Array elements in order; empty for any other kind.
  const std::vector<JsonValue>& Elements() const noexcept { return elements_; }
  // Object members in document order, repeated names kept; empty for any other kind.
  const std::vector<Member>& Members() const noexcept { return members_; }

 private:
  friend class JsonTreeBuilder;

  JsonKind kind_ = JsonKind::Null;
  std::string_view raw_;
  std::string text_;
  std::vector<JsonValue> elements_;
  std::vector<Member> members_;
};

struct JsonValue::Member {
  std::string name;  // unescaped
  JsonValue value;
};

}  // namespace marlune::report
