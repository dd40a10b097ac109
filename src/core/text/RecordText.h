#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace marlune::core::text {

// The text form of a value record: "Name { Member = value, Other = value }",
// or "Name { }" without members. Numbers take their shortest round-trip form
// with "." whatever the host's locale, in exponent form from 1E+15 up and
// below 0.0001 (1E-05), NaN as "NaN" and the infinities as "Infinity" and
// "-Infinity"; flags read "True" or "False"; an absent member writes nothing
// after its "=".
class RecordText {
 public:
  explicit RecordText(std::string_view name);

  template <typename T>
  RecordText& Add(std::string_view member, const T& value) {
    BeginMember(member);
    AppendValue(value);
    return *this;
  }

  // A list member: the forms of its items in brackets, "[a, b]".
  template <typename Items, typename Form>
  RecordText& List(std::string_view member, const Items& items, Form form) {
    std::string list = "[";
    bool first = true;
    for (const auto& item : items) {
      if (!first) list += ", ";
      first = false;
      list += form(item);
    }
    list += "]";
    return Add(member, list);
  }

  std::string Finish();

  // A number as the text forms write it.
  static std::string NumberText(double value);

 private:
  static void AppendNumber(std::string& text, double value);
  void BeginMember(std::string_view member);
  void AppendValue(bool value);
  void AppendValue(double value) { AppendNumber(text_, value); }
  void AppendValue(std::string_view value);
  void AppendValue(const std::string& value) { AppendValue(std::string_view(value)); }
  void AppendValue(const char* value) { AppendValue(std::string_view(value)); }
  void AppendValue(std::u16string_view value);
  void AppendValue(const std::u16string& value) { AppendValue(std::u16string_view(value)); }
  template <std::integral T>
  requires(!std::same_as<T, bool>) void AppendValue(T value) {
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  template <typename T>
  void AppendValue(const std::optional<T>& value) {
    if (value) AppendValue(*value);
  }

  std::string text_;
  bool hasMembers_ = false;
};

}  // namespace marlune::core::text
