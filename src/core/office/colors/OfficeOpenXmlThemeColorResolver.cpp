/*
 * Turns DrawingML colour elements into concrete colours. A base colour is read according to the
 * element's kind, scheme names going first through the colour map and then the theme's scheme, and
 * the child transforms are then applied in document order. Anything unreadable gives none rather
 * than an error, and a transform that cannot be applied is skipped, which callers can detect
 * beforehand with HasUnsupportedTransforms. All functions work on the nodes passed in and keep no
 * state between calls.
 */
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/office/colors/OfficeColorTransforms.h"
#include "core/office/colors/OfficeGradientColors.h"
#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"

namespace marlune::core {
namespace {

namespace ox = ooxml;

constexpr ox::QName kSrgb{"a:srgbClr"}, kScrgb{"a:scrgbClr"}, kHsl{"a:hslClr"}, kScheme{"a:schemeClr"},
    kSys{"a:sysClr"}, kPreset{"a:prstClr"};
constexpr ox::QName kVal{"val"};

struct DefaultEntry {
  std::string_view name;
  std::string_view hex;
};
// The position in this array is the theme index that ResolveSpreadsheetThemeColor takes, so the
// order must stay: 0 is light1, 1 dark1, 4 accent1. The names must be spellings that
// ResolveSchemeColor knows.
constexpr std::array<DefaultEntry, 12> kDefaultScheme{{{"light1", "FFFFFF"},
                                                       {"dark1", "000000"},
                                                       {"light2", "EEECE1"},
                                                       {"dark2", "1F497D"},
                                                       {"accent1", "4F81BD"},
                                                       {"accent2", "C0504D"},
                                                       {"accent3", "9BBB59"},
                                                       {"accent4", "8064A2"},
                                                       {"accent5", "4BACC6"},
                                                       {"accent6", "F79646"},
                                                       {"hyperlink", "0000FF"},
                                                       {"followedHyperlink", "800080"}}};

// Folds only A to Z, so the result does not depend on the locale and other bytes stay as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::size_t first = text.find_first_not_of(kSpace);
  // An all-space text has no first position to cut from, so it ends here before the length is
  // computed.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsBlank(std::string_view text) {
  return Trim(text).empty();
}

bool IsColorElement(pugi::xml_node node) {
  return ox::Is(node, kSrgb) || ox::Is(node, kScrgb) || ox::Is(node, kHsl) || ox::Is(node, kScheme) ||
         ox::Is(node, kSys) || ox::Is(node, kPreset);
}

std::optional<OfficeColor> ParseRgb(std::optional<std::string_view> text) {
  OfficeColor color;
  if (!text || !OfficeColor::TryParseHex(*text, color)) return std::nullopt;
  return color;
}

std::optional<std::int64_t> ReadInteger(pugi::xml_node element, const char* name) {
  std::optional<std::string_view> text = ox::Attribute(element, ox::QName{name});
  if (!text) return std::nullopt;
  std::optional<std::int64_t> value = text::ParseInt64(*text);
  // Values are held to the signed 32-bit range although they are parsed as 64-bit; anything beyond
  // counts as unreadable.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return value;
}

// val ÷ 100,000 (so 50000 is 0.5); none when missing, blank or unreadable.
std::optional<double> TryReadTransformValue(pugi::xml_node element) {
  std::optional<std::int64_t> value = ReadInteger(element, "val");
  if (!value) return std::nullopt;
  return *value / 100000.0;
}

double LinearScRgbToSrgb(double x) {
  // Components below 0 or above 100 percent are cut off here, which also keeps the power from
  // getting a negative base.
  x = std::clamp(x, 0.0, 1.0);
  return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
}

std::optional<OfficeColor> ParseScRgb(pugi::xml_node element) {
  std::optional<std::int64_t> r = ReadInteger(element, "r"), g = ReadInteger(element, "g"),
                              b = ReadInteger(element, "b");
  if (!r || !g || !b) return std::nullopt;
  auto channel = [](std::int64_t v) {
    // Components are linear light in units of 1/100,000. 50000 is 0.5 linear, about 0.735 in sRGB,
    // so about 187.5 goes to ToChannel.
    return OfficeColorTransforms::ToChannel(LinearScRgbToSrgb(v / 100000.0) * 255);
  };
  return OfficeColor(channel(*r), channel(*g), channel(*b), 255);
}

std::optional<OfficeColor> ParseHsl(pugi::xml_node element) {
  std::optional<std::int64_t> hue = ReadInteger(element, "hue"), sat = ReadInteger(element, "sat"),
                              lum = ReadInteger(element, "lum");
  if (!hue || !sat || !lum) return std::nullopt;
  // Hue counts 60,000 to the degree, so 12000000 is 200 degrees; saturation and lightness are
  // fractions of 100,000.
  return OfficeColorTransforms::FromHsl(*hue / 60000.0, *sat / 100000.0, *lum / 100000.0, 255);
}

std::optional<std::string> GetSchemeValue(pugi::xml_node element) {
  std::optional<std::string_view> value = ox::Attribute(element, kVal);
  // A blank val is treated like a missing one, which gives a val attribute in some other namespace
  // a chance.
  if (!value || IsBlank(*value)) value = ox::AttributeByLocalName(element, "val");
  if (!value) return std::nullopt;
  return std::string(*value);
}

bool IsPlaceholderScheme(std::string_view name) {
  std::string lower = Lower(name);
  return lower == "phclr" || lower == "placeholder" || lower == "placeholdercolor";
}

// These transforms work on hue, saturation and lightness, so ApplyTransforms can run neighbours
// together without going back to RGB.
bool IsHslTransform(std::string_view name) {
  return name == "comp" || name == "hueOff" || name == "hueMod" || name == "lumMod" || name == "lumOff" ||
         name == "satMod" || name == "satOff";
}

bool IsSupportedTransform(std::string_view name) {
  static constexpr std::string_view kOthers[] = {
      "inv",      "gray",    "red",     "green", "blue",     "redMod",   "redOff", "greenMod",
      "greenOff", "blueMod", "blueOff", "alpha", "alphaMod", "alphaOff", "tint",   "shade"};
  return IsHslTransform(name) || std::find(std::begin(kOthers), std::end(kOthers), name) != std::end(kOthers);
}

bool IsAlphaTransform(std::string_view name) {
  return name == "alpha" || name == "alphaMod" || name == "alphaOff";
}

}  // namespace

std::optional<OfficeColor> OfficeOpenXmlThemeColorResolver::ParsePreset(pugi::xml_node element) {
  std::optional<std::string_view> value = ox::Attribute(element, kVal);
  if (!value) return std::nullopt;
  std::string name(*value);
  std::string lower = Lower(name);
  // Short prefixes are written out before the name is looked up: dkBlue becomes darkBlue and
  // ltGray becomes lightGray.
  if (name.size() >= 2 && lower.starts_with("dk")) {
    name = "dark" + name.substr(2);
  } else if (name.size() >= 2 && lower.starts_with("lt")) {
    name = "light" + name.substr(2);
  } else if (name.size() >= 3 && lower.starts_with("med")) {
    name = "medium" + name.substr(3);
  }
  OfficeColor color;
  if (!OfficeColor::TryParse(name, color)) return std::nullopt;
  return color;
}

// A colour element stands for itself, so callers may pass either the colour or the element that
// holds it.
pugi::xml_node OfficeOpenXmlThemeColorResolver::FindColorElement(pugi::xml_node element) {
  if (!element) return {};
  if (IsColorElement(element)) return element;
  return ox::FirstChildByKindOrder(element, {kSrgb, kScrgb, kHsl, kScheme, kSys, kPreset});
}

std::optional<OfficeColor> OfficeOpenXmlThemeColorResolver::ResolveColorElement(
    pugi::xml_node element, pugi::xml_node colorScheme, pugi::xml_node placeholderColor,
    pugi::xml_node colorMap) {
  std::optional<OfficeColor> base;
  if (ox::Is(element, kSrgb)) {
    base = ParseRgb(ox::Attribute(element, kVal));
  } else if (ox::Is(element, kScrgb)) {
    base = ParseScRgb(element);
  } else if (ox::Is(element, kHsl)) {
    base = ParseHsl(element);
  } else if (ox::Is(element, kSys)) {
    // A system colour is resolved from the value stored in the file, not from the machine's
    // current settings.
    base = ParseRgb(ox::Attribute(element, ox::QName{"lastClr"}));
  } else if (ox::Is(element, kPreset)) {
    base = ParsePreset(element);
  } else if (ox::Is(element, kScheme)) {
    std::optional<std::string> name = GetSchemeValue(element);
    if (name && IsPlaceholderScheme(*name)) {
      // A placeholder that is this very element would only lead back here, so it gives no colour.
      if (placeholderColor && placeholderColor != element) {
        // The nested call gets no placeholder of its own, so a placeholder that names the
        // placeholder again ends with none instead of recursing. The placeholder's transforms are
        // applied in that call, before those of this element.
        base = ResolveColorElement(placeholderColor, colorScheme, pugi::xml_node(), colorMap);
      }
    } else if (name) {
      base = ResolveSchemeColor(colorScheme, MapSchemeColor(*name, colorMap));
    }
  }
  if (!base) return std::nullopt;
  return ApplyTransforms(*base, element);
}

// Translates a slot name through the map's attributes. With bg1="dk1" in the map, lt1, light1 and
// bg1 all come back as dk1. Without a map, or where the map has no usable entry, the name returns
// unchanged.
std::string OfficeOpenXmlThemeColorResolver::MapSchemeColor(std::string_view name, pugi::xml_node colorMap) {
  if (!colorMap) return std::string(name);
  // The settings form of the map calls the text slots t1 and t2, where clrMap has tx1 and tx2.
  bool word = ox::LocalName(colorMap) == "clrSchemeMapping";
  std::string lower = Lower(name);
  // Names without an alias below, such as accent1, are looked up exactly as spelled.
  std::string key(name);
  if (lower == "bg1" || lower == "lt1" || lower == "light1" || lower == "background1") key = "bg1";
  if (lower == "bg2" || lower == "lt2" || lower == "light2" || lower == "background2") key = "bg2";
  if (lower == "dk1" || lower == "tx1" || lower == "dark1" || lower == "text1") key = word ? "t1" : "tx1";
  if (lower == "dk2" || lower == "tx2" || lower == "dark2" || lower == "text2") key = word ? "t2" : "tx2";
  if (lower == "hlink" || lower == "hyperlink") key = "hlink";
  if (lower == "folhlink" || lower == "followedhyperlink") key = "folHlink";
  std::optional<std::string_view> mapped = ox::AttributeByLocalName(colorMap, key);
  if (mapped && !IsBlank(*mapped)) return std::string(*mapped);
  return std::string(name);
}

// Finds the scheme entry for a slot name, ignoring case and outer spaces. The colour map plays no
// part here, so callers translate with MapSchemeColor first.
std::optional<OfficeColor> OfficeOpenXmlThemeColorResolver::ResolveSchemeColor(pugi::xml_node colorScheme,
                                                                               std::string_view name) {
  if (!colorScheme || IsBlank(name)) return std::nullopt;
  std::string key = Lower(Trim(name));
  const char* entry = nullptr;
  if (key == "bg1" || key == "lt1" || key == "light1" || key == "background1") entry = "a:lt1";
  if (key == "bg2" || key == "lt2" || key == "light2" || key == "background2") entry = "a:lt2";
  if (key == "tx1" || key == "dk1" || key == "dark1" || key == "text1") entry = "a:dk1";
  if (key == "tx2" || key == "dk2" || key == "dark2" || key == "text2") entry = "a:dk2";
  static constexpr const char* kAccents[] = {"a:accent1", "a:accent2", "a:accent3",
                                             "a:accent4", "a:accent5", "a:accent6"};
  // The length test guards key[6]. For accent3 that is '3', so the offset is 2 and the entry
  // a:accent3.
  if (key.size() == 7 && key.starts_with("accent") && key[6] >= '1' && key[6] <= '6')
    entry = kAccents[key[6] - '1'];
  if (key == "hlink" || key == "hyperlink") entry = "a:hlink";
  if (key == "folhlink" || key == "followedhyperlink") entry = "a:folHlink";
  if (!entry) return std::nullopt;
  return ResolveThemeEntry(ox::FirstChild(colorScheme, ox::QName{entry}));
}

std::optional<OfficeColor> OfficeOpenXmlThemeColorResolver::ResolveThemeEntry(pugi::xml_node schemeEntry) {
  if (!schemeEntry) return std::nullopt;
  // The entry is resolved without a scheme, so an entry that itself names a scheme colour gives
  // none and entries cannot refer to each other in a circle.
  return ResolveColorElement(FindColorElement(schemeEntry), pugi::xml_node(), pugi::xml_node(),
                             pugi::xml_node());
}

std::optional<OfficeColor> OfficeOpenXmlThemeColorResolver::ResolveSpreadsheetThemeColor(
    pugi::xml_node colorScheme, int index) {
  if (index < 0 || index >= static_cast<int>(kDefaultScheme.size())) return std::nullopt;
  const DefaultEntry& entry = kDefaultScheme[static_cast<std::size_t>(index)];
  // Each slot falls back alone: a scheme lacking only accent2 still supplies the rest, and accent2
  // comes from the built-in table.
  if (std::optional<OfficeColor> color = ResolveSchemeColor(colorScheme, entry.name)) return color;
  return OfficeColor::ParseHex(entry.hex);
}

// Applies the transforms one after another, so their order changes the result. At lightness 0.4,
// lumMod 75000 then lumOff 25000 gives 0.3 and then 0.55; the other way round gives 0.65 and then
// 0.4875.
OfficeColor OfficeOpenXmlThemeColorResolver::ApplyTransforms(const OfficeColor& color,
                                                             pugi::xml_node element) {
  OfficeColor working = color;
  // The HSL form of the working colour while HSL transforms follow each other.
  OfficeColorTransforms::Hsl hsl{};
  // While this is set, hsl holds the true colour and the RGB in working is out of date; only the
  // alpha in working is current. Staying in HSL over a run avoids rounding to 8-bit channels after
  // each step.
  bool inHsl = false;
  for (pugi::xml_node child : ox::ElementChildren(element)) {
    std::string_view name = ox::LocalName(child);
    if (IsHslTransform(name)) {
      std::optional<double> v = TryReadTransformValue(child);
      // comp is the one HSL transform without a value. The others are skipped here, which is what
      // allows them to use *v below.
      if (!v && name != "comp") continue;
      if (!inHsl) {
        hsl = OfficeColorTransforms::ToHsl(working);
        inHsl = true;
      }
      if (name == "comp") {
        hsl.hue = std::fmod(hsl.hue + 180.0, 360.0);
      } else if (name == "hueOff") {
        // v was divided by 100,000, so this restores the raw value and turns it into degrees:
        // 5400000 is 90. The inner fmod can be negative, and adding 360 corrects that: hue 30 less
        // 90 is -60, then 300.
        hsl.hue = std::fmod(std::fmod(hsl.hue + *v * 100000.0 / 60000.0, 360.0) + 360.0, 360.0);
      } else if (name == "hueMod") {
        hsl.hue = std::fmod(std::max(*v, 0.0) * hsl.hue, 360.0);
      } else if (name == "lumMod") {
        hsl.lightness = std::clamp(std::max(*v, 0.0) * hsl.lightness, 0.0, 1.0);
      } else if (name == "lumOff") {
        hsl.lightness = std::clamp(hsl.lightness + *v, 0.0, 1.0);
      } else if (name == "satMod") {
        hsl.saturation = std::clamp(std::max(*v, 0.0) * hsl.saturation, 0.0, 1.0);
      } else if (name == "satOff") {
        hsl.saturation = std::clamp(hsl.saturation + *v, 0.0, 1.0);
      }
      continue;
    }
    // Any other transform needs real RGB, so the run is written back first. Alpha transforms may
    // pass, since FromHsl takes the alpha from working whenever the run ends.
    if (inHsl && !IsAlphaTransform(name)) {
      working = OfficeColorTransforms::FromHsl(hsl.hue, hsl.saturation, hsl.lightness, working.A());
      inHsl = false;
    }
    std::uint8_t r = working.R(), g = working.G(), b = working.B(), a = working.A();
    auto channel = [](double value) { return OfficeColorTransforms::ToChannel(value); };
    if (name == "inv") {
      working = OfficeColor(255 - r, 255 - g, 255 - b, a);
      continue;
    }
    if (name == "gray") {
      // A weighted sum of the stored sRGB channels, with green counting most: 100, 150, 200 gives
      // 140.75 before ToChannel.
      std::uint8_t y = channel(0.299 * r + 0.587 * g + 0.114 * b);
      working = OfficeColor(y, y, y, a);
      continue;
    }
    // Names in neither list, such as lum or gamma, leave the colour as it is.
    if (!IsSupportedTransform(name)) continue;
    std::optional<double> v = TryReadTransformValue(child);
    if (!v) continue;
    // The plain names replace a channel, Mod scales it and Off shifts it by a share of 255. On red
    // 100, a value of 50000 sends 127.5, 50 or 227.5 to ToChannel.
    if (name == "red") r = channel(*v * 255);
    if (name == "green") g = channel(*v * 255);
    if (name == "blue") b = channel(*v * 255);
    if (name == "redMod") r = channel(r * *v);
    if (name == "greenMod") g = channel(g * *v);
    if (name == "blueMod") b = channel(b * *v);
    if (name == "redOff") r = channel(r + *v * 255);
    if (name == "greenOff") g = channel(g + *v * 255);
    if (name == "blueOff") b = channel(b + *v * 255);
    if (name == "alpha") {
      double unit = std::clamp(*v, 0.0, 1.0);
      OfficeColorTransforms::ValidateUnitInterval("alpha", unit);
      a = channel(unit * 255);
    }
    if (name == "alphaMod") {
      double factor = std::max(*v, 0.0);
      OfficeColorTransforms::ValidateNonNegativeFinite("factor", factor);
      // Scales the alpha already there, so transforms add up: alpha 200 with 50000 becomes 100.
      // Negative factors were raised to 0 above.
      a = channel(a * factor);
    }
    if (name == "alphaOff") {
      working = OfficeColorTransforms::OffsetAlpha(working, *v);
      continue;
    }
    if (name == "tint" || name == "shade") {
      // Tint blends from white and shade from black. The end colour gets the current alpha, so
      // both ends of the blend have the same one.
      OfficeColor start = name == "tint" ? OfficeColor(255, 255, 255, a) : OfficeColor(0, 0, 0, a);
      working = OfficeGradientColors::Interpolate(start, working, std::clamp(*v, 0.0, 1.0),
                                                  OfficeGradientColorInterpolation::LinearRgb, true);
      continue;
    }
    // During an HSL run this writes back outdated RGB with the new alpha, which does no harm
    // because the end of the run replaces the RGB.
    working = OfficeColor(r, g, b, a);
  }
  // A run that lasts to the final child has not been written back yet; without this its changes
  // would be lost.
  if (inHsl) working = OfficeColorTransforms::FromHsl(hsl.hue, hsl.saturation, hsl.lightness, working.A());
  return working;
}

// Tells whether ApplyTransforms would skip a child, either for an unknown name or for a missing or
// unreadable value. An element without a colour has nothing to skip and gives false.
bool OfficeOpenXmlThemeColorResolver::HasUnsupportedTransforms(pugi::xml_node element) {
  pugi::xml_node color = FindColorElement(element);
  if (!color) return false;
  for (pugi::xml_node child : ox::ElementChildren(color)) {
    std::string_view name = ox::LocalName(child);
    // These three work without a value, so a missing val must not count against them.
    if (name == "comp" || name == "inv" || name == "gray") continue;
    if (!IsSupportedTransform(name) || !TryReadTransformValue(child)) return true;
  }
  return false;
}

}  // namespace marlune::core
