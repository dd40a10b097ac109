/*
 * Recognises SVG data and works out its size in CSS pixels. HasSvgXmlPrefix decodes just the
 * leading characters through CharacterReader, while TryReadSvg combines that result with the file
 * name and the strict flag, parses the document and checks its root element. Lengths and the view
 * box are then parsed separately, and a missing side is derived from the other one and the aspect
 * ratio. A side that stays unknown is reported as 0, and the document is still accepted.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/images/OfficeImageReader.h"
#include "core/images/headers/PixelDimension.h"
#include "core/text/AsciiCase.h"

// SVG documents: a prefix test over the first characters in any of the XML
// encodings, then the root element's size read from its width, height and
// view box in CSS pixels.

namespace marlune::core::images::OfficeImageReader {
namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";

enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The characters of the data one at a time; a malformed sequence ends the
// text with an error.
class CharacterReader {
 public:
  // The encoding must be settled before the first Next, since it also sets where reading starts,
  // after any byte order mark.
  explicit CharacterReader(ByteSpan bytes) : bytes_(bytes) { ChooseEncoding(); }

  // False at the end of the data or at a decoding error.
  bool Next(char32_t& character) {
    // Can't wrap around: position_ moves only over bytes that were checked to exist.
    const std::size_t left = bytes_.size() - position_;
    switch (encoding_) {
      case TextEncoding::Utf32Le:
      case TextEncoding::Utf32Be: {
        if (left < 4) return false;
        const std::uint8_t* b = bytes_.data() + position_;
        // The top byte is widened to an unsigned type before the shift, as shifting it by 24 as an
        // int could reach the sign bit.
        character = encoding_ == TextEncoding::Utf32Le
                        ? b[0] | b[1] << 8 | b[2] << 16 | static_cast<char32_t>(b[3]) << 24
                        : b[3] | b[2] << 8 | b[1] << 16 | static_cast<char32_t>(b[0]) << 24;
        position_ += 4;
        // Surrogate values aren't characters of their own, so they end the text like values beyond
        // Unicode's range.
        return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
      }
      case TextEncoding::Utf16Le:
      case TextEncoding::Utf16Be: {
        char16_t unit = 0;
        if (!NextUnit(unit)) return false;
        // A low surrogate can't come first.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit < 0xD800 || unit > 0xDBFF) {
          character = unit;
          return true;
        }
        char16_t low = 0;
        if (!NextUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        character = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
        return true;
      }
      default:
        return NextUtf8(character);
    }
  }

 private:
  // Byte order marks and the zero bytes around a leading '<' tell the encoding. The four-byte
  // patterns must be tried first, because the UTF-32 mark FF FE 00 00 begins with the UTF-16 mark
  // FF FE.
  void ChooseEncoding() {
    const ByteSpan b = bytes_;
    const auto starts = [&](std::initializer_list<int> prefix) {
      if (b.size() < prefix.size()) return false;
      std::size_t i = 0;
      for (const int value : prefix) {
        if (b[i++] != value) return false;
      }
      return true;
    };
    if (b.size() >= 4) {
      if (starts({0x00, 0x00, 0xFE, 0xFF})) return Use(TextEncoding::Utf32Be, 4);
      if (starts({0xFF, 0xFE, 0x00, 0x00})) return Use(TextEncoding::Utf32Le, 4);
      // Without a mark, the place of 3C among the zeros gives both the width and the byte order.
      // The mark length is 0, so that '<' is still read as a character.
      if (starts({0x00, 0x00, 0x00, 0x3C})) return Use(TextEncoding::Utf32Be, 0);
      if (starts({0x3C, 0x00, 0x00, 0x00})) return Use(TextEncoding::Utf32Le, 0);
      // The third byte must not be zero, which separates this from the UTF-32 pattern above.
      if (b[0] == 0x3C && b[1] == 0x00 && b[2] != 0x00 && b[3] == 0x00) return Use(TextEncoding::Utf16Le, 0);
      if (b[0] == 0x00 && b[1] == 0x3C && b[2] == 0x00 && b[3] != 0x00) return Use(TextEncoding::Utf16Be, 0);
    }
    if (starts({0xEF, 0xBB, 0xBF})) return Use(TextEncoding::Utf8, 3);
    if (starts({0xFF, 0xFE})) return Use(TextEncoding::Utf16Le, 2);
    if (starts({0xFE, 0xFF})) return Use(TextEncoding::Utf16Be, 2);
    Use(TextEncoding::Utf8, 0);
  }

  void Use(TextEncoding encoding, std::size_t mark) {
    encoding_ = encoding;
    position_ = mark;
  }

  bool NextUnit(char16_t& unit) {
    if (bytes_.size() - position_ < 2) return false;
    const std::uint8_t* b = bytes_.data() + position_;
    unit = static_cast<char16_t>(encoding_ == TextEncoding::Utf16Le ? b[0] | b[1] << 8 : b[1] | b[0] << 8);
    position_ += 2;
    return true;
  }

  bool NextUtf8(char32_t& character) {
    if (position_ >= bytes_.size()) return false;
    const std::uint8_t lead = bytes_[position_++];
    int extra = 0;
    if (lead < 0x80) {
      character = lead;
      return true;
    }
    // C0 and C1 are left out, since they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      character = lead & 0x07;
    } else {
      return false;
    }
    for (int i = 0; i < extra; ++i) {
      if (position_ >= bytes_.size() || (bytes_[position_] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC builds 0x2, 0x82, then 0x20AC.
      character = character << 6 | (bytes_[position_++] & 0x3F);
    }
    // The smallest character that needs this many extra bytes. E0 80 80 decodes to 0, below 0x800,
    // and is refused as overlong.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    return character >= smallest[extra] && character <= 0x10FFFF &&
           (character < 0xD800 || character > 0xDFFF);
  }

  ByteSpan bytes_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::size_t position_ = 0;
};

bool IsXmlSpace(char32_t c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char32_t AsciiUpper(char32_t c) noexcept {
  return c >= 'a' && c <= 'z' ? c - 32 : c;
}

// Reads until the closing sequence has been read; false at the end.
bool SkipPast(CharacterReader& reader, std::u32string_view closing) {
  std::size_t matched = 0;
  char32_t c = 0;
  while (reader.Next(c)) {
    if (c == closing[matched]) {
      if (++matched == closing.size()) return true;
    } else {
      matched = c == closing[0] ? 1 : 0;
    }
  }
  return false;
}

// The expected text has to be in capitals, because only the characters read are converted.
bool NextAre(CharacterReader& reader, std::u32string_view expected) {
  char32_t c = 0;
  for (const char32_t e : expected) {
    if (!reader.Next(c) || AsciiUpper(c) != e) return false;
  }
  return true;
}

// A CSS or invariant number: the whole text, an optional sign, no hex, no
// infinity and no NaN.
std::optional<double> ParseNumber(std::string_view text) {
  // std::from_chars doesn't accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  // Requiring a digit or a point first keeps out "inf" and "nan", which std::from_chars would
  // accept.
  if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.'))
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "12x" fails, and so does a value out of range such
  // as 1e999.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsViewBoxSeparator(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == ',';
}

std::string_view Trim(std::string_view text) noexcept {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Drops a namespace prefix: "svg:svg" becomes "svg".
std::string_view LocalName(std::string_view name) noexcept {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Looks for the declaration of the element's own prefix, or the default one, on the element and
// then its ancestors; the nearest wins. The view points into the document's memory and must not
// outlive it. It is empty when nothing is declared.
std::string_view NamespaceOf(const pugi::xml_node& element) {
  const std::string_view name = element.name();
  const std::size_t colon = name.find(':');
  const std::string attribute =
      colon == std::string_view::npos ? std::string("xmlns") : "xmlns:" + std::string(name.substr(0, colon));
  for (pugi::xml_node node = element; node; node = node.parent()) {
    if (const pugi::xml_attribute declared = node.attribute(attribute.c_str())) return declared.value();
  }
  return {};
}

// An absent attribute and one that can't be used, such as "100%", look the same to the caller,
// which then tries to derive the side.
std::optional<double> Length(const pugi::xml_node& root, const char* name) {
  const pugi::xml_attribute attribute = root.attribute(name);
  double pixels = 0;
  if (!attribute || !TryParseSvgLength(attribute.value(), pixels)) return std::nullopt;
  return pixels;
}

}  // namespace

// True when a document type declaration or a tag beginning with "svg" in any case is the first
// thing after spaces, processing instructions and comments. documentType tells the two apart, and
// the name in the declaration isn't examined.
bool HasSvgXmlPrefix(ByteSpan bytes, bool& documentType) {
  documentType = false;
  CharacterReader reader(bytes);
  char32_t c = 0;
  for (;;) {
    // A byte order mark is skipped like a space.
    do {
      if (!reader.Next(c)) return false;
    } while (IsXmlSpace(c) || c == 0xFEFF);
    if (c != '<' || !reader.Next(c)) return false;
    if (c == '?') {
      // Covers the XML declaration too; the loop then looks for the next markup.
      if (!SkipPast(reader, U"?>")) return false;
      continue;
    }
    if (c == '!') {
      if (!reader.Next(c)) return false;
      if (c == '-') {
        if (!reader.Next(c) || c != '-' || !SkipPast(reader, U"-->")) return false;
        continue;
      }
      if (AsciiUpper(c) != 'D' || !NextAre(reader, U"OCTYPE")) return false;
      documentType = true;
      return true;
    }
    return AsciiUpper(c) == 'S' && NextAre(reader, U"VG");
  }
}

bool TryParseSvgLength(std::string_view text, double& pixels) {
  pixels = 0;
  std::string lower(Trim(text));
  if (lower.empty()) return false;
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  std::size_t split = lower.size();
  // Scans from the back, so the exponent in "1e3px" stays with the number: the scan stops at the
  // 3.
  while (split > 0 && ((lower[split - 1] >= 'a' && lower[split - 1] <= 'z') || lower[split - 1] == '%'))
    --split;
  const std::string_view unit = std::string_view(lower).substr(split);
  static constexpr std::array<std::pair<std::string_view, double>, 8> kUnits = {{
      {"", 1},
      {"px", 1},
      {"pt", 1.3333333333333333},
      {"pc", 16},
      {"in", 96},
      {"cm", 37.79527559055118},
      {"mm", 3.7795275590551185},
      {"q", 0.9448818897637796},
  }};
  const auto factor =
      std::find_if(kUnits.begin(), kUnits.end(), [&](const auto& u) { return u.first == unit; });
  // Relative units such as "em" and "%" aren't in the table and are refused, as they have no fixed
  // size in pixels.
  if (factor == kUnits.end()) return false;
  const std::optional<double> number = ParseNumber(std::string_view(lower).substr(0, split));
  if (!number || *number <= 0) return false;
  // "1.5in" gives 1.5 * 96 = 144.
  const double result = *number * factor->second;
  // The product can still overflow to infinity or shrink to 0 although the number itself passed.
  if (!std::isfinite(result) || result <= 0) return false;
  pixels = result;
  return true;
}

// Expects exactly four numbers. The first two, the origin, must parse but aren't returned; "0 0
// 200 100" gives 200 and 100.
bool TryParseSvgViewBox(std::string_view text, double& width, double& height) {
  width = height = 0;
  std::array<double, 4> values{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsViewBoxSeparator(text[end])) ++end;
    // Neighbouring separators enclose an empty piece, which is skipped, so "0, 0" holds two
    // numbers.
    if (end > start) {
      if (count == values.size()) return false;
      const std::optional<double> value = ParseNumber(text.substr(start, end - start));
      if (!value) return false;
      values[count++] = *value;
    }
    // At the last piece this moves start beyond the text's size, which ends the loop.
    start = end + 1;
  }
  if (count != values.size() || values[2] <= 0 || values[3] <= 0) return false;
  width = values[2];
  height = values[3];
  return true;
}

bool TryReadSvg(ByteSpan bytes, std::string_view fileName, bool strict, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  if (bytes.empty()) return false;
  bool documentType = false;
  const bool prefix = HasSvgXmlPrefix(bytes, documentType);
  // Outside strict mode, either the prefix or the file's extension is enough to go on to the
  // parser.
  if (!strict && !prefix && FromExtension(fileName) != OfficeImageFormat::Svg) return false;
  pugi::xml_document document;
  // Document type declarations are skipped and no entity of one is
  // expanded; nothing outside the bytes is read.
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  // A document the prefix vouches for is judged by its root element alone.
  if (!parsed && (strict || documentType || !prefix)) return false;
  // Skips declarations and comments before the root. After a tolerated parse error this searches
  // what the parser had built by then.
  const pugi::xml_node root =
      document.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
  if (!root) return false;
  const std::string_view local = LocalName(root.name());
  // Strict mode wants the exact name in the SVG namespace; otherwise any prefix, namespace and
  // letter case will do.
  if (strict ? local != "svg" || NamespaceOf(root) != kSvgNamespace
             : !text::EqualsIgnoringAsciiCase(local, "svg"))
    return false;

  std::optional<double> width = Length(root, "width");
  std::optional<double> height = Length(root, "height");
  double boxWidth = 0;
  double boxHeight = 0;
  const pugi::xml_attribute viewBox = root.attribute("viewBox");
  // A view box that fails to parse counts as absent. A parsed one has positive sides, so the ratio
  // below never divides by zero.
  const bool hasViewBox = viewBox && TryParseSvgViewBox(viewBox.value(), boxWidth, boxHeight);
  std::optional<double> ratio;
  if (hasViewBox) {
    // The view box takes precedence for the ratio, even when width and height are both given and
    // disagree with it.
    ratio = boxWidth / boxHeight;
  } else if (width && height) {
    ratio = *width / *height;
  }
  if (width && !height && ratio) {
    // A width of 300 with a 200 by 100 box has ratio 2 and gives a height of 150.
    height = *width / *ratio;
  } else if (height && !width && ratio) {
    // The reverse: a height of 50 at ratio 2 gives a width of 100.
    width = *height * *ratio;
  } else if (!width && !height && hasViewBox) {
    width = boxWidth;
    height = boxHeight;
  }
  const auto pixels = [](const std::optional<double>& length) {
    // A length too large for 32 bits becomes 0, the same as an unknown one.
    return length ? PixelDimension(*length).value_or(0) : 0;
  };
  info = OfficeImageInfo(OfficeImageFormat::Svg, pixels(width), pixels(height), 96, 96, ratio);
  info.SetHasViewBox(hasViewBox);
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
