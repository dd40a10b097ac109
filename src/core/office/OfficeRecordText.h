#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marlune::core {

// The text form of a value record: its name and, in braces, each member as
// "Name = value" in order, "PositionedTextBox { Width = 12.5, Ascent = 9 }"
// ("Name { }" without members). Numbers print in their shortest form that
// reads back to the same value, whatever the host's locale ("NaN",
// "Infinity" and "-Infinity" for the special values); flags as "True" or
// "False".
class OfficeRecordText {
 public:
  explicit OfficeRecordText(std::string_view recordName);

  OfficeRecordText& Number(std::string_view member, double value);
  OfficeRecordText& Integer(std::string_view member, std::int64_t value);
  OfficeRecordText& Flag(std::string_view member, bool value);
  OfficeRecordText& Text(std::string_view member, std::string_view value);
  // A list member: the forms of its items in brackets, "[a, b]".
  template <typename Items, typename Form>
  OfficeRecordText& List(std::string_view member, const Items& items, Form form) {
    std::string list = "[";
    for (const auto& item : items) {
      if (list.size() > 1) list += ", ";
      list += form(item);
    }
    return Text(member, list + "]");
  }

  std::string Finish() const;

  // A number as Number prints it.
  static std::string FormatNumber(double value);

 private:
  OfficeRecordText& Member(std::string_view member);

  std::string text_;
  bool empty_ = true;
};

}  // namespace marlune::core
