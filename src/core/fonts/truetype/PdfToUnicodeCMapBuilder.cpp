/*
 * Writes ToUnicode CMaps as text: each map's codes first become bfchar lines, which then go
 * between a shared head and tail. The WinAnsi map uses one-byte codes and the composite map
 * two-byte codes, and the codespace range handed to AppendHead has to match that width. With no
 * mappings the composite map still gets its head and tail.
 */
#include "core/fonts/truetype/PdfToUnicodeCMapBuilder.h"

#include <string_view>

#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/PdfWinAnsiEncoding.h"

namespace marlune::core::fonts {

namespace {

constexpr std::size_t kBlockSize = 100;
constexpr char kHex[] = "0123456789ABCDEF";

// Writes exactly the given number of digits from the highest down, zero-padded and without any
// bits above them: 0x41 with 4 digits gives 0041.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 0xF]);
}

void AppendHead(std::string& out, std::string_view cmapName, std::string_view codespace) {
  out += "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
  out += "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n";
  out.append("/CMapName /").append(cmapName).append(" def\n");
  out += "/CMapType 2 def\n1 begincodespacerange\n";
  out.append(codespace).append("\nendcodespacerange\n");
}

void AppendTail(std::string& out) {
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

void AppendBlocks(std::string& out, const std::vector<std::string>& lines) {
  for (std::size_t start = 0; start < lines.size(); start += kBlockSize) {
    // A bfchar block may hold at most 100 entries, so 250 lines become blocks of 100, 100 and 50.
    const std::size_t count = std::min(kBlockSize, lines.size() - start);
    out.append(std::to_string(count)).append(" beginbfchar\n");
    for (std::size_t i = start; i < start + count; ++i) out.append(lines[i]).push_back('\n');
    out += "endbfchar\n";
  }
}

}  // namespace

std::string PdfToUnicodeCMapBuilder::BuildWinAnsiToUnicodeCMap() {
  std::vector<std::string> lines;
  for (unsigned code = 0x20; code <= 0xFF; ++code) {
    // Delete and the five codes that Windows-1252 leaves unassigned get no entry.
    if (code == 0x7F || code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D)
      continue;
    const char16_t u = text::PdfWinAnsiEncoding::Decode(static_cast<unsigned char>(code));
    if (u < 0x20) continue;
    std::string line = "<";
    AppendHex(line, code, 2);
    line += "> <";
    AppendHex(line, u, 4);
    line += ">";
    lines.push_back(std::move(line));
  }
  std::string out;
  AppendHead(out, "Vantrelox-WinAnsi-UCS", "<00> <FF>");
  AppendBlocks(out, lines);
  AppendTail(out);
  return out;
}

std::string PdfToUnicodeCMapBuilder::BuildToUnicodeCMap(const PdfTrueTypeFontProgram& font) {
  return BuildCompositeToUnicodeCMap(font.GetCharacterCodeToUnicodeMappings());
}

std::string PdfToUnicodeCMapBuilder::BuildCompositeToUnicodeCMap(
    const std::vector<std::pair<std::u16string, std::int32_t>>& mappings) {
  std::vector<std::string> lines;
  lines.reserve(mappings.size());
  for (const auto& [text, code] : mappings) {
    std::string line = "<";
    AppendHex(line, static_cast<std::uint32_t>(code) & 0xFFFF, 4);
    line += "> <";
    // One code may stand for several units: the text fi is written as 00660069, and a character
    // beyond U+FFFF as its surrogate pair.
    for (char16_t unit : text) AppendHex(line, unit, 4);
    line += ">";
    lines.push_back(std::move(line));
  }
  std::string out;
  AppendHead(out, "Vantrelox-Identity-Glyph-UCS", "<0000> <FFFF>");
  AppendBlocks(out, lines);
  AppendTail(out);
  return out;
}

}  // namespace marlune::core::fonts
