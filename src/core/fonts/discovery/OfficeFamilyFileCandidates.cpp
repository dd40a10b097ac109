/*
 * Supplies font discovery with places where a family's files may lie and with names to try in its
 * stead, all from fixed tables. The path functions build on each other: the styled list ends with
 * the known paths, which begin with the CJK ones. The paths are candidates in order of preference
 * and are not checked against the disk here; one path may appear twice. For names,
 * ExpandFontFamilyFallbacks parses a family list and sends each name through
 * ExpandGenericFontFamily. Table keys are lower-case without spaces or punctuation, so family keys
 * must arrive in that form.
 */
#include <array>
#include <map>
#include <set>

#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/OfficeSystemFontFamilyAliases.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/text/AsciiCase.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"

namespace marlune::core::fonts {
namespace {

using Paths = std::vector<std::filesystem::path>;
using Names = std::vector<std::string>;

// Used twice: as a limit given to the parser and as the cap on the expanded list, which can
// outgrow the parsed one.
constexpr int kMaximumNames = 32;
// Goes to the parser; names that come from the tables are not measured against it.
constexpr int kMaximumNameLength = 256;

// Regular, bold, italic and bold italic files of the Windows Fonts folder;
// empty where the family has none.
const std::map<std::string_view, std::array<std::string_view, 4>, std::less<>> kFamilyFiles{
    {"arial", {"arial.ttf", "arialbd.ttf", "ariali.ttf", "arialbi.ttf"}},
    {"timesnewroman", {"times.ttf", "timesbd.ttf", "timesi.ttf", "timesbi.ttf"}},
    {"couriernew", {"cour.ttf", "courbd.ttf", "couri.ttf", "courbi.ttf"}},
    {"calibri", {"calibri.ttf", "calibrib.ttf", "calibrii.ttf", "calibriz.ttf"}},
    {"cambria", {"cambria.ttc", "cambriab.ttf", "cambriai.ttf", "cambriaz.ttf"}},
    {"segoeui", {"segoeui.ttf", "segoeuib.ttf", "segoeuii.ttf", "segoeuiz.ttf"}},
    {"consolas", {"consola.ttf", "consolab.ttf", "consolai.ttf", "consolaz.ttf"}},
    {"tahoma", {"tahoma.ttf", "tahomabd.ttf", "", ""}},
    {"verdana", {"verdana.ttf", "verdanab.ttf", "verdanai.ttf", "verdanaz.ttf"}},
    {"georgia", {"georgia.ttf", "georgiab.ttf", "georgiai.ttf", "georgiaz.ttf"}},
    {"trebuchetms", {"trebuc.ttf", "trebucbd.ttf", "trebucit.ttf", "trebucbi.ttf"}},
};

// Files to try whatever the style. Some families share a file or borrow one: "cambriamath" points
// to the collection of "cambria", and "aptosnarrow" falls back to aptos.ttf.
const std::map<std::string_view, std::vector<std::string_view>, std::less<>> kKnownWindowsFiles{
    {"cambria", {"cambria.ttc"}},
    {"cambriamath", {"cambria.ttc"}},
    {"aptos", {"aptos.ttf", "aptosdisplay.ttf"}},
    {"aptosdisplay", {"aptosdisplay.ttf", "aptos.ttf"}},
    {"aptosnarrow", {"aptosnarrow.ttf", "aptos.ttf"}},
    {"calibri", {"calibri.ttf"}},
    {"arial", {"arial.ttf"}},
    {"timesnewroman", {"times.ttf"}},
    {"couriernew", {"cour.ttf"}},
    {"segoeui", {"segoeui.ttf"}},
    {"consolas", {"consola.ttf"}},
    {"tahoma", {"tahoma.ttf"}},
    {"verdana", {"verdana.ttf"}},
    {"georgia", {"georgia.ttf"}},
    {"trebuchetms", {"trebuc.ttf"}},
};

// Absolute macOS and Linux paths, offered whether or not there is a Windows folder. "helvetica"
// and "helveticaneue" list the same two collections in the same order, so the path alone does not
// tell which family was asked for.
const std::map<std::string_view, std::vector<std::string_view>, std::less<>> kKnownPaths{
    {"arial", {"/Library/Fonts/Arial.ttf", "/System/Library/Fonts/Supplemental/Arial.ttf"}},
    {"helvetica", {"/System/Library/Fonts/Helvetica.ttc", "/System/Library/Fonts/HelveticaNeue.ttc"}},
    {"helveticaneue", {"/System/Library/Fonts/Helvetica.ttc", "/System/Library/Fonts/HelveticaNeue.ttc"}},
    {"timesnewroman",
     {"/Library/Fonts/Times New Roman.ttf", "/System/Library/Fonts/Supplemental/Times New Roman.ttf"}},
    {"couriernew", {"/Library/Fonts/Courier New.ttf", "/System/Library/Fonts/Supplemental/Courier New.ttf"}},
    {"dejavusans",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"}},
    {"dejavuserif",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "/usr/share/fonts/dejavu/DejaVuSerif.ttf"}},
    {"dejavusansmono",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "/usr/share/fonts/dejavu/DejaVuSansMono.ttf"}},
    {"liberationsans",
     {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/liberation/LiberationSans-Regular.ttf"}},
    {"liberationserif",
     {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
      "/usr/share/fonts/liberation/LiberationSerif-Regular.ttf"}},
    {"liberationmono",
     {"/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
      "/usr/share/fonts/liberation/LiberationMono-Regular.ttf"}},
};

// File names within the Windows Fonts folder. "mingliu" and "pmingliu" lead to one collection, so
// the right face has to be picked inside it.
const std::map<std::string_view, std::string_view, std::less<>> kCjkWindowsFiles{
    {"gulim", "gulim.ttc"},       {"batang", "batang.ttc"},
    {"simsun", "simsun.ttc"},     {"mingliu", "mingliu.ttc"},
    {"pmingliu", "mingliu.ttc"},  {"msmincho", "msmincho.ttc"},
    {"msgothic", "msgothic.ttc"}, {"yumincho", "yumin.ttf"},
    {"yugothic", "YuGothR.ttc"},  {"arialunicodems", "ARIALUNI.TTF"},
};

// The keys are normalised but the values are display names, which need normalising before they
// serve as keys. "Noto Serif CJK JP" becomes "notoserifcjkjp", which CandidateCjkFamilyPaths
// recognises.
const std::map<std::string_view, Names, std::less<>> kCjkSubstitutes{
    {"heiseimin",
     {"Yu Mincho", "MS Mincho", "Songti SC", "Arial Unicode MS", "Noto Serif CJK JP", "Noto Serif JP"}},
    {"heiseikakugo",
     {"Yu Gothic", "MS Gothic", "Hiragino Sans GB", "Arial Unicode MS", "Noto Sans CJK JP", "Noto Sans JP"}},
    {"stsong", {"Songti SC", "SimSun", "Arial Unicode MS", "Noto Serif CJK SC", "Noto Serif SC"}},
    {"msung", {"Songti TC", "PMingLiU", "MingLiU", "Arial Unicode MS", "Noto Serif CJK TC", "Noto Serif TC"}},
    {"hysmyeongjo", {"Batang", "Arial Unicode MS", "Noto Serif CJK KR", "Noto Serif KR"}},
    {"hygothic", {"Gulim", "Arial Unicode MS", "Noto Sans CJK KR", "Noto Sans KR"}},
};

// An empty result means there is no Windows folder. Joining "Fonts" to an empty path would give a
// relative path and point into the current directory, so callers test for empty before they add a
// file name.
std::filesystem::path WindowsFonts(const std::filesystem::path& windows) {
  return windows.empty() ? std::filesystem::path() : windows / "Fonts";
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (const std::string_view candidate : keys)
    if (key == candidate) return true;
  return false;
}

}  // namespace

// Style is 0 for regular, 1 for bold, 2 for italic and 3 for both. With a Windows folder, "arial"
// in style 3 gives arialbi.ttf, arialbd.ttf, ariali.ttf, then arial.ttf and the two macOS paths.
Paths OfficeTrueTypeFont::CandidateStyledFamilyPaths(std::string_view familyKey, int style,
                                                     const CancellationToken& cancellation,
                                                     const std::filesystem::path& windows) {
  cancellation.ThrowIfCancellationRequested();
  Paths paths;
  const std::filesystem::path fonts = WindowsFonts(windows);
  // The range test on style guards the array index below; another value skips the table and still
  // gets the known paths.
  if (const auto found = kFamilyFiles.find(familyKey);
      !fonts.empty() && found != kFamilyFiles.end() && style >= 0 && style <= 3) {
    const auto& files = found->second;
    const auto add = [&](std::string_view file) {
      // Tahoma has no italic file, so style 2 adds nothing here and tahoma.ttf follows from the
      // known paths.
      if (!file.empty()) paths.push_back(fonts / file);
    };
    add(files[static_cast<std::size_t>(style)]);
    // Without a bold italic file, a face with one of the two traits is preferred to the regular
    // one.
    if (style == 3) {
      add(files[1]);
      add(files[2]);
    }
  }
  // These come last because they ignore the style. For style 0 they can repeat a file added above,
  // as with arial.ttf.
  for (std::filesystem::path& path : CandidateKnownFamilyPaths(familyKey, windows))
    paths.push_back(std::move(path));
  return paths;
}

// The order is CJK paths, the "sfns" file, Windows files, then absolute paths. An unknown key
// gives an empty list.
Paths OfficeTrueTypeFont::CandidateKnownFamilyPaths(std::string_view familyKey,
                                                    const std::filesystem::path& windows) {
  Paths paths = CandidateCjkFamilyPaths(familyKey, windows);
  if (familyKey == "sfns") paths.emplace_back("/System/Library/Fonts/SFNS.ttf");
  const std::filesystem::path fonts = WindowsFonts(windows);
  if (const auto found = kKnownWindowsFiles.find(familyKey);
      !fonts.empty() && found != kKnownWindowsFiles.end())
    for (const std::string_view file : found->second) paths.push_back(fonts / file);
  if (const auto found = kKnownPaths.find(familyKey); found != kKnownPaths.end())
    for (const std::string_view path : found->second) paths.emplace_back(path);
  return paths;
}

Paths OfficeTrueTypeFont::CandidateCjkFamilyPaths(std::string_view familyKey,
                                                  const std::filesystem::path& windows) {
  Paths paths;
  // Both the simplified and the traditional key lead to the same collection.
  if (IsOneOf(familyKey, {"songtisc", "songtitc"}))
    paths.emplace_back("/System/Library/Fonts/Supplemental/Songti.ttc");
  if (familyKey == "arialunicodems") {
    paths.emplace_back("/System/Library/Fonts/Supplemental/Arial Unicode.ttf");
    paths.emplace_back("/Library/Fonts/Arial Unicode.ttf");
  }
  const std::filesystem::path fonts = WindowsFonts(windows);
  if (const auto found = kCjkWindowsFiles.find(familyKey); !fonts.empty() && found != kCjkWindowsFiles.end())
    paths.push_back(fonts / found->second);
  // Stays empty unless the key is one of the eight Noto CJK names. The four regional keys of a
  // design share one collection file, which is tried in two Linux folders.
  std::string_view noto;
  if (IsOneOf(familyKey, {"notosanscjksc", "notosanscjktc", "notosanscjkjp", "notosanscjkkr"}))
    noto = "NotoSansCJK-Regular.ttc";
  if (IsOneOf(familyKey, {"notoserifcjksc", "notoserifcjktc", "notoserifcjkjp", "notoserifcjkkr"}))
    noto = "NotoSerifCJK-Regular.ttc";
  if (!noto.empty()) {
    paths.push_back(std::filesystem::path("/usr/share/fonts/opentype/noto") / noto);
    paths.push_back(std::filesystem::path("/usr/share/fonts/truetype/noto") / noto);
  }
  return paths;
}

// Further weights of Segoe UI and their italics; the four basic styles are in the family table
// under "segoeui".
Paths OfficeTrueTypeFont::SegoeUiWeightPaths(const std::filesystem::path& windows) {
  Paths paths;
  const std::filesystem::path fonts = WindowsFonts(windows);
  if (fonts.empty()) return paths;
  for (const char* file : {"segoeuil.ttf", "seguili.ttf", "seguisl.ttf", "seguisli.ttf", "seguisb.ttf",
                           "seguisbi.ttf", "seguibl.ttf", "seguibli.ttf"})
    paths.push_back(fonts / file);
  return paths;
}

// Returns a reference into static data, also for an unknown key, so the caller may hold it without
// a copy.
const Names& OfficeTrueTypeFont::CjkSubstituteFamilies(std::string_view familyKey) {
  static const Names kNone;
  const auto found = kCjkSubstitutes.find(familyKey);
  return found == kCjkSubstitutes.end() ? kNone : found->second;
}

// The first match decides. Generic words such as "serif" are replaced by real families, while
// "Helvetica", "Times", "Courier" and the CJK names stay first in their own list, since a font of
// that name may be installed. Any other name comes back alone.
Names OfficeTrueTypeFont::ExpandGenericFontFamily(std::string_view family) {
  if (OfficeSystemFontFamilyAliases::IsSystemUi(family) || text::EqualsIgnoringAsciiCase(family, "math"))
    return OfficeSystemFontFamilyAliases::Expand(family);
  // The key is for comparison; the returned name keeps the caller's spelling.
  const std::string key = NormalizeFamilyKey(family);
  const std::string name(family);
  if (const Names& substitutes = CjkSubstituteFamilies(key); !substitutes.empty()) {
    Names names{name};
    names.insert(names.end(), substitutes.begin(), substitutes.end());
    return names;
  }
  if (IsOneOf(key, {"sansserif", "sans"}))
    return {"Aptos", "Calibri", "Arial", "Segoe UI", "Liberation Sans", "DejaVu Sans"};
  if (key == "serif") return {"Times New Roman", "Georgia", "Liberation Serif", "DejaVu Serif"};
  if (key == "helvetica") return {name, "Arial", "Liberation Sans"};
  if (IsOneOf(key, {"times", "timesroman"})) return {name, "Times New Roman", "Liberation Serif"};
  if (key == "courier") return {name, "Courier New", "Liberation Mono"};
  if (IsOneOf(key, {"monospace", "mono"}))
    return {"Consolas", "Courier New", "Liberation Mono", "DejaVu Sans Mono"};
  return {name};
}

// The parsed names "Helvetica" and "Arial", where neither is a system UI name, give Helvetica,
// Arial, Liberation Sans: the second name was already added by expanding the first.
Names OfficeTrueTypeFont::ExpandFontFamilyFallbacks(std::string_view familyList) {
  Names names;
  std::set<std::u16string> seen;  // lower-cased
  for (const std::u16string& parsed : OfficeFontFamilyParser::Parse(
           text::Utf8ToUtf16(familyList), kMaximumNames, kMaximumNameLength, false, false)) {
    for (std::string& name : ExpandGenericFontFamily(text::Utf16ToUtf8(parsed))) {
      // The first occurrence keeps its place, so the order of preference holds. Comparison ignores
      // case but not spaces: "Courier New" and "CourierNew" remain two names.
      if (!seen.insert(text::ToLowerInvariant(text::Utf8ToUtf16(name))).second) continue;
      names.push_back(std::move(name));
      // Tested after each addition, so the list ends at 32 names even in the middle of one name's
      // expansion.
      if (names.size() == kMaximumNames) return names;
    }
  }
  return names;
}

// General text fonts for when no particular family is wanted, as no key is taken. Eight macOS and
// Linux paths come first, and a Windows folder adds two more, so the list is never empty.
Paths OfficeTrueTypeFont::CandidatePaths(const std::filesystem::path& windows) {
  Paths paths;
  for (const char* path : {"/System/Library/Fonts/Supplemental/Arial.ttf", "/Library/Fonts/Arial.ttf",
                           "/System/Library/Fonts/SFNS.ttf", "/System/Library/Fonts/SFCompact.ttf",
                           "/System/Library/Fonts/HelveticaNeue.ttc", "/System/Library/Fonts/Geneva.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"})
    paths.emplace_back(path);
  const std::filesystem::path fonts = WindowsFonts(windows);
  if (!fonts.empty()) {
    paths.push_back(fonts / "arial.ttf");
    paths.push_back(fonts / "segoeui.ttf");
  }
  return paths;
}

}  // namespace marlune::core::fonts
