/*
 * Holds the five built-in themes as plain data tables and turns each into a shared, immutable
 * OfficeTheme. The first call of an accessor such as Modern or Dark enters BuiltIns, which runs
 * Build on all five tables and keeps the results. Build reads the arrays by index, so the order of
 * values in the tables and the indexes in Build must change together.
 */
#include <array>
#include <cstdint>

#include "core/office/themes/OfficeTheme.h"

namespace marlune::core {
namespace {

// Each cast keeps the low 8 bits: 0x3F64D7 gives 0x3F, then 0x64 out of 0x3F64, then 0xD7.
constexpr OfficeColor Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

// These name a role instead of an RGB value, so one constant follows the palette of each theme:
// kAccent1 stands for 3F64D7 in Modern and 1F3A5F in Classic.
constexpr OfficeColor kText(OfficeColorRole::Text);
constexpr OfficeColor kTextMuted(OfficeColorRole::TextMuted);
constexpr OfficeColor kBackground(OfficeColorRole::Background);
constexpr OfficeColor kAccent1(OfficeColorRole::Accent1);
constexpr OfficeColor kAccent2(OfficeColorRole::Accent2);

// The five font stacks the built-in themes choose from.
enum class Stack { SansA, SansB, SansC, SerifD, SerifE };

// In the stacks led by Calibri, Arial, Cambria and Georgia the second name is a font with matching
// character widths, so text keeps its line breaks when the first is not installed. Each stack ends
// in a generic family.
OfficeThemeFont Font(Stack stack) {
  switch (stack) {
    case Stack::SansA:
      return {"Aptos", {"Calibri", "Carlito", "Helvetica Neue", "Arial", "Liberation Sans", "sans-serif"}};
    case Stack::SansB:
      return {"Calibri", {"Carlito", "Aptos", "Helvetica Neue", "Arial", "Liberation Sans", "sans-serif"}};
    case Stack::SansC:
      return {"Arial", {"Liberation Sans", "Arimo", "Helvetica Neue", "Helvetica", "sans-serif"}};
    case Stack::SerifD:
      return {"Cambria", {"Caladea", "Georgia", "Liberation Serif", "Times New Roman", "serif"}};
    case Stack::SerifE:
      return {"Georgia", {"Gelasio", "Cambria", "Caladea", "Liberation Serif", "serif"}};
  }
  // Reached only for a value outside the five enumerators, which then gets the SansA stack.
  return Font(Stack::SansA);
}

// A rule of width 0 is no rule.
struct Rule {
  OfficeColor color;
  double width;
};
// The colour here has no effect, because MakeRule tests the width first.
constexpr Rule kNoRule{kText, 0};

// One built-in theme; sizes in points, spacings as before/after pairs.
struct ThemeData {
  // The tables fill these members by position. Two neighbours of one type, such as borderWidth and
  // cellPadding, could be swapped here without a compile error, and the tables would then give
  // each the other's value.
  const char* name;
  std::array<OfficeColor, 12> palette;  // background, text, textMuted, accent1-6, success, warning, danger
  Stack heading, body, chart;
  // A std::array accepts fewer values than its size and fills the rest with 0, so a forgotten
  // entry would compile and give a size of 0 pt.
  std::array<double, 9> typeScale;  // title, heading1-6, body, caption
  std::array<double, 7> spacing;    // paragraph before and after, list indent, slide margins t r b l
  std::array<double, 4> page;       // margins top, right, bottom, left
  double lineSpacing;
  bool boldHeadings;
  std::array<OfficeColor, 4> textColors;  // title, subtitle, heading, secondary
  Rule titleRule;
  // Modern's {0, 6, 18, 6, 14, 4, 12, 3} reads as title 0/6, heading1 18/6, heading2 14/4 and
  // heading3 12/3.
  std::array<double, 8> headingSpacing;    // title, heading1, heading2, heading3
  std::array<OfficeColor, 4> tableColors;  // header fill and text, stripe fill, border
  double borderWidth, cellPadding;
  Rule headerRule;
  bool tableFirstFlag;
  double axisFontSize, titleFontSize;
  std::array<OfficeColor, 3> chartColors;  // gridlines, axis, labels
  double gridlineWidth, lineWidth;
  // Must stay within 0 to 500, or the chart style's constructor throws while the themes are being
  // built.
  std::int32_t barGapPercent;
  bool chartFirstFlag;
  std::int32_t chartSetting;
  // In all five tables the first two values repeat the stripe fill and border of tableColors, as
  // F6F8FB and DCE2EA do in Modern. They are separate literals, so a change to one does not reach
  // the other.
  std::array<OfficeColor, 6> surfaces;  // surface, border, accent, success, warning, danger
  double footerFontSize;
  Rule footerRule;
};

// The header fill is pale, so the header text keeps the ordinary text role and a 1 pt accent rule
// sets the header off.
const ThemeData kModern{
    "Modern",
    {Hex(0xFFFFFF), Hex(0x1B2433), Hex(0x5B6575), Hex(0x3F64D7), Hex(0xDC7536), Hex(0x058E80), Hex(0xA52758),
     Hex(0x3F2F6B), Hex(0x255319), Hex(0x08684A), Hex(0x865500), Hex(0xBF3B2C)},
    Stack::SansA,
    Stack::SansA,
    Stack::SansA,
    {28, 20, 15, 12.5, 11, 11, 10, 11, 9},
    {0, 8, 18, 36, 48, 36, 48},
    {64, 64, 56, 64},
    1.2,
    true,
    {kText, kAccent1, kText, kAccent1},
    kNoRule,
    {0, 6, 18, 6, 14, 4, 12, 3},
    {Hex(0xEAF0FC), kText, Hex(0xF6F8FB), Hex(0xDCE2EA)},
    0.5,
    5,
    {kAccent1, 1},
    true,
    9,
    12,
    {Hex(0xE6EAF0), Hex(0xC9D0DA), kTextMuted},
    0.5,
    2,
    60,
    false,
    5,
    {Hex(0xF6F8FB), Hex(0xDCE2EA), Hex(0xECF0FB), Hex(0xE1EDE9), Hex(0xF0EBE0), Hex(0xF7E7E6)},
    8.5,
    kNoRule};

// The header is filled with accent 1 and its text takes the background role, so a new accent must
// stay dark enough for white text.
const ThemeData kClassic{
    "Classic",
    {Hex(0xFFFFFF), Hex(0x1F1F1F), Hex(0x5C5850), Hex(0x1F3A5F), Hex(0xBB8842), Hex(0x8A1D3E), Hex(0x03655B),
     Hex(0x3A85AD), Hex(0xA3553A), Hex(0x08684A), Hex(0x865500), Hex(0xBF3B2C)},
    Stack::SerifD,
    Stack::SerifD,
    Stack::SansB,
    {30, 20, 15.5, 13, 11.5, 11, 10.5, 11, 9},
    {0, 10, 20, 40, 54, 40, 54},
    {72, 72, 64, 72},
    1.25,
    true,
    {kAccent1, Hex(0x8A6427), kAccent1, kAccent1},
    {kAccent2, 1.5},
    {0, 4, 20, 8, 16, 6, 12, 4},
    {kAccent1, kBackground, Hex(0xF7F4EE), Hex(0xD9D1C3)},
    0.5,
    5,
    kNoRule,
    true,
    9,
    12,
    {Hex(0xE7E2D8), Hex(0xBDB4A4), kTextMuted},
    0.5,
    1.75,
    70,
    false,
    1,
    {Hex(0xF7F4EE), Hex(0xD9D1C3), Hex(0xE9EBEF), Hex(0xE1EDE9), Hex(0xF0EBE0), Hex(0xF7E7E6)},
    9,
    {Hex(0xD9D1C3), 0.5}};

// The header fill is the background role, so the 1 pt rule in the text colour is what separates
// the header from the rows.
const ThemeData kMinimal{
    "Minimal",
    {Hex(0xFFFFFF), Hex(0x1A1A1A), Hex(0x616161), Hex(0x353535), Hex(0xBE3E2B), Hex(0x0287B8), Hex(0xB28C54),
     Hex(0x00655C), Hex(0x5A3E6D), Hex(0x08684A), Hex(0x865500), Hex(0xBF3B2C)},
    Stack::SansC,
    Stack::SansC,
    Stack::SansC,
    {24, 16, 12.5, 10.5, 10, 10, 9, 10, 8.5},
    {0, 6, 14, 32, 40, 32, 40},
    {56, 56, 48, 56},
    1.25,
    true,
    {kText, kTextMuted, kText, kText},
    kNoRule,
    {0, 4, 16, 4, 12, 3, 10, 2},
    {kBackground, kText, Hex(0xF4F4F4), Hex(0xD6D6D6)},
    0.5,
    4,
    {kText, 1},
    false,
    8,
    10.5,
    {Hex(0xE8E8E8), Hex(0x1A1A1A), kTextMuted},
    0.5,
    1.5,
    80,
    false,
    5,
    {Hex(0xF4F4F4), Hex(0xD6D6D6), Hex(0xEBEBEB), Hex(0xE1EDE9), Hex(0xF0EBE0), Hex(0xF7E7E6)},
    8,
    kNoRule};

// The only built-in theme with different heading and body stacks, with headings that are not bold,
// and with slide margins that differ at top and bottom (44 and 40).
const ThemeData kBoardroom{
    "Boardroom",
    {Hex(0xFFFFFF), Hex(0x16202E), Hex(0x586274), Hex(0x14335C), Hex(0xB0883E), Hex(0x5181B9), Hex(0x882139),
     Hex(0x00655C), Hex(0x766386), Hex(0x08684A), Hex(0x865500), Hex(0xBF3B2C)},
    Stack::SerifE,
    Stack::SansA,
    Stack::SansA,
    {32, 22, 16, 13, 12, 11, 10.5, 11, 9},
    {0, 10, 20, 44, 60, 40, 60},
    {72, 72, 64, 72},
    1.25,
    false,
    {kAccent1, Hex(0x876630), kAccent1, kAccent1},
    {kAccent2, 2},
    {0, 6, 22, 8, 16, 6, 12, 4},
    {kAccent1, kBackground, Hex(0xF3F5F8), Hex(0xD3D9E2)},
    0.5,
    6,
    kNoRule,
    true,
    9,
    12,
    {Hex(0xE4E8EE), Hex(0xC3CAD5), kTextMuted},
    0.5,
    2.25,
    60,
    true,
    5,
    {Hex(0xF3F5F8), Hex(0xD3D9E2), Hex(0xE8EBEF), Hex(0xE1EDE9), Hex(0xF0EBE0), Hex(0xF7E7E6)},
    8.5,
    {Hex(0xD3D9E2), 0.5}};

// Sizes and spacings equal Modern's except for the line spacing, 1.25 against 1.2. The text roles
// turn light through the palette, but the fixed header, stripe and surface colours need dark
// values of their own.
const ThemeData kDark{
    "Dark",
    {Hex(0x0F1620), Hex(0xE7ECF2), Hex(0x9AA6B5), Hex(0x68A1F9), Hex(0xF2B349), Hex(0x90E7D6), Hex(0xC84F7B),
     Hex(0x675DAD), Hex(0x6E974B), Hex(0x3FA66E), Hex(0xF2C14E), Hex(0xFF8F8F)},
    Stack::SansA,
    Stack::SansA,
    Stack::SansA,
    {28, 20, 15, 12.5, 11, 11, 10, 11, 9},
    {0, 8, 18, 36, 48, 36, 48},
    {64, 64, 56, 64},
    1.25,
    true,
    {kText, kAccent1, kText, kAccent1},
    kNoRule,
    {0, 6, 18, 6, 14, 4, 12, 3},
    {Hex(0x1E2A39), kText, Hex(0x151F2B), Hex(0x2A3747)},
    0.5,
    5,
    {kAccent1, 1},
    true,
    9,
    12,
    {Hex(0x243142), Hex(0x3A4859), kTextMuted},
    0.5,
    2,
    60,
    false,
    5,
    {Hex(0x151F2B), Hex(0x2A3747), Hex(0x182436), Hex(0x18302E), Hex(0x383528), Hex(0x3A2C34)},
    8.5,
    kNoRule};

// Gives the tables' bare numbers their unit. Heading spacings get theirs in OfficeTheme::S, while
// lineSpacing and barGapPercent are passed on without one.
OfficeLength Pt(double points) {
  return OfficeLength::FromPoints(points);
}

// The exact comparison with 0 is enough because the widths are literals: {kAccent2, 1.5} becomes a
// 1.5 pt rule, kNoRule becomes None.
OfficeThemeRule MakeRule(const Rule& rule) {
  return rule.width == 0 ? OfficeThemeRule::None() : OfficeThemeRule(rule.color, Pt(rule.width));
}

std::shared_ptr<const OfficeTheme> Build(const ThemeData& d) {
  const auto& p = d.palette;
  const auto& t = d.typeScale;
  const auto& s = d.spacing;
  const auto& h = d.headingSpacing;
  // Every built-in theme's series follow its accents in order, and its
  // table's second flag and settings are the same.
  std::vector<OfficeColor> series;
  // The cast counts on Accent1 to Accent6 having the values 1 to 6; renumbering the roles would
  // change the series colours without a compile error.
  for (int role = 1; role <= 6; ++role) series.emplace_back(static_cast<OfficeColorRole>(role));
  // The chart stack serves both the axis and the title font. The footer text colour is not in the
  // tables: it is the muted text role for each theme.
  return std::make_shared<const OfficeTheme>(
      d.name, OfficeThemePalette(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11]),
      OfficeThemeFonts(Font(d.heading), Font(d.body)),
      OfficeThemeTypeScale(Pt(t[0]), Pt(t[1]), Pt(t[2]), Pt(t[3]), Pt(t[4]), Pt(t[5]), Pt(t[6]), Pt(t[7]),
                           Pt(t[8])),
      OfficeThemeTableStyle(d.tableColors[0], d.tableColors[1], d.tableColors[2], d.tableColors[3],
                            Pt(d.borderWidth), Pt(d.cellPadding), MakeRule(d.headerRule), d.tableFirstFlag,
                            true, OfficeThemeTableBorderMode{0}, 2),
      OfficeThemeChartStyle(std::move(series), Font(d.chart), Font(d.chart), Pt(d.axisFontSize),
                            Pt(d.titleFontSize), d.chartColors[0], d.chartColors[1], d.chartColors[2],
                            Pt(d.gridlineWidth), Pt(d.lineWidth), d.barGapPercent, d.chartFirstFlag, true,
                            d.chartSetting),
      OfficeThemeSpacing(Pt(s[0]), Pt(s[1]), Pt(s[2]), Pt(s[3]), Pt(s[4]), Pt(s[5]), Pt(s[6])),
      OfficeThemeTextStyle(d.lineSpacing, d.boldHeadings, d.textColors[0], d.textColors[1], d.textColors[2],
                           d.textColors[3], MakeRule(d.titleRule), OfficeTheme::S(h[0], h[1]),
                           OfficeTheme::S(h[2], h[3]), OfficeTheme::S(h[4], h[5]),
                           OfficeTheme::S(h[6], h[7])),
      OfficeThemeSurfaces(d.surfaces[0], d.surfaces[1], d.surfaces[2], d.surfaces[3], d.surfaces[4],
                          d.surfaces[5]),
      OfficeThemePage(Pt(d.page[0]), Pt(d.page[1]), Pt(d.page[2]), Pt(d.page[3])),
      OfficeThemeFooter(MakeRule(d.footerRule), Pt(d.footerFontSize), kTextMuted));
}

// Built together, in this order, at the first use of any of them.
const std::array<std::shared_ptr<const OfficeTheme>, 5>& BuiltIns() {
  // A local static is initialised once even when several threads arrive together. If a Build
  // throws, nothing is kept and the next call starts again.
  static const std::array<std::shared_ptr<const OfficeTheme>, 5> themes{
      Build(kModern), Build(kClassic), Build(kMinimal), Build(kBoardroom), Build(kDark)};
  return themes;
}

}  // namespace

// The accessors' indexes are positions in the BuiltIns initialiser, so reordering it would hand
// out the wrong theme. The reference returned points into that static array.
const std::shared_ptr<const OfficeTheme>& OfficeTheme::Modern() {
  return BuiltIns()[0];
}
const std::shared_ptr<const OfficeTheme>& OfficeTheme::Classic() {
  return BuiltIns()[1];
}
const std::shared_ptr<const OfficeTheme>& OfficeTheme::Minimal() {
  return BuiltIns()[2];
}
const std::shared_ptr<const OfficeTheme>& OfficeTheme::Boardroom() {
  return BuiltIns()[3];
}
const std::shared_ptr<const OfficeTheme>& OfficeTheme::Dark() {
  return BuiltIns()[4];
}

}  // namespace marlune::core
