/*
 * Derives the text key, the resource name and the hash of a font face from its family key and two
 * style flags. The resource name is built from the text key, so faces that compare equal get the
 * same name.
 */
#include "core/fonts/faces/PdfNamedFontFace.h"

#include <array>
#include <functional>

#include "core/text/RecordText.h"
#include "core/text/Utf.h"

namespace marlune::core::fonts {

namespace {

constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

PdfNamedFontFace::PdfNamedFontFace(std::string familyKey, std::string familyName, bool bold, bool italic)
    : familyKey_(std::move(familyKey)), familyName_(std::move(familyName)), bold_(bold), italic_(italic) {}

std::string PdfNamedFontFace::FaceKey() const {
  return familyKey_ + "|" + (bold_ ? "1" : "0") + (italic_ ? "1" : "0");
}

std::string PdfNamedFontFace::BuildResourceName() const {
  std::uint64_t hash = kFnvOffsetBasis;
  // Each 16-bit unit goes in with a single XOR and multiply, and the product wraps modulo 2^64.
  for (char16_t unit : text::Utf8ToUtf16(FaceKey())) hash = (hash ^ unit) * kFnvPrime;
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "FN";
  for (int shift = 60; shift >= 0; shift -= 4) name.push_back(kHex[(hash >> shift) & 0xF]);
  name.push_back(bold_ ? 'B' : 'R');
  name.push_back(italic_ ? 'I' : 'N');
  return name;
}

std::string PdfNamedFontFace::ResourceName() const {
  struct Slot {
    std::string familyKey;
    std::string name;
  };
  thread_local std::array<Slot, 4> slots;
  // Bold italic is slot 3 and regular slot 0, so within a slot only the family key has to match.
  Slot& slot = slots[(bold_ ? 2 : 0) + (italic_ ? 1 : 0)];
  if (slot.name.empty() || slot.familyKey != familyKey_) {
    slot.familyKey = familyKey_;
    slot.name = BuildResourceName();
  }
  return slot.name;
}

std::string PdfNamedFontFace::ToString() const {
  return core::text::RecordText("PdfNamedFontFace").Finish();
}

std::size_t PdfNamedFontFace::Hash() const noexcept {
  // Multiplying by four frees the low two bits for the style flags.
  return std::hash<std::string>{}(familyKey_)*4 + (bold_ ? 2 : 0) + (italic_ ? 1 : 0);
}

}  // namespace marlune::core::fonts
