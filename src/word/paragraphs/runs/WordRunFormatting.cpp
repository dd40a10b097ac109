/*
 * Works out how Word content is painted: run highlights, shading fills, theme colours and table
 * cell shading. A run's sources are visited from its own properties through character, paragraph
 * and table styles to the document defaults, and the first with an answer wins. Conditional table
 * formats depend on a per-table state holding cell positions, band sizes and the look mask.
 * BeginConversionScope installs thread-local caches for styles roots, style chains, table states,
 * highlights and fills. They hold XML nodes and are not refreshed, so styles and tables must stay
 * unchanged while a scope is open.
 */
#include "word/paragraphs/runs/WordRunFormatting.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <set>

#include "core/Errors.h"
#include "core/math/Rounding.h"
#include "core/office/colors/OfficeColorTransforms.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableCellSpanResolver.h"
#include "word/tables/WordTableContent.h"
#include "word/tables/WordTableRow.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;
using core::OfficeColor;
using State = WordRunFormatting::TableRunPaintState;

// The cache set of the conversion running on this thread.
thread_local WordRunFormatting::RunPaintConversion* currentConversion = nullptr;

// Returns a view into the given text, so that text must outlive the result. Text made of nothing
// but space, tab, CR and LF gives an empty view.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Changes only A to Z, so the result doesn't depend on the locale and the bytes of non-ASCII UTF-8
// characters pass unchanged.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

// Lowers the text but not the prefix, so the prefix has to be given in lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AsciiLower(text.substr(0, prefix.size())) == prefix;
}

// Matches exact case; "True" and a missing attribute both read as off.
bool IsOnText(std::optional<std::string_view> text) {
  return text && (*text == "1" || *text == "true" || *text == "on");
}

// The first attribute with that exact local name, in any namespace.
std::optional<std::string_view> GetWordAttribute(pugi::xml_node element, std::string_view localName) {
  return ox::AttributeByLocalName(element, localName);
}

// Hexadecimal text of up to eight digits as a signed 32-bit value.
std::optional<std::int32_t> TryParseHexByte(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view digits = Trim(*text);
  // More than eight digits are refused because they could not fit 32 bits. Eight digits may still
  // set the sign bit: FFFFFFFF becomes -1, which the callers' clamping turns into 0.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The whole text has to be digits: "7G" stops at the G and gives none, and so does "0x33", since
  // from_chars takes no prefix.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Maps a byte to the range 0 to 1, so 128 gives about 0.502; values outside 0 to 255 are clamped
// first.
double Ratio(std::int32_t value) {
  return std::clamp(value, 0, 255) / 255.0;
}

// Word's theme tint moves each channel towards white by the tint byte over
// 255 and drops the fraction: accent 4472C4 at tint 33 paints D9E2F3, where
// rounding would give DAE3F3. Whole-number arithmetic keeps the exact
// quotients (tint 7F on black is 128, not 127.99…).
OfficeColor ApplyWordThemeTint(const OfficeColor& color, std::int32_t tint) {
  const int ratio = std::clamp(tint, 0, 255);
  auto channel = [ratio](std::uint8_t value) {
    // The division comes before the addition: channel 0x44 at tint 0x33 is 68 * 51 / 255 = 13,
    // plus 204 gives 217, which is D9. A tint of FF keeps the channel and 00 makes it white.
    return static_cast<std::uint8_t>(value * ratio / 255 + 255 - ratio);
  };
  return {channel(color.R()), channel(color.G()), channel(color.B()), color.A()};
}

// Gives the theme colour as RGB hex, or none when the token is missing or the scheme can't resolve
// it, which lets callers fall back to a literal colour. The shade is applied before the tint when
// both are present, and the order matters because each works on the result of the step before. A
// modifier that isn't hexadecimal is skipped and the colour stays as it was.
std::optional<std::string> ResolveThemeColor(std::optional<std::string_view> token,
                                             std::optional<std::string_view> tint, pugi::xml_node scheme,
                                             std::optional<std::string_view> shade) {
  if (!token) return std::nullopt;
  std::optional<OfficeColor> color =
      core::OfficeOpenXmlThemeColorResolver::ResolveSchemeColor(scheme, *token);
  if (!color) return std::nullopt;
  if (std::optional<std::int32_t> value = TryParseHexByte(shade)) {
    color = core::OfficeColorTransforms::Shade(*color, Ratio(*value));
  }
  if (std::optional<std::int32_t> value = TryParseHexByte(tint)) {
    color = ApplyWordThemeTint(*color, *value);
  }
  return color->ToRgbHex();
}

std::optional<OfficeColor> ParseHex(std::optional<std::string_view> text) {
  OfficeColor color;
  if (!text || !OfficeColor::TryParseHex(*text, color)) return std::nullopt;
  return color;
}

// Prefers the theme colour and takes the literal attribute when the theme gives none. The theme
// attributes are found by local name in whatever namespace they have, whereas the literal must
// match its qualified name. A literal that can't be parsed as hex gives none, and the caller
// chooses the default.
std::optional<OfficeColor> ThemeOrLiteral(pugi::xml_node shading, pugi::xml_node scheme,
                                          std::string_view theme, std::string_view tint,
                                          std::string_view shade, ox::QName literal) {
  std::optional<std::string> themed =
      ResolveThemeColor(GetWordAttribute(shading, theme), GetWordAttribute(shading, tint), scheme,
                        GetWordAttribute(shading, shade));
  if (themed) {
    if (std::optional<OfficeColor> color = ParseHex(*themed)) return color;
  }
  return ParseHex(ox::Attribute(shading, literal));
}

// Returns the literal attribute as it stands when no theme colour resolves, so callers may receive
// text such as "auto" instead of hex digits. The fallback is the name of that attribute, since
// colour elements and borders keep it under different names.
std::optional<std::string> ResolveElementColor(pugi::xml_node element, WordDocument& document,
                                               ox::QName fallback) {
  if (!element) return std::nullopt;
  std::optional<std::string_view> theme = ox::Attribute(element, names::w::themeColor);
  if (theme) {
    std::optional<std::string> themed = ResolveThemeColor(theme, ox::Attribute(element, names::w::themeTint),
                                                          WordRunFormatting::GetLiveColorScheme(document),
                                                          ox::Attribute(element, names::w::themeShade));
    if (themed) return themed;
  }
  std::optional<std::string_view> raw = ox::Attribute(element, fallback);
  if (!raw) return std::nullopt;
  return std::string(*raw);
}

pugi::xml_node FindStyle(pugi::xml_node stylesRoot, std::string_view id, std::string_view type) {
  for (pugi::xml_node style : ox::ElementChildren(stylesRoot, names::w::style)) {
    if (ox::Attribute(style, names::w::styleId) != id) continue;
    std::optional<std::string_view> styleType = ox::Attribute(style, names::w::type);
    // A style with a missing or empty type matches whichever type is asked for; one of another
    // type is passed over and the search goes on to later styles with the same id.
    if (!styleType || styleType->empty() || *styleType == type) return style;
  }
  return {};
}

// Lists the named style and those it is based on, nearest first, so a walk over the chain meets
// overriding properties before inherited ones. A blank id starts from the default style of the
// type. An id that names no style gives an empty chain and doesn't fall back to the default.
std::vector<pugi::xml_node> EnumerateStyleChain(pugi::xml_node stylesRoot,
                                                std::optional<std::string_view> styleId,
                                                std::string_view type) {
  std::vector<pugi::xml_node> chain;
  if (!stylesRoot) return chain;
  std::string id(styleId.value_or(""));
  if (Trim(id).empty()) {
    id.clear();
    for (pugi::xml_node style : ox::ElementChildren(stylesRoot, names::w::style)) {
      // The default style must state its type here, unlike in FindStyle, which also accepts a
      // style without one.
      if (ox::Attribute(style, names::w::type) == type &&
          IsOnText(ox::Attribute(style, names::w::defaultAttr))) {
        id = std::string(ox::Attribute(style, names::w::styleId).value_or(""));
        break;
      }
    }
  }
  std::set<std::string> visited;
  // The visited set ends a circular w:basedOn: A based on B based on A gives A, B and stops.
  while (!Trim(id).empty() && visited.insert(id).second) {
    pugi::xml_node style = FindStyle(stylesRoot, id, type);
    if (!style) break;
    chain.push_back(style);
    id = std::string(ox::Attribute(ox::FirstChild(style, names::w::basedOn), names::w::val).value_or(""));
  }
  return chain;
}

// The chain kept by the conversion running on this thread, made on first
// request; null outside a conversion or without a styles root.
const std::vector<pugi::xml_node>* FindConversionStyleChain(pugi::xml_node stylesRoot,
                                                            std::optional<std::string_view> styleId,
                                                            std::string_view styleType) {
  if (!currentConversion || !stylesRoot) return nullptr;
  auto& chains = currentConversion->StyleChains;
  if (auto found = chains.find(std::make_tuple(stylesRoot, styleId, styleType)); found != chains.end())
    return &found->second;
  // The stored key owns its strings, because the views passed in may point to text that goes away
  // before the conversion ends. The copies are made only when the lookup above misses.
  auto key = std::make_tuple(stylesRoot, styleId ? std::optional<std::string>(*styleId) : std::nullopt,
                             std::string(styleType));
  return &chains.emplace(std::move(key), EnumerateStyleChain(stylesRoot, styleId, styleType)).first->second;
}

bool IsBuiltInNormalTableStyle(pugi::xml_node style) {
  std::optional<std::string_view> id = ox::Attribute(style, names::w::styleId);
  return id == "TableNormal" || id == "NormalTable";
}

// Keeps the styles that come before the first built-in normal table style, which is cut off
// together with its bases. A chain of Grid, TableNormal leaves Grid alone; a chain without such a
// style is kept whole.
std::vector<pugi::xml_node> EffectiveStylesOf(const std::vector<pugi::xml_node>& all) {
  auto cut = std::find_if(all.begin(), all.end(), IsBuiltInNormalTableStyle);
  return std::vector<pugi::xml_node>(all.begin(), cut);
}

std::optional<std::string_view> TableStyleId(pugi::xml_node table) {
  return ox::Attribute(ox::FirstChild(ox::FirstChild(table, names::w::tblPr), names::w::tblStyle),
                       names::w::val);
}

// Throws instead of wrapping, since the spans come from the document: two cells in a row with a
// w:gridSpan of 2147483647 would otherwise give a negative column.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  return sum;
}

// A value that is missing, unreadable, negative or beyond 32 bits counts as 0, so such a
// w:gridBefore or w:gridAfter adds no columns.
std::int32_t NonNegativeValue(pugi::xml_node element) {
  std::optional<std::int64_t> value =
      core::text::ParseInt64(ox::Attribute(element, names::w::val).value_or(""));
  return value && *value > 0 && *value <= INT32_MAX ? static_cast<std::int32_t>(*value) : 0;
}

// Gathers what the conditional formats of a table depend on: its styles, band sizes, look mask and
// the grid position of its cells. The styles come first because they decide whether the rows need
// to be walked. The token is checked during that walk, so a cancelled conversion leaves by
// exception without a state.
std::shared_ptr<State> BuildTableRunPaintState(pugi::xml_node table, pugi::xml_node stylesRoot,
                                               const core::CancellationToken& cancellation) {
  auto state = std::make_shared<State>();
  state->AllStyles = WordRunFormatting::GetStyleChain(stylesRoot, TableStyleId(table), "table");
  state->EffectiveStyles = EffectiveStylesOf(state->AllStyles);
  auto bandSize = [&](ox::QName name) {
    // The nearest style with a number that fits 32 bits wins, and 1 stands in when none has one.
    // Zero and negative sizes are passed on; EnumerateTableRunConditions makes no bands from them,
    // which also keeps it from dividing by zero.
    for (pugi::xml_node style : state->EffectiveStyles) {
      pugi::xml_node band = ox::FirstChild(ox::FirstChild(style, names::w::tblPr), name);
      if (std::optional<std::string_view> value = ox::Attribute(band, names::w::val)) {
        std::optional<std::int64_t> parsed = core::text::ParseInt64(*value);
        if (parsed && *parsed >= INT32_MIN && *parsed <= INT32_MAX) return static_cast<std::int32_t>(*parsed);
      }
    }
    return 1;
  };
  state->RowBandSize = bandSize(names::w::tblStyleRowBandSize);
  state->ColumnBandSize = bandSize(names::w::tblStyleColBandSize);
  for (pugi::xml_node style : state->AllStyles) {
    for (pugi::xml_node conditional : ox::ElementChildren(style, names::w::tblStylePr)) {
      pugi::xml_node cellProperties = ox::FirstChild(conditional, names::w::tcPr);
      // A conditional format counts only when it has run properties with content, cell shading or
      // cell borders. All styles are examined, so a format in a style cut from EffectiveStyles
      // also sets the flag.
      if (ox::FirstElement(ox::FirstChild(conditional, names::w::rPr)) ||
          ox::FirstChild(cellProperties, names::w::shd) ||
          ox::FirstChild(cellProperties, names::w::tcBorders)) {
        state->HasConditionalFormats = true;
      }
    }
  }
  bool hasBorders = ox::FirstChild(ox::FirstChild(table, names::w::tblPr), names::w::tblBorders);
  for (pugi::xml_node style : state->EffectiveStyles) {
    hasBorders = hasBorders || ox::FirstChild(ox::FirstChild(style, names::w::tblPr), names::w::tblBorders);
  }
  // Without such formats or borders the cells get no positions, and EnumerateTableRunConditions
  // then answers with no conditions for them.
  if (!state->HasConditionalFormats && !hasBorders) return state;

  state->LookMask =
      WordTable::GetTableLookMask(ox::FirstChild(ox::FirstChild(table, names::w::tblPr), names::w::tblLook));
  std::vector<pugi::xml_node> rows = WordTableContent::Rows(table);
  state->RowCount = static_cast<std::int32_t>(rows.size());
  bool countingHeaders = true;
  std::int32_t widest = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    cancellation.ThrowIfCancellationRequested();
    pugi::xml_node rowProperties = ox::FirstChild(rows[r], names::w::trPr);
    pugi::xml_node header = ox::FirstChild(rowProperties, names::w::tblHeader);
    // Counts only the unbroken run of header rows at the top: header, header, plain, header gives
    // 2.
    if (countingHeaders && header && WordTableRow::ReadOnOff(header)) {
      ++state->HeaderRowCount;
    } else {
      countingHeaders = false;
    }
    // The row starts after the grid columns it skips: a w:gridBefore of 1 puts its first cell at
    // column 1, so that cell doesn't count as first column.
    std::int32_t column = NonNegativeValue(ox::FirstChild(rowProperties, names::w::gridBefore));
    for (pugi::xml_node cell : WordTableContent::Cells(rows[r])) {
      // Checked again every 256 cells, because a single row can hold very many and the check at
      // its start would come too late.
      if (state->CellPositions.size() % 256 == 0) cancellation.ThrowIfCancellationRequested();
      state->CellPositions[cell] = {static_cast<std::int32_t>(r), column,
                                    WordTableCellSpanResolver::GetColumnSpan(cell)};
      std::optional<std::int64_t> span = core::text::ParseInt64(
          ox::Attribute(ox::FirstChild(ox::FirstChild(cell, names::w::tcPr), names::w::gridSpan),
                        names::w::val)
              .value_or(""));
      // Moves past the cell by its span; one that is missing, unreadable, below 2 or too large
      // moves by a single column.
      column =
          CheckedAdd(column, span && *span > 1 && *span <= INT32_MAX ? static_cast<std::int32_t>(*span) : 1);
    }
    column = CheckedAdd(column, NonNegativeValue(ox::FirstChild(rowProperties, names::w::gridAfter)));
    widest = std::max(widest, column);
  }
  // The first-row bit of the look mask makes row 0 a header even without w:tblHeader, so that row
  // banding starts below it.
  if (state->LookMask & 0x0020) state->HeaderRowCount = std::max(state->HeaderRowCount, 1);
  // An index equal to RowCount means that no row is the last row, as no row index reaches it. With
  // 5 rows, 1 header and the bit set the index is 4; a table of nothing but header rows has no
  // last row.
  state->LastRowIndex = (state->LookMask & 0x0040) && state->HeaderRowCount < state->RowCount
                            ? state->RowCount - 1
                            : state->RowCount;
  std::int32_t gridColumns = 0;
  for (pugi::xml_node column :
       ox::ElementChildren(ox::FirstChild(table, names::w::tblGrid), names::w::gridCol)) {
    if (column) ++gridColumns;
  }
  // The declared grid decides the width, and the widest row, with its skipped columns, stands in
  // when there is none.
  state->GridColumnCount = gridColumns > 0 ? gridColumns : widest;
  return state;
}

// The w:tblStylePr of the styles for each condition, last to first within a style.
template <typename Visit>
bool ForEachConditionalFormat(const State& state, pugi::xml_node cell, Visit&& visit) {
  // The condition is the outer loop, so a lastRow format of a base style is visited before a band
  // format of the table's own style. Within a condition the nearest style comes first. The walk
  // ends with true as soon as visit accepts a format.
  for (const std::string& condition : WordRunFormatting::EnumerateTableRunConditions(state, cell)) {
    for (pugi::xml_node style : state.EffectiveStyles) {
      for (pugi::xml_node format = ox::LastElement(style); format; format = ox::PreviousElement(format)) {
        if (ox::Is(format, names::w::tblStylePr) && ox::Attribute(format, names::w::type) == condition) {
          if (visit(format)) return true;
        }
      }
    }
  }
  return false;
}

// Table style sources of a run: conditional formats, then each style's own w:rPr.
template <typename Visit>
bool VisitTableRunPropertySources(const WordParagraph& run, pugi::xml_node stylesRoot, Visit&& visit) {
  // The innermost cell and its table decide, so a run in a nested table takes nothing from the
  // styles of the outer one.
  pugi::xml_node cell = ox::NearestAncestor(run.Paragraph(), names::w::tc);
  pugi::xml_node table = ox::NearestAncestor(cell, names::w::tbl);
  if (!cell || !table) return false;
  std::shared_ptr<const State> state = WordRunFormatting::GetTableRunPaintState(table, stylesRoot);
  // Properties with neither shading nor a highlight are passed over here, so visit sees just those
  // that could answer it.
  auto useful = [](pugi::xml_node properties) {
    return ox::FirstChild(properties, names::w::shd) || WordRunFormatting::ReadRunHighlight(properties);
  };
  bool stop = ForEachConditionalFormat(*state, cell, [&](pugi::xml_node format) {
    pugi::xml_node properties = ox::FirstChild(format, names::w::rPr);
    return properties && useful(properties) && visit(properties);
  });
  if (stop) return true;
  for (pugi::xml_node style : state->EffectiveStyles) {
    pugi::xml_node properties = ox::FirstChild(style, names::w::rPr);
    if (properties && useful(properties) && visit(properties)) return true;
  }
  return false;
}

// For a run that belongs to a hyperlink the properties come from the run the link reports, which
// need not be the first one in it.
pugi::xml_node DirectRunProperties(const WordParagraph& run) {
  if (const std::optional<WordHyperLink> hyperlink = run.Hyperlink())
    return ox::FirstChild(hyperlink->Run(), names::w::rPr);
  return ox::FirstChild(run.Run(), names::w::rPr);
}

pugi::xml_node DocumentDefaultRunProperties(pugi::xml_node stylesRoot) {
  return ox::FirstChild(
      ox::FirstChild(ox::FirstChild(stylesRoot, names::w::docDefaults), names::w::rPrDefault), names::w::rPr);
}

// Visits the w:rPr of each style of a chain until visit answers true; a
// conversion's chain is walked where it is kept, without a copy.
template <typename Visit>
bool VisitStyleChainRunProperties(pugi::xml_node stylesRoot, std::optional<std::string_view> styleId,
                                  std::string_view styleType, Visit&& visit) {
  // Declared outside the branch so that it outlives the loop; chain points to it when no
  // conversion keeps the styles.
  std::vector<pugi::xml_node> uncached;
  const std::vector<pugi::xml_node>* chain = FindConversionStyleChain(stylesRoot, styleId, styleType);
  if (chain == nullptr) chain = &(uncached = EnumerateStyleChain(stylesRoot, styleId, styleType));
  for (pugi::xml_node style : *chain) {
    if (pugi::xml_node properties = ox::FirstChild(style, names::w::rPr); properties && visit(properties))
      return true;
  }
  return false;
}

// Visits the run property sources in precedence order until visit answers true.
template <typename Visit>
void VisitRunPropertySources(const WordParagraph& run, bool includeDefaults, Visit&& visit) {
  // The order sets the precedence: direct properties, character style, paragraph style, table
  // style, document defaults. With includeDefaults false the defaults are left to the caller,
  // which can then place a fallback of its own before them, as ResolveRunHighlightCore does.
  if (pugi::xml_node direct = DirectRunProperties(run); direct && visit(direct)) return;
  pugi::xml_node stylesRoot = WordRunFormatting::GetStylesRoot(run.Document());
  if (VisitStyleChainRunProperties(stylesRoot, run.CharacterStyleId(), "character", visit)) return;
  if (VisitStyleChainRunProperties(stylesRoot, run.StyleIdView(), "paragraph", visit)) return;
  if (VisitTableRunPropertySources(run, stylesRoot, visit)) return;
  if (includeDefaults) {
    if (pugi::xml_node defaults = DocumentDefaultRunProperties(stylesRoot)) visit(defaults);
  }
}

// Identifies a run by what its paint depends on rather than by the run element. Runs of one
// paragraph that have no w:rPr and the same character style share a key, and so share one cached
// answer.
WordRunFormatting::RunPaintKey KeyOf(const WordParagraph& run) {
  return {DirectRunProperties(run), run.CharacterStyleId(), run.Paragraph()};
}

pugi::xml_node ResolveRunShading(const WordParagraph& run) {
  pugi::xml_node shading;
  VisitRunPropertySources(run, true, [&](pugi::xml_node properties) {
    shading = ox::FirstChild(properties, names::w::shd);
    // A w:shd that paints nothing, such as one with the value nil, still ends the walk, so a run
    // can switch off the shading of its style.
    return static_cast<bool>(shading);
  });
  return shading;
}

std::optional<std::string> ResolveRunHighlightCore(const WordParagraph& run,
                                                   const std::optional<std::string>& fallback) {
  std::optional<std::string> highlight;
  VisitRunPropertySources(run, false, [&](pugi::xml_node properties) {
    highlight = WordRunFormatting::ReadRunHighlight(properties);
    // A value without a colour, such as "none", counts as found too and hides the highlight of a
    // weaker source.
    return highlight.has_value();
  });
  if (highlight) return highlight;
  // The fallback ranks above the document defaults, which is why the walk above was told to leave
  // them out.
  if (fallback) return fallback;
  return WordRunFormatting::ReadRunHighlight(
      DocumentDefaultRunProperties(WordRunFormatting::GetStylesRoot(run.Document())));
}

// The highlight and the shading of a run in one walk over its sources: each
// is the first source that has one, the document defaults last. Without a
// fallback the highlight's last resort is those defaults too, so one walk
// answers both as the two walks of their own would. A highlight that paints
// a colour ends the walk where the highlight's own walk ends, as the shading
// is not drawn then.
void ResolveRunPaintCore(const WordParagraph& run, std::optional<std::string>& highlight,
                         pugi::xml_node& shading) {
  bool highlightFound = false;
  bool highlightPaints = false;
  VisitRunPropertySources(run, true, [&](pugi::xml_node properties) {
    if (!highlightFound) {
      highlight = WordRunFormatting::ReadRunHighlight(properties);
      highlightFound = highlight.has_value();
      highlightPaints = WordRunFormatting::GetHighlightColorHex(highlight).has_value();
      if (highlightPaints) return true;
    }
    // Reached also after a highlight without a colour was found: that highlight stays fixed while
    // the walk goes on for a shading.
    if (!shading) shading = ox::FirstChild(properties, names::w::shd);
    return highlightFound && shading;
  });
  // Drops a shading met before the highlight. A run with its own w:shd and a yellow highlight from
  // its character style ends up with the highlight alone.
  if (highlightPaints) shading = {};
}

}  // namespace

WordRunFormatting::RunPaintScope::RunPaintScope(std::unique_ptr<RunPaintConversion> conversion,
                                                RunPaintConversion* previous) noexcept
    : conversion_(std::move(conversion)), previous_(previous) {}

WordRunFormatting::RunPaintScope::RunPaintScope(RunPaintScope&& other) noexcept
    : conversion_(std::move(other.conversion_)), previous_(other.previous_), disposed_(other.disposed_) {
  // Ownership has passed to the new scope; without this mark, disposing the moved-from one would
  // reset currentConversion while the conversion is still in use.
  other.disposed_ = true;
}

// Puts the previous conversion back before freeing its own, so that currentConversion doesn't
// point to freed memory; a second call does nothing. Because the pointer is thread-local and each
// scope remembers its predecessor, nested scopes have to be disposed in reverse order, on the
// thread that opened them.
void WordRunFormatting::RunPaintScope::Dispose() noexcept {
  if (disposed_) return;
  disposed_ = true;
  currentConversion = previous_;
  conversion_.reset();
}

// Makes a new, empty cache set current for this thread. A scope opened inside another hides the
// outer caches until it is disposed and doesn't share their entries.
WordRunFormatting::RunPaintScope WordRunFormatting::BeginConversionScope(
    core::CancellationToken cancellation) {
  auto conversion = std::make_unique<RunPaintConversion>();
  conversion->Cancellation = std::move(cancellation);
  RunPaintConversion* previous = currentConversion;
  currentConversion = conversion.get();
  return RunPaintScope(std::move(conversion), previous);
}

// Nodes are hashed by identity and not by content, so two w:rPr elements with equal children
// remain separate keys.
std::size_t WordRunFormatting::RunPaintKeyHash::operator()(const RunPaintKey& key) const noexcept {
  std::size_t hash = key.Properties.hash_value();
  hash = hash * 31 + key.Paragraph.hash_value();
  if (key.CharacterStyleId) hash = hash * 31 + std::hash<std::string>()(*key.CharacterStyleId);
  return hash;
}

std::size_t WordRunFormatting::RunPaintKeyHash::operator()(
    const std::pair<RunPaintKey, std::optional<std::string>>& key) const noexcept {
  std::size_t hash = (*this)(key.first);
  // The fallback belongs to the key because it can decide the answer: the same run may give
  // "yellow" with that fallback and none without it.
  if (key.second) hash = hash * 31 + std::hash<std::string>()(*key.second);
  return hash;
}

pugi::xml_node WordRunFormatting::GetStylesRoot(WordDocument& document) {
  // A disposed document answers before the cache is consulted, so a root remembered earlier in the
  // conversion is not handed out.
  if (document.IsDisposed()) return {};
  if (currentConversion) {
    auto found = currentConversion->StylesRoots.find(&document);
    if (found != currentConversion->StylesRoots.end()) return found->second;
  }
  ox::Part* main = document.Package().MainDocumentPart();
  ox::Part* styles = main ? main->FirstPartOfType(ox::RelationshipTypes::kStyles) : nullptr;
  pugi::xml_node root = styles ? styles->Root() : pugi::xml_node();
  // A part whose root isn't w:styles counts as having no styles. The null result is cached like a
  // found one, so the lookup isn't repeated within the conversion.
  if (!ox::Is(root, names::w::styles)) root = {};
  if (currentConversion) currentConversion->StylesRoots.emplace(&document, root);
  return root;
}

pugi::xml_node WordRunFormatting::GetLiveColorScheme(WordDocument& document) {
  return document.ReadColorScheme();
}

// Returns a copy of the chain, which the caller may keep after the conversion ends, as long as the
// styles tree itself lives. VisitStyleChainRunProperties reads the cached chain in place instead.
std::vector<pugi::xml_node> WordRunFormatting::GetStyleChain(pugi::xml_node stylesRoot,
                                                             std::optional<std::string_view> styleId,
                                                             std::string_view styleType) {
  if (const std::vector<pugi::xml_node>* chain = FindConversionStyleChain(stylesRoot, styleId, styleType))
    return *chain;
  return EnumerateStyleChain(stylesRoot, styleId, styleType);
}

// Outside a conversion the state is built anew for each call, which walks the rows again for a
// table with conditional formats or borders. Inside one it is built once for each table node, so
// questions about further cells cost a lookup. The styles root isn't part of the key: the state
// made with the first one is kept.
std::shared_ptr<const WordRunFormatting::TableRunPaintState> WordRunFormatting::GetTableRunPaintState(
    pugi::xml_node table, pugi::xml_node stylesRoot) {
  if (!currentConversion) return BuildTableRunPaintState(table, stylesRoot, core::CancellationToken());
  currentConversion->Cancellation.ThrowIfCancellationRequested();
  auto found = currentConversion->TablePaintStates.find(table);
  if (found != currentConversion->TablePaintStates.end()) return found->second;
  // Stored only after it is complete, so an exception during the build leaves no partial state in
  // the cache.
  std::shared_ptr<const State> state =
      BuildTableRunPaintState(table, stylesRoot, currentConversion->Cancellation);
  currentConversion->TablePaintStates.emplace(table, state);
  return state;
}

// Lists the conditions that hold for a cell, strongest first: last row, first row, last column,
// first column, column band, row band. Callers take the first format that answers, so changing
// this order changes which format wins. A cell without a recorded position has no conditions.
std::vector<std::string> WordRunFormatting::EnumerateTableRunConditions(const TableRunPaintState& state,
                                                                        pugi::xml_node cell) {
  std::vector<std::string> conditions;
  auto found = state.CellPositions.find(cell);
  if (found == state.CellPositions.end()) return conditions;
  const auto [r, c, s] = found->second;
  const std::int32_t m = state.LookMask;
  if ((m & 0x0040) && r >= state.LastRowIndex) conditions.emplace_back("lastRow");
  if ((m & 0x0020) && r == 0) conditions.emplace_back("firstRow");
  // Adds in 64 bits, since column and span together may pass the 32-bit range. A cell at column 2
  // with span 2 reaches the end of a 4-column grid and counts as last column.
  if ((m & 0x0100) && state.GridColumnCount > 0 &&
      static_cast<std::int64_t>(c) + s >= state.GridColumnCount) {
    conditions.emplace_back("lastCol");
  }
  if ((m & 0x0080) && c == 0) conditions.emplace_back("firstCol");
  // Header rows and the last row take no bands in either direction, so only the conditions
  // gathered so far apply to them.
  if (r < state.HeaderRowCount || r >= state.LastRowIndex) return conditions;
  // The two band bits work the other way round from the four above: a set bit turns the bands off.
  // With the first-column bit set, column 0 gets no band and counting starts at column 1, so at a
  // band size of 2 columns 1 and 2 are band1Vert and columns 3 and 4 band2Vert.
  if (!(m & 0x0400)) {
    std::int32_t v = (m & 0x0080) ? c - 1 : c;
    if (state.ColumnBandSize > 0 && v >= 0)
      conditions.emplace_back((v / state.ColumnBandSize) % 2 ? "band2Vert" : "band1Vert");
  }
  if (!(m & 0x0200) && state.RowBandSize > 0) {
    // Rows are counted from the first one below the headers: with 1 header row and a band size of
    // 1, row 1 is band1Horz and row 2 is band2Horz.
    conditions.emplace_back(((r - state.HeaderRowCount) / state.RowBandSize) % 2 ? "band2Horz" : "band1Horz");
  }
  return conditions;
}

// Reads the value of the first highlight child. The child and its val attribute both have to be in
// the container's own namespace, which the code compares instead of using fixed names; an
// attribute without a prefix counts as having no namespace.
std::optional<std::string> WordRunFormatting::ReadRunHighlight(pugi::xml_node container) {
  if (!container) return std::nullopt;
  ox::Ns ns = ox::NamespaceOf(container);
  for (pugi::xml_node child : ox::ElementChildren(container)) {
    if (ox::LocalName(child) != "highlight" || ox::NamespaceOf(child) != ns) continue;
    for (pugi::xml_attribute attribute : child.attributes()) {
      std::string_view name = attribute.name();
      std::size_t colon = name.find(':');
      std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
      ox::Ns attributeNs =
          colon == std::string_view::npos
              ? ox::Ns::None
              : ox::NamespaceOfCanonicalPrefix(name.substr(0, colon)).value_or(ox::Ns::Other);
      if (local == "val" && attributeNs == ns) {
        if (*attribute.value() == '\0') return std::nullopt;
        return std::string(attribute.value());
      }
    }
    // The first highlight child decides: when it has no matching val, a second one is not looked
    // at.
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> WordRunFormatting::ResolveRunHighlight(
    const WordParagraph& run, const std::optional<std::string>& fallback) {
  // A run without a paragraph bypasses the cache and is worked out each time.
  if (!currentConversion || !run.Paragraph()) return ResolveRunHighlightCore(run, fallback);
  auto key = std::make_pair(KeyOf(run), fallback);
  auto found = currentConversion->Highlights.find(key);
  if (found != currentConversion->Highlights.end()) return found->second;
  std::optional<std::string> highlight = ResolveRunHighlightCore(run, fallback);
  // A missing highlight is stored as well, so runs without one don't repeat the walk over their
  // sources.
  currentConversion->Highlights[key] = highlight;
  return highlight;
}

std::optional<std::string> WordRunFormatting::GetHighlightColorHex(
    const std::optional<std::string>& highlight) {
  if (!highlight) return std::nullopt;
  std::string value = AsciiLower(Trim(*highlight));
  // A highlight that is present but blank paints black, whereas a missing one gave none above.
  if (value.empty()) value = "black";
  static const std::map<std::string, std::string, std::less<>> kColors = {
      {"black", "000000"},    {"blue", "0000ff"},       {"cyan", "00ffff"},      {"green", "00ff00"},
      {"magenta", "ff00ff"},  {"red", "ff0000"},        {"yellow", "ffff00"},    {"white", "ffffff"},
      {"darkblue", "00008b"}, {"darkcyan", "008b8b"},   {"darkgreen", "006400"}, {"darkmagenta", "800080"},
      {"darkred", "8b0000"},  {"darkyellow", "808000"}, {"darkgray", "a9a9a9"},  {"lightgray", "d3d3d3"},
  };
  auto found = kColors.find(value);
  // Names outside the table, "none" among them, paint nothing.
  if (found == kColors.end()) return std::nullopt;
  return found->second;
}

// Gives the share of the foreground in a pattern's mix, from 0 to 1: the number after pct, a
// quarter for the thin patterns and half for others. A pct name without a readable number also
// ends at half.
double WordRunFormatting::ResolveShadingPatternForegroundRatio(std::string_view pattern) {
  if (pattern.size() >= 3 && StartsWithIgnoreCase(pattern, "pct")) {
    if (std::optional<std::int64_t> n = core::text::ParseInt64(pattern.substr(3))) {
      // These four names leave off a half percent, so 12 means 12.5 and gives 0.125. Other numbers
      // are divided by 100: pct25 gives 0.25, and results outside 0 to 1 are clamped.
      if (*n == 12) return 0.125;
      if (*n == 37) return 0.375;
      if (*n == 62) return 0.625;
      if (*n == 87) return 0.875;
      return std::clamp(static_cast<double>(*n) / 100.0, 0.0, 1.0);
    }
  }
  if (pattern.size() >= 4 && StartsWithIgnoreCase(pattern, "thin")) return 0.25;
  return 0.5;
}

// Reduces a w:shd to the one colour it paints, or none when it paints nothing. The value nil
// paints nothing whatever its fill says; clear, which also stands in for a missing value, shows
// the fill alone; solid shows the foreground alone. Other patterns are flattened into a mix of
// both.
std::optional<OfficeColor> WordRunFormatting::TryResolveShadingFillColor(pugi::xml_node shading,
                                                                         pugi::xml_node colorScheme) {
  if (!shading) return std::nullopt;
  if (ox::Attribute(shading, names::w::val) == "nil") return std::nullopt;
  std::string pattern(GetWordAttribute(shading, "val").value_or("clear"));
  std::optional<OfficeColor> background =
      ThemeOrLiteral(shading, colorScheme, "themeFill", "themeFillTint", "themeFillShade", names::w::fill);
  if (AsciiLower(pattern) == "clear") return background;
  // A foreground that is missing or can't be read as a colour is taken as black.
  OfficeColor foreground =
      ThemeOrLiteral(shading, colorScheme, "themeColor", "themeTint", "themeShade", names::w::color)
          .value_or(OfficeColor(0, 0, 0));
  if (AsciiLower(pattern) == "solid") return foreground;
  OfficeColor back = background.value_or(OfficeColor(255, 255, 255));
  double f = ResolveShadingPatternForegroundRatio(pattern);
  // Weighs fill against foreground for each channel: pct25 with black on a white fill is 255 *
  // 0.75 + 0 * 0.25 = 191.25, which ToChannel turns into a byte. A missing fill is mixed as white,
  // and the result is opaque.
  auto blend = [f](std::uint8_t b, std::uint8_t fore) {
    return core::OfficeColorTransforms::ToChannel(b * (1 - f) + fore * f);
  };
  return OfficeColor(blend(back.R(), foreground.R()), blend(back.G(), foreground.G()),
                     blend(back.B(), foreground.B()), 255);
}

std::optional<std::string> WordRunFormatting::ResolveShadingFillColorHex(pugi::xml_node shading,
                                                                         WordDocument& document) {
  if (!shading) return std::nullopt;
  std::optional<OfficeColor> color = TryResolveShadingFillColor(shading, GetLiveColorScheme(document));
  if (!color) return std::nullopt;
  return color->ToRgbHex();
}

// Finds the shading of a run and gives its fill as hex. Inside a conversion the finished fill is
// cached under the run's key, including the answer none, so both the walk and the colour
// resolution are spared for runs that share the key.
std::optional<std::string> WordRunFormatting::ResolveRunShadingFillColorHex(const WordParagraph& run) {
  if (!currentConversion || !run.Paragraph())
    return ResolveShadingFillColorHex(ResolveRunShading(run), run.Document());
  RunPaintKey key = KeyOf(run);
  auto found = currentConversion->ShadingFills.find(key);
  if (found != currentConversion->ShadingFills.end()) return found->second;
  std::optional<std::string> fill = ResolveShadingFillColorHex(ResolveRunShading(run), run.Document());
  currentConversion->ShadingFills[key] = fill;
  return fill;
}

// Answers highlight and shading together and keeps neither in the highlight or fill caches. Each
// call walks the sources again, though the styles root, style chains and table states still come
// from a running conversion.
WordRunFormatting::RunPaintSources WordRunFormatting::ResolveRunPaintSources(const WordParagraph& run) {
  RunPaintSources sources;
  ResolveRunPaintCore(run, sources.Highlight, sources.Shading);
  return sources;
}

std::optional<std::string> WordRunFormatting::ResolveColorHex(pugi::xml_node colorElement,
                                                              WordDocument& document) {
  return ResolveElementColor(colorElement, document, names::w::val);
}

std::optional<std::string> WordRunFormatting::ResolveBorderColorHex(pugi::xml_node border,
                                                                    WordDocument& document) {
  return ResolveElementColor(border, document, names::w::color);
}

// Takes the table's own shading first and then that of its styles, nearest first, leaving out the
// built-in normal style and its bases. Conditional formats are not consulted, as they belong to
// cells.
pugi::xml_node WordRunFormatting::ResolveTableShading(WordTable& table) {
  pugi::xml_node properties = table.TableProperties();
  if (pugi::xml_node shading = ox::FirstChild(properties, names::w::shd)) return shading;
  table.Document().MainDocumentPartRoot();  // fails as the main part lookup fails
  pugi::xml_node stylesRoot = GetStylesRoot(table.Document());
  for (pugi::xml_node style :
       EffectiveStylesOf(EnumerateStyleChain(stylesRoot, TableStyleId(table.Element()), "table"))) {
    if (pugi::xml_node shading = ox::FirstChild(ox::FirstChild(style, names::w::tblPr), names::w::shd))
      return shading;
  }
  return {};
}

pugi::xml_node WordRunFormatting::ResolveTableCellShading(WordTableCell& cell) {
  cell.Document().MainDocumentPartRoot();  // fails as the main part lookup fails
  return ResolveTableCellShading(cell.Element(), GetStylesRoot(cell.Document()));
}

// Gives a null node for a run outside a table cell; in nested tables the innermost cell counts.
pugi::xml_node WordRunFormatting::ResolveContainingTableCellShading(const WordParagraph& run) {
  pugi::xml_node cell = ox::NearestAncestor(run.Paragraph(), names::w::tc);
  if (!cell) return {};
  return ResolveTableCellShading(cell, GetStylesRoot(run.Document()));
}

// Searches from the most specific source outwards: the cell, the table's own properties, the
// conditional formats that hold for the cell, then the table styles. The first w:shd found wins,
// even one that paints nothing. The direct sources are tried first because they don't need the
// table state, which may have to be built.
pugi::xml_node WordRunFormatting::ResolveTableCellShading(pugi::xml_node cell, pugi::xml_node stylesRoot) {
  if (pugi::xml_node shading = ox::FirstChild(ox::FirstChild(cell, names::w::tcPr), names::w::shd))
    return shading;
  pugi::xml_node table = ox::NearestAncestor(cell, names::w::tbl);
  if (!table) return {};
  if (pugi::xml_node shading = ox::FirstChild(ox::FirstChild(table, names::w::tblPr), names::w::shd))
    return shading;
  std::shared_ptr<const State> state = GetTableRunPaintState(table, stylesRoot);
  pugi::xml_node found;
  if (state->HasConditionalFormats) {
    ForEachConditionalFormat(*state, cell, [&](pugi::xml_node format) {
      // A format without cell shading returns false here, so the search goes on to weaker
      // conditions and base styles.
      found = ox::FirstChild(ox::FirstChild(format, names::w::tcPr), names::w::shd);
      return static_cast<bool>(found);
    });
    if (found) return found;
  }
  // Within one style the cell shading comes before the table shading, and both come before those
  // of the style it is based on.
  for (pugi::xml_node style : state->EffectiveStyles) {
    if (pugi::xml_node shading = ox::FirstChild(ox::FirstChild(style, names::w::tcPr), names::w::shd))
      return shading;
    if (pugi::xml_node shading = ox::FirstChild(ox::FirstChild(style, names::w::tblPr), names::w::shd))
      return shading;
  }
  return {};
}

}  // namespace marlune::word
