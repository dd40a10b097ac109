#pragma once

#include <cstdint>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace marlune::word::WordMath {

// The nesting limit and output bound the conversion road uses.
inline constexpr int kProjectionDepthLimit = 256;
inline constexpr std::int64_t kUnboundedCharacters = std::numeric_limits<std::int64_t>::max();

// A text buffer that refuses to grow past maxCharacters UTF-16 code units
// (WordMathMlOutputLimitExceededException), so no partial text escapes.
class BoundedStringBuilder {
 public:
  explicit BoundedStringBuilder(std::int64_t maxCharacters);
  void Append(std::u16string_view text);
  void Insert(std::size_t index, std::u16string_view text);
  void EnsureCapacity(std::int64_t additional) const;
  std::size_t Length() const noexcept { return text_.size(); }
  const std::u16string& ToString() const noexcept { return text_; }

 private:
  std::u16string text_;
  std::int64_t maxCharacters_;
};

// Rejects a tree nested deeper than maxDepth (the element itself is depth 1),
// walking it without recursion, before any text is produced.
void EnsureMaximumProjectionDepth(pugi::xml_node element, int maxDepth);
// The linear text of an Office Math tree within maxCharacters.
std::u16string GetTextValidated(pugi::xml_node element, std::int64_t maxCharacters);
// The projection itself. It recurses once per element level, so callers pass
// trees that EnsureMaximumProjectionDepth accepted with kProjectionDepthLimit.
void AppendText(BoundedStringBuilder& builder, pugi::xml_node element);

// Editing (off the conversion road): the element's content becomes one math
// run of the text (CR LF and CR read as LF); a math paragraph gets one
// m:oMath holding that run.
void SetText(pugi::xml_node element, std::u16string_view text);

}  // namespace marlune::word::WordMath
