#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marlune::core::text {

// The text form of a value record: "Name { First = value, Second = value }"
// ("Name { }" without members), numbers in their shortest round-trip form
// whatever the host's locale, flags as True or False.
class RecordText {
 public:
  explicit RecordText(std::string_view name);

  RecordText& Number(std::string_view member, double value);
  RecordText& Integer(std::string_view member, std::int64_t value);
  RecordText& Flag(std::string_view member, bool value);
  RecordText& Text(std::string_view member, std::string_view value);

  std::string Finish();

  // A number as the text forms write it.
  static std::string NumberText(double value);

 private:
  std::string& Next(std::string_view member);

  std::string text_;
  bool first_ = true;
};

}  // namespace marlune::core::text
