#pragma once

#include <cstdint>
#include <optional>

#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordSection;

// The page numbering of a section: its first w:pgNumType.
class WordPageNumberSettings {
 public:
  explicit WordPageNumberSettings(const WordSection& section) noexcept : section_(&section) {}
  // w:fmt; none when absent or outside the number formats.
  std::optional<WordNumberFormat> Format() const;
  // w:start; none when absent.
  std::optional<std::int32_t> Start() const;

 private:
  const WordSection* section_;
};

}  // namespace marlune::word
