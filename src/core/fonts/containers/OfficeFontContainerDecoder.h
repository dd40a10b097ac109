#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

namespace marlune::core::fonts {

// The container the bytes of a registered face came in.
enum class OfficeFontContainerFormat : std::int32_t { Sfnt = 0, Woff = 1, Woff2 = 2, Collection = 3 };

// The container of font bytes by their first four bytes: "wOFF", "wOF2",
// "ttcf", else a plain OpenType or TrueType font (which the program loaders
// may still refuse).
OfficeFontContainerFormat DetectFontContainerFormat(std::string_view data) noexcept;

// Font bytes as the program loaders take them: a WOFF font unpacked into a
// plain OpenType font, any other bytes as they are.
struct DecodedFontData {
  FontBytes Data;
  OfficeFontContainerFormat Format = OfficeFontContainerFormat::Sfnt;
  // The bytes were unpacked, so Data is not the caller's buffer.
  bool WasDecoded() const noexcept { return Format == OfficeFontContainerFormat::Woff; }
};

// Unpacks a WOFF font into at most maximumDecodedBytes; plain fonts and
// collections pass unchanged. False, with the reason in failure, for damaged
// WOFF data, for a decoded font above the limit and for WOFF2, whose Brotli
// compression this system does not read.
bool TryDecodeFontContainer(const FontBytes& data, std::int64_t maximumDecodedBytes, DecodedFontData& decoded,
                            std::string& failure);

}  // namespace marlune::core::fonts
