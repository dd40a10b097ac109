#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/crypto/Sha256.h"

namespace marlune::pdf {

// Graphics states, shadings, functions, images, forms and patterns that
// repeat are stored once: identity is the SHA-256 of the dictionary text, one
// space and the stream content. The map is keyed by the 32 raw digest bytes.
class PdfVisualResourceCache {
 public:
  static bool IsVisualDictionary(std::string_view text) noexcept;
  static bool IsShareableStream(std::string_view dictionary) noexcept;
  static bool IsAnonymousContentStream(std::string_view dictionary) noexcept;
  static bool ShouldCompressStream(std::string_view dictionary) noexcept;

  std::string Hash(std::string_view dictionary, std::string_view content = {});
  // The same identity through a digest of the caller's (one per thread).
  static std::string Hash(core::crypto::Sha256& digest, std::string_view dictionary,
                          std::string_view content);
  std::optional<std::int32_t> Find(const std::string& hash) const;
  void Record(std::string hash, std::int32_t objectNumber);
  void Clear() noexcept { entries_.clear(); }

 private:
  core::crypto::Sha256 digest_;
  std::unordered_map<std::string, std::int32_t> entries_;
};

}  // namespace marlune::pdf
