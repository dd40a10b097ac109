/*
 * Answers by fixed tables which families can replace another and what generic class a name belongs
 * to. Public functions that take a raw family name pass it through Normalize first, and the
 * predicates at the end expect that form. Enumerate gives the specific chain of a family, while
 * EnumerateGeneric gives a broad list and has an answer for every name. The tables hold display
 * names, whereas the chain keys are normalised, so the two forms must not be mixed.
 */
#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>

#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts::OfficeDocumentFontSubstitutions {
namespace {

using namespace std::string_view_literals;

// Display names in order of preference. EnumerateGeneric hands these arrays out as spans, which is
// sound because they live as long as the program.
constexpr std::array kSansSerif{"Aptos"sv,       "Calibri"sv,         "Carlito"sv, "Helvetica Neue"sv,
                                "Arial"sv,       "Liberation Sans"sv, "Arimo"sv,   "Helvetica"sv,
                                "DejaVu Sans"sv, "Noto Sans"sv};
constexpr std::array kSerif{"Cambria"sv,         "Caladea"sv, "Georgia"sv,      "Liberation Serif"sv,
                            "Times New Roman"sv, "Tinos"sv,   "DejaVu Serif"sv, "Noto Serif"sv};
// Also used as the chain of Consolas, Menlo and other fixed-width families, so a change of order
// here changes Enumerate as well.
constexpr std::array kMonospace{"Consolas"sv,        "Menlo"sv,   "Courier New"sv,
                                "Liberation Mono"sv, "Cousine"sv, "DejaVu Sans Mono"sv,
                                "Noto Sans Mono"sv};
// Holds the same ten names as the sans-serif list, but puts Arial and its metric relatives ahead
// of Aptos and Calibri.
constexpr std::array kHelvetica{"Arial"sv,          "Liberation Sans"sv, "Arimo"sv,   "Helvetica"sv,
                                "Helvetica Neue"sv, "Aptos"sv,           "Calibri"sv, "Carlito"sv,
                                "DejaVu Sans"sv,    "Noto Sans"sv};
constexpr std::array kTimes{"Times New Roman"sv, "Liberation Serif"sv, "Tinos"sv,
                            "Times"sv,           "Cambria"sv,          "Caladea"sv,
                            "Georgia"sv,         "DejaVu Serif"sv,     "Noto Serif"sv};
constexpr std::array kCourier{"Courier New"sv, "Liberation Mono"sv, "Cousine"sv,          "Courier"sv,
                              "Consolas"sv,    "Menlo"sv,           "DejaVu Sans Mono"sv, "Noto Sans Mono"sv};

using Chain = std::vector<std::string_view>;

// The chain map: first the fonts of the built-in theme presets (their
// fallback lists without generic keywords), then the fixed entries; a key
// already present keeps its first chain.
const std::map<std::string, Chain, std::less<>>& Chains() {
  // Built once on first use, with thread-safe initialisation by the language. The chains hold
  // views of string literals, so they stay valid; a view of a temporary string must not be added
  // here.
  static const std::map<std::string, Chain, std::less<>> chains = [] {
    std::map<std::string, Chain, std::less<>> map;
    const auto add = [&map](std::initializer_list<std::string_view> keys, const Chain& chain) {
      for (const std::string_view key : keys) map.emplace(std::string(key), chain);
    };
    const Chain aptos{"Calibri", "Carlito", "Helvetica Neue", "Arial", "Liberation Sans"};
    const Chain calibri{"Carlito", "Aptos", "Helvetica Neue", "Arial", "Liberation Sans"};
    const Chain arial{"Liberation Sans", "Arimo", "Helvetica Neue", "Helvetica"};
    add({"aptos"}, aptos);
    add({"cambria"}, {"Caladea", "Georgia", "Liberation Serif", "Times New Roman"});
    add({"calibri"}, calibri);
    add({"arial"}, arial);
    add({"georgia"}, {"Gelasio", "Cambria", "Caladea", "Liberation Serif"});

    // Gives Aptos, Calibri, Carlito, Helvetica Neue, Arial, Liberation Sans: the family itself
    // goes ahead of its own substitutes.
    Chain aptosFirst{"Aptos"};
    aptosFirst.insert(aptosFirst.end(), aptos.begin(), aptos.end());
    add({"aptosdisplay", "aptosbody", "aptosnarrow", "segoeui", "inter", "poppins", "montserrat", "opensans",
         "roboto", "lato", "sourcesanspro"},
        aptosFirst);
    Chain calibriFirst{"Calibri"};
    calibriFirst.insert(calibriFirst.end(), calibri.begin(), calibri.end());
    add({"calibrilight"}, calibriFirst);
    add({"carlito"}, {"Calibri", "Aptos", "Helvetica Neue", "Arial", "Liberation Sans"});
    add({"caladea"}, {"Cambria", "Georgia", "Liberation Serif", "Times New Roman"});
    add({"gelasio"}, {"Georgia", "Cambria", "Caladea", "Liberation Serif", "Times New Roman"});
    // This chain ends with "Helvetica", the very family it is stored for; Enumerate drops that
    // entry when it is asked for Helvetica.
    Chain arialFirst{"Arial"};
    arialFirst.insert(arialFirst.end(), arial.begin(), arial.end());
    add({"helvetica"}, arialFirst);
    add({"helveticaneue"}, {"Arial", "Helvetica", "Liberation Sans", "Arimo", "Aptos", "Calibri"});
    add({"liberationsans"}, {"Arial", "Arimo", "Helvetica Neue", "Helvetica"});
    add({"arimo"}, {"Arial", "Liberation Sans", "Helvetica Neue", "Helvetica"});
    add({"times", "timesroman"}, {"Times New Roman", "Liberation Serif", "Tinos", "Georgia", "DejaVu Serif"});
    add({"timesnewroman"}, {"Liberation Serif", "Tinos", "Times", "Georgia", "DejaVu Serif"});
    add({"liberationserif"}, {"Times New Roman", "Tinos", "Georgia", "DejaVu Serif"});
    add({"tinos"}, {"Times New Roman", "Liberation Serif", "Georgia", "DejaVu Serif"});
    add({"couriernew"}, {"Liberation Mono", "Cousine", "Courier", "Consolas", "Menlo", "DejaVu Sans Mono"});
    // One chain serves three keys, so it names Liberation Mono and Cousine although both are keys
    // too. Enumerate leaves out the name that was asked for.
    add({"courier", "liberationmono", "cousine"},
        {"Courier New", "Liberation Mono", "Cousine", "Consolas", "Menlo", "DejaVu Sans Mono"});
    add({"consolas", "menlo", "monaco", "sfmono", "cascadiacode", "cascadiamono", "dejavusansmono"},
        Chain(kMonospace.begin(), kMonospace.end()));
    return map;
  }();
  return chains;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view part) { return Contains(text, part); });
}

bool EqualsAny(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

// Ignores case but nothing else: spaces and hyphens still make two names different.
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return text::ToUpperInvariant(a) == text::ToUpperInvariant(b);
}

}  // namespace

// White space goes first so that quotes at the ends become visible; spaces just inside the quotes
// go in the loop below. A quoted "Times New-Roman" gives "timesnewroman". Underscores stay, unlike
// in NormalizeFamilyKey, so "Times_New Roman" gives "times_newroman", which has no chain.
std::string Normalize(std::string_view family) {
  const std::u16string text = text::Utf8ToUtf16(family);
  std::u16string_view trimmed = text::Trim(text);
  while (!trimmed.empty() && (trimmed.front() == u'"' || trimmed.front() == u'\'')) trimmed.remove_prefix(1);
  while (!trimmed.empty() && (trimmed.back() == u'"' || trimmed.back() == u'\'')) trimmed.remove_suffix(1);
  std::u16string compact;
  for (const char16_t c : trimmed) {
    if (c != u' ' && c != u'-') compact.push_back(c);
  }
  return text::Utf16ToUtf8(text::ToLowerInvariant(compact));
}

// "CONSOLAS" finds the seven monospace names, loses "Consolas" as its own name and returns six,
// beginning with "Menlo".
std::vector<std::string> Enumerate(std::string_view family) {
  std::vector<std::string> substitutes;
  const std::string normalized = Normalize(family);
  // The name is empty when the input held nothing but spaces, hyphens or quotes.
  if (normalized.empty() || IsSymbolFamily(normalized)) return substitutes;
  const auto chain = Chains().find(normalized);
  if (chain == Chains().end()) return substitutes;
  const std::u16string text = text::Utf8ToUtf16(family);
  // Starting the list with the requested name lets one test drop both the family itself and any
  // repeat within the chain.
  std::vector<std::u16string> seen{std::u16string(text::Trim(text))};
  for (const std::string_view entry : chain->second) {
    const std::u16string name = text::Utf8ToUtf16(entry);
    if (std::any_of(seen.begin(), seen.end(),
                    [&](const std::u16string& s) { return SameIgnoringCase(s, name); })) {
      continue;
    }
    seen.push_back(name);
    substitutes.emplace_back(entry);
  }
  return substitutes;
}

// The exact names come before the class tests because "courier" would also pass IsMonospace and
// "times" IsSerif, giving the default lists instead. "Times New Roman" is not among the exact
// names and gets the serif list, which begins with Cambria. A symbol family or an empty name is
// not turned away here and ends at the sans-serif list.
std::span<const std::string_view> EnumerateGeneric(std::string_view family) {
  const std::string normalized = Normalize(family);
  if (normalized == "helvetica") return kHelvetica;
  if (normalized == "times" || normalized == "timesroman") return kTimes;
  if (normalized == "courier") return kCourier;
  if (IsMonospace(normalized)) return kMonospace;
  if (IsSerif(normalized)) return kSerif;
  return kSansSerif;
}

std::string_view ClassifyGenericFamily(std::string_view family) {
  const std::string normalized = Normalize(family);
  // Monospace is tested first, so a name with both "mono" and "serif" in it counts as monospace.
  if (IsMonospace(normalized)) return "monospace";
  if (IsSerif(normalized)) return "serif";
  return "sans-serif";
}

// One name must come from each side of a pair. "Arimo" and "Helvetica" match through the swapped
// test, but "Arial" and "Helvetica" stand on the same side and give false, as does a family
// compared with itself.
bool IsIntendedCompatibleSubstitute(std::string_view sourceFamily, std::string_view substituteFamily) {
  const std::string a = Normalize(sourceFamily);
  const std::string b = Normalize(substituteFamily);
  const auto pair = [&](std::initializer_list<std::string_view> first,
                        std::initializer_list<std::string_view> second) {
    return (EqualsAny(a, first) && EqualsAny(b, second)) || (EqualsAny(b, first) && EqualsAny(a, second));
  };
  return pair({"calibri", "calibrilight"}, {"carlito"}) || pair({"cambria"}, {"caladea"}) ||
         pair({"georgia"}, {"gelasio"}) || pair({"arial", "helvetica"}, {"liberationsans", "arimo"}) ||
         pair({"times", "timesroman", "timesnewroman"}, {"liberationserif", "tinos"}) ||
         pair({"courier", "couriernew"}, {"liberationmono", "cousine"});
}

// The entries have lost their hyphens, as Normalize removes them: "sans-serif" arrives as
// "sansserif" and "system-ui" as "systemui".
bool IsGenericKeyword(std::string_view normalized) {
  return EqualsAny(normalized, {"sansserif", "serif", "monospace", "cursive", "fantasy", "systemui"});
}

// Combines whole names, a prefix and fragments: "wingdings2" passes by the prefix, "zapfdingbats"
// by "dingbat" and "cambriamath" by "math". A match makes Enumerate return nothing, since letters
// from a text font would replace the symbols.
bool IsSymbolFamily(std::string_view normalized) {
  return EqualsAny(normalized, {"symbol", "webdings", "marlett", "mtextra", "segoeuisymbol",
                                "segoemdl2assets", "segoefluenticons"}) ||
         normalized.starts_with("wingdings") || ContainsAny(normalized, {"dingbat", "emoji", "math"});
}

// Fragments match anywhere in the name, so "consol" covers both "consolas" and "lucidaconsole".
// "menlo" and "monaco" contain none of them and are listed whole.
bool IsMonospace(std::string_view normalized) {
  return ContainsAny(normalized, {"mono", "courier", "consol", "code"}) ||
         EqualsAny(normalized, {"menlo", "monaco", "sfmono"});
}

bool IsSerif(std::string_view normalized) {
  // Must come first: "microsoftsansserif" contains "serif" and would otherwise count as a serif
  // family.
  if (Contains(normalized, "sans")) return false;
  return ContainsAny(normalized, {"serif", "times", "roman", "georgia", "cambria", "caladea", "gelasio",
                                  "garamond", "baskerville", "palatino", "bookantiqua", "century", "tinos",
                                  "constantia", "didot", "minion", "charter"});
}

}  // namespace marlune::core::fonts::OfficeDocumentFontSubstitutions
