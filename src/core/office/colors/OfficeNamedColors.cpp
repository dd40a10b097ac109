/*
 * Turns a lower-case colour name into its colour through a hash map filled from a constant table.
 * The first lookup builds the map and later ones only read it. The table holds string literals and
 * packed numbers; unpacking them into colour objects happens once, during that build. Nothing here
 * folds case or trims spaces, so a name must match its table spelling exactly.
 */
#include "core/office/colors/OfficeNamedColors.h"

#include <cstdint>
#include <unordered_map>

namespace marlune::core {

namespace {

// One table row, kept to plain constants so that the whole table can be constexpr.
struct NamedColor {
  // The key, in lower case because lookups compare exactly. It views a string literal, which lives
  // as long as the program, so the map can keep the view without copying the text.
  std::string_view name;
  // Packed as 0xRRGGBB with the top byte unused: coral is 0xFF7F50, so red 0xFF, green 0x7F and
  // blue 0x50.
  std::uint32_t rgb;
  // Kept apart from rgb because transparent and black share 0x000000 and differ only here, 0x00
  // against 0xFF.
  std::uint8_t alpha;
};

// In the order of the CSS list, Transparent first.
constexpr NamedColor kNamedColors[] = {
    {"transparent", 0x000000, 0x00},
    {"aliceblue", 0xF0F8FF, 0xFF},
    {"antiquewhite", 0xFAEBD7, 0xFF},
    {"aqua", 0x00FFFF, 0xFF},
    {"aquamarine", 0x7FFFD4, 0xFF},
    {"azure", 0xF0FFFF, 0xFF},
    {"beige", 0xF5F5DC, 0xFF},
    {"bisque", 0xFFE4C4, 0xFF},
    {"black", 0x000000, 0xFF},
    {"blanchedalmond", 0xFFEBCD, 0xFF},
    {"blue", 0x0000FF, 0xFF},
    {"blueviolet", 0x8A2BE2, 0xFF},
    {"brown", 0xA52A2A, 0xFF},
    {"burlywood", 0xDEB887, 0xFF},
    {"cadetblue", 0x5F9EA0, 0xFF},
    {"chartreuse", 0x7FFF00, 0xFF},
    {"chocolate", 0xD2691E, 0xFF},
    {"coral", 0xFF7F50, 0xFF},
    {"cornflowerblue", 0x6495ED, 0xFF},
    {"cornsilk", 0xFFF8DC, 0xFF},
    {"crimson", 0xDC143C, 0xFF},
    {"cyan", 0x00FFFF, 0xFF},
    {"darkblue", 0x00008B, 0xFF},
    {"darkcyan", 0x008B8B, 0xFF},
    {"darkgoldenrod", 0xB8860B, 0xFF},
    {"darkgray", 0xA9A9A9, 0xFF},
    {"darkgreen", 0x006400, 0xFF},
    {"darkgrey", 0xA9A9A9, 0xFF},
    {"darkkhaki", 0xBDB76B, 0xFF},
    {"darkmagenta", 0x8B008B, 0xFF},
    {"darkolivegreen", 0x556B2F, 0xFF},
    {"darkorange", 0xFF8C00, 0xFF},
    {"darkorchid", 0x9932CC, 0xFF},
    {"darkred", 0x8B0000, 0xFF},
    {"darksalmon", 0xE9967A, 0xFF},
    {"darkseagreen", 0x8FBC8F, 0xFF},
    {"darkslateblue", 0x483D8B, 0xFF},
    {"darkslategray", 0x2F4F4F, 0xFF},
    {"darkslategrey", 0x2F4F4F, 0xFF},
    {"darkturquoise", 0x00CED1, 0xFF},
    {"darkviolet", 0x9400D3, 0xFF},
    {"deeppink", 0xFF1493, 0xFF},
    {"deepskyblue", 0x00BFFF, 0xFF},
    {"dimgray", 0x696969, 0xFF},
    {"dimgrey", 0x696969, 0xFF},
    {"dodgerblue", 0x1E90FF, 0xFF},
    {"firebrick", 0xB22222, 0xFF},
    {"floralwhite", 0xFFFAF0, 0xFF},
    {"forestgreen", 0x228B22, 0xFF},
    {"fuchsia", 0xFF00FF, 0xFF},
    {"gainsboro", 0xDCDCDC, 0xFF},
    {"ghostwhite", 0xF8F8FF, 0xFF},
    {"gold", 0xFFD700, 0xFF},
    {"goldenrod", 0xDAA520, 0xFF},
    {"gray", 0x808080, 0xFF},
    {"grey", 0x808080, 0xFF},
    {"green", 0x008000, 0xFF},
    {"greenyellow", 0xADFF2F, 0xFF},
    {"honeydew", 0xF0FFF0, 0xFF},
    {"hotpink", 0xFF69B4, 0xFF},
    {"indianred", 0xCD5C5C, 0xFF},
    {"indigo", 0x4B0082, 0xFF},
    {"ivory", 0xFFFFF0, 0xFF},
    {"khaki", 0xF0E68C, 0xFF},
    {"lavender", 0xE6E6FA, 0xFF},
    {"lavenderblush", 0xFFF0F5, 0xFF},
    {"lawngreen", 0x7CFC00, 0xFF},
    {"lemonchiffon", 0xFFFACD, 0xFF},
    {"lightblue", 0xADD8E6, 0xFF},
    {"lightcoral", 0xF08080, 0xFF},
    {"lightcyan", 0xE0FFFF, 0xFF},
    {"lightgoldenrodyellow", 0xFAFAD2, 0xFF},
    {"lightgray", 0xD3D3D3, 0xFF},
    {"lightgreen", 0x90EE90, 0xFF},
    {"lightgrey", 0xD3D3D3, 0xFF},
    {"lightpink", 0xFFB6C1, 0xFF},
    {"lightsalmon", 0xFFA07A, 0xFF},
    {"lightseagreen", 0x20B2AA, 0xFF},
    {"lightskyblue", 0x87CEFA, 0xFF},
    {"lightslategray", 0x778899, 0xFF},
    {"lightslategrey", 0x778899, 0xFF},
    {"lightsteelblue", 0xB0C4DE, 0xFF},
    {"lightyellow", 0xFFFFE0, 0xFF},
    {"lime", 0x00FF00, 0xFF},
    {"limegreen", 0x32CD32, 0xFF},
    {"linen", 0xFAF0E6, 0xFF},
    {"magenta", 0xFF00FF, 0xFF},
    {"maroon", 0x800000, 0xFF},
    {"mediumaquamarine", 0x66CDAA, 0xFF},
    {"mediumblue", 0x0000CD, 0xFF},
    {"mediumorchid", 0xBA55D3, 0xFF},
    {"mediumpurple", 0x9370DB, 0xFF},
    {"mediumseagreen", 0x3CB371, 0xFF},
    {"mediumslateblue", 0x7B68EE, 0xFF},
    {"mediumspringgreen", 0x00FA9A, 0xFF},
    {"mediumturquoise", 0x48D1CC, 0xFF},
    {"mediumvioletred", 0xC71585, 0xFF},
    {"midnightblue", 0x191970, 0xFF},
    {"mintcream", 0xF5FFFA, 0xFF},
    {"mistyrose", 0xFFE4E1, 0xFF},
    {"moccasin", 0xFFE4B5, 0xFF},
    {"navajowhite", 0xFFDEAD, 0xFF},
    {"navy", 0x000080, 0xFF},
    {"oldlace", 0xFDF5E6, 0xFF},
    {"olive", 0x808000, 0xFF},
    {"olivedrab", 0x6B8E23, 0xFF},
    {"orange", 0xFFA500, 0xFF},
    {"orangered", 0xFF4500, 0xFF},
    {"orchid", 0xDA70D6, 0xFF},
    {"palegoldenrod", 0xEEE8AA, 0xFF},
    {"palegreen", 0x98FB98, 0xFF},
    {"paleturquoise", 0xAFEEEE, 0xFF},
    {"palevioletred", 0xDB7093, 0xFF},
    {"papayawhip", 0xFFEFD5, 0xFF},
    {"peachpuff", 0xFFDAB9, 0xFF},
    {"peru", 0xCD853F, 0xFF},
    {"pink", 0xFFC0CB, 0xFF},
    {"plum", 0xDDA0DD, 0xFF},
    {"powderblue", 0xB0E0E6, 0xFF},
    {"purple", 0x800080, 0xFF},
    {"rebeccapurple", 0x663399, 0xFF},
    {"red", 0xFF0000, 0xFF},
    {"rosybrown", 0xBC8F8F, 0xFF},
    {"royalblue", 0x4169E1, 0xFF},
    {"saddlebrown", 0x8B4513, 0xFF},
    {"salmon", 0xFA8072, 0xFF},
    {"sandybrown", 0xF4A460, 0xFF},
    {"seagreen", 0x2E8B57, 0xFF},
    {"seashell", 0xFFF5EE, 0xFF},
    {"sienna", 0xA0522D, 0xFF},
    {"silver", 0xC0C0C0, 0xFF},
    {"skyblue", 0x87CEEB, 0xFF},
    {"slateblue", 0x6A5ACD, 0xFF},
    {"slategray", 0x708090, 0xFF},
    {"slategrey", 0x708090, 0xFF},
    {"snow", 0xFFFAFA, 0xFF},
    {"springgreen", 0x00FF7F, 0xFF},
    {"steelblue", 0x4682B4, 0xFF},
    {"tan", 0xD2B48C, 0xFF},
    {"teal", 0x008080, 0xFF},
    {"thistle", 0xD8BFD8, 0xFF},
    {"tomato", 0xFF6347, 0xFF},
    {"turquoise", 0x40E0D0, 0xFF},
    {"violet", 0xEE82EE, 0xFF},
    {"wheat", 0xF5DEB3, 0xFF},
    {"white", 0xFFFFFF, 0xFF},
    {"whitesmoke", 0xF5F5F5, 0xFF},
    {"yellow", 0xFFFF00, 0xFF},
    {"yellowgreen", 0x9ACD32, 0xFF},
};

const std::unordered_map<std::string_view, OfficeColor>& NamedColorMap() {
  // A function-local static is initialised by the first call, and the language makes concurrent
  // first calls wait for it, so no lock is needed. The map is const, so later calls can read it at
  // the same time.
  static const std::unordered_map<std::string_view, OfficeColor> map = [] {
    std::unordered_map<std::string_view, OfficeColor> built;
    // emplace leaves an existing key alone, so if a name were listed twice the earlier row would
    // win. Two names for one value, such as aqua and cyan, are separate keys and both stay.
    for (const NamedColor& entry : kNamedColors) {
      // Each cast keeps the low eight bits, which drops the channels above the wanted one. For
      // coral, 0xFF7F50 >> 8 is 0xFF7F and the cast leaves 0x7F.
      built.emplace(entry.name, OfficeColor(static_cast<std::uint8_t>(entry.rgb >> 16),
                                            static_cast<std::uint8_t>(entry.rgb >> 8),
                                            static_cast<std::uint8_t>(entry.rgb), entry.alpha));
    }
    return built;
  }();
  return map;
}

}  // namespace

// Gives back a copy of the stored colour, so a caller cannot change the shared map through it.
// "Coral" with a capital finds nothing, and neither does an empty name.
std::optional<OfficeColor> FindNamedColor(std::string_view lowerCaseName) {
  const auto& map = NamedColorMap();
  const auto found = map.find(lowerCaseName);
  // None means an unknown name. Transparent is a real entry and comes back as a colour with alpha
  // 0, so callers must keep the two apart.
  if (found == map.end()) return std::nullopt;
  return found->second;
}

}  // namespace marlune::core
