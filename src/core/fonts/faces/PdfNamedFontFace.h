#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace marlune::core::fonts {

// A face of a registered named font family: the family's normalised key and
// the two style flags identify it; the registered name is for messages only.
class PdfNamedFontFace {
 public:
  PdfNamedFontFace(std::string familyKey, std::string familyName, bool bold, bool italic);

  const std::string& FamilyKey() const noexcept { return familyKey_; }
  const std::string& FamilyName() const noexcept { return familyName_; }
  bool Bold() const noexcept { return bold_; }
  bool Italic() const noexcept { return italic_; }

  // FamilyKey + "|" + bold digit + italic digit, e.g. "ARIAL|10".
  std::string FaceKey() const;
  // "FN" + the FNV-1a hash of the face key over UTF-16 units, in 16 hex
  // digits, + "B"/"R" + "I"/"N". Cached per thread in four slots by style.
  std::string ResourceName() const;
  std::string BuildResourceName() const;
  // "PdfNamedFontFace { }": the value names no member in its text form.
  std::string ToString() const;

  friend bool operator==(const PdfNamedFontFace& a, const PdfNamedFontFace& b) noexcept {
    return a.familyKey_ == b.familyKey_ && a.bold_ == b.bold_ && a.italic_ == b.italic_;
  }
  std::size_t Hash() const noexcept;

 private:
  std::string familyKey_;
  std::string familyName_;
  bool bold_;
  bool italic_;
};

}  // namespace marlune::core::fonts

template <>
struct std::hash<marlune::core::fonts::PdfNamedFontFace> {
  std::size_t operator()(const marlune::core::fonts::PdfNamedFontFace& face) const noexcept {
    return face.Hash();
  }
};
