#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::images {

// A picture's bytes as they travel through the system: one immutable buffer
// shared by everyone who holds the picture, so that "the same array" is a
// pointer compare and nothing copies a picture to pass it on.
using ImageBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
using ByteSpan = std::span<const std::uint8_t>;

inline ImageBytes MakeImageBytes(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}
inline ImageBytes MakeImageBytes(std::string_view bytes) {
  return MakeImageBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}
inline ByteSpan Span(const ImageBytes& bytes) noexcept {
  return bytes ? ByteSpan(*bytes) : ByteSpan();
}
inline std::string_view AsChars(ByteSpan bytes) noexcept {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline ByteSpan AsBytes(std::string_view text) noexcept {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
// Whether the bytes at offset equal the ASCII text.
inline bool HasAscii(ByteSpan bytes, std::size_t offset, std::string_view text) noexcept {
  return offset <= bytes.size() && bytes.size() - offset >= text.size() &&
         AsChars(bytes.subspan(offset, text.size())) == text;
}

}  // namespace marlune::core::images
