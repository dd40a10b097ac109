#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marlune::core {

// The text form of a value record for diagnostics: its type name, then its
// members in order as "Name { Member = value, Other = value }" (a record
// without members reads "Name { }"). Numbers take their shortest exact form
// with "." as the decimal point whatever the host's locale (NaN and
// infinities as "NaN", "Infinity" and "-Infinity"); flags read "True" or
// "False"; an absent value leaves its text empty.
class OfficeRecordText {
 public:
  explicit OfficeRecordText(std::string_view typeName);

  OfficeRecordText& Text(std::string_view member, std::string_view value);
  OfficeRecordText& Text(std::string_view member, std::u16string_view value);
  OfficeRecordText& Number(std::string_view member, double value);
  OfficeRecordText& Number(std::string_view member, std::optional<double> value);
  OfficeRecordText& Integer(std::string_view member, std::int64_t value);
  OfficeRecordText& Flag(std::string_view member, bool value);

  std::string Finish() const;

 private:
  OfficeRecordText& Member(std::string_view member);

  std::string text_;
  bool first_ = true;
};

// A double in that shortest form.
std::string RecordNumberText(double value);

}  // namespace marlune::core
