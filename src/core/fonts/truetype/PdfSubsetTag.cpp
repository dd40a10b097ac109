/*
 * Hashes the font name, a zero byte, the font hash and the glyph ids in the order given, then
 * turns the first six digest bytes into letters put before the name.
 */
#include "core/fonts/truetype/PdfSubsetTag.h"

#include "core/crypto/Sha256.h"
#include "core/fonts/truetype/BigEndian.h"

namespace marlune::core::fonts {

std::string PdfSubsetTag::ApplyWithFontHash(std::string_view fontName,
                                            const std::vector<std::int32_t>& glyphIds,
                                            std::span<const std::uint8_t> fontHash) {
  std::string input(fontName);
  input.push_back('\0');
  input.append(reinterpret_cast<const char*>(fontHash.data()), fontHash.size());
  for (std::int32_t id : glyphIds) AppendUInt32(input, static_cast<std::uint32_t>(id));
  const auto digest = crypto::Sha256::Hash(input);
  std::string tagged;
  // A digest byte of 200 gives 200 % 26 = 18, the letter S.
  for (std::size_t i = 0; i < 6; ++i) tagged.push_back(static_cast<char>('A' + digest[i] % 26));
  tagged.push_back('+');
  return tagged.append(fontName);
}

}  // namespace marlune::core::fonts
