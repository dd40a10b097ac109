#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

// One registration of a standard face: the font file written in its place,
// the name it is written under and the styles the writer must synthesise.
// Immutable; the bytes are shared with the family they came from.
class PdfEmbeddedFont {
 public:
  using Bytes = std::shared_ptr<const std::string>;

  // A face above 11 raises ArgumentOutOfRangeError on "font", missing data
  // ArgumentNullError on "data", empty data ArgumentError on "data", and data
  // above the font input limit its InvalidDataError. A blank name is none.
  PdfEmbeddedFont(PdfStandardFont font, Bytes data, std::optional<std::string> fontName = {},
                  bool syntheticItalic = false, bool syntheticBold = false);

  PdfStandardFont Font() const noexcept { return font_; }
  const Bytes& Data() const noexcept { return data_; }
  const std::optional<std::string>& FontName() const noexcept { return fontName_; }
  bool SyntheticItalic() const noexcept { return syntheticItalic_; }
  bool SyntheticBold() const noexcept { return syntheticBold_; }

  // Same face, equal bytes, name and flags.
  bool SameRegistration(const PdfEmbeddedFont& other) const;

 private:
  PdfStandardFont font_;
  Bytes data_;
  std::optional<std::string> fontName_;
  bool syntheticItalic_;
  bool syntheticBold_;
};

using PdfEmbeddedFontPtr = std::shared_ptr<const PdfEmbeddedFont>;

}  // namespace marlune::pdf
