#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>

namespace marlune::core::fonts {

// The SHA-256 digest of a whole font file, held as four 64-bit words (the
// digest bytes in groups of eight, little-endian).
class SubsetFontFingerprint {
 public:
  SubsetFontFingerprint() = default;
  static SubsetFontFingerprint Of(std::string_view fontData);

  std::array<std::uint8_t, 32> ToHashBytes() const noexcept;
  std::int32_t Hash() const noexcept;
  friend bool operator==(const SubsetFontFingerprint&, const SubsetFontFingerprint&) = default;

 private:
  std::array<std::uint64_t, 4> words_{};
};

// A fingerprint computed once, on first request, for the bytes it was given.
class LazySubsetFontFingerprint {
 public:
  const SubsetFontFingerprint& Get(std::string_view fontData) {
    std::call_once(once_, [&] { value_ = SubsetFontFingerprint::Of(fontData); });
    return value_;
  }

 private:
  std::once_flag once_;
  SubsetFontFingerprint value_;
};

}  // namespace marlune::core::fonts
