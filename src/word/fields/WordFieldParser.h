#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word/fields/WordFieldType.h"

namespace marlune::word {

// One field code split into its type, arguments, switches and \* formats;
// every part it does not recognise becomes a message. Never fails on input.
class WordFieldParser {
 public:
  explicit WordFieldParser(std::string_view code);

  const std::optional<WordFieldType>& FieldType() const noexcept { return type_; }
  // In order of appearance; a quoted argument keeps its quote marks.
  const std::vector<std::string>& Arguments() const noexcept { return arguments_; }
  // General switches with their values, as written ("\o "1-3"", "\h").
  const std::vector<std::string>& Switches() const noexcept { return switches_; }
  const std::vector<WordFieldFormat>& FormatSwitches() const noexcept { return formats_; }
  const std::vector<std::string>& Messages() const noexcept { return messages_; }

 private:
  std::optional<WordFieldType> type_;
  std::vector<std::string> arguments_;
  std::vector<std::string> switches_;
  std::vector<WordFieldFormat> formats_;
  std::vector<std::string> messages_;
};

}  // namespace marlune::word
