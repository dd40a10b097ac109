#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/office/colors/OfficeColor.h"
#include "word/tables/WordTable.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;
class WordTableCell;

// The shading and highlight a run is painted with once every source of run
// properties has been consulted (direct formatting, character and paragraph
// style chains, table style conditional formats, document defaults), and the
// literal colours that colour elements name once theme colours, tints and
// shades are applied. Inside a conversion scope the style chains, the table
// structures and the per-run answers are cached for the scope's lifetime.
class WordRunFormatting {
 public:
  // What one table contributes to conditional run and cell formatting.
  struct TableRunPaintState {
    std::vector<pugi::xml_node> EffectiveStyles;
    std::vector<pugi::xml_node> AllStyles;
    struct CellPosition {
      std::int32_t Row;
      std::int32_t Column;
      std::int32_t Span;
    };
    std::unordered_map<pugi::xml_node, CellPosition, XmlNodeHash> CellPositions;
    std::int32_t LookMask = 0;
    std::int32_t HeaderRowCount = 0;
    std::int32_t LastRowIndex = 0;
    std::int32_t GridColumnCount = 0;
    std::int32_t RowCount = 0;
    std::int32_t RowBandSize = 1;
    std::int32_t ColumnBandSize = 1;
    bool HasConditionalFormats = false;
  };

  // What decides a run's paint: its direct w:rPr, its character style id and its paragraph.
  struct RunPaintKey {
    pugi::xml_node Properties;
    std::optional<std::string> CharacterStyleId;
    pugi::xml_node Paragraph;
    friend bool operator==(const RunPaintKey&, const RunPaintKey&) = default;
  };
  struct RunPaintKeyHash {
    std::size_t operator()(const RunPaintKey& key) const noexcept;
    std::size_t operator()(const std::pair<RunPaintKey, std::optional<std::string>>& key) const noexcept;
  };

  // A style chain's key: the styles root, the style id (none for the
  // default style) and the style type.
  using StyleChainKey = std::tuple<pugi::xml_node, std::optional<std::string>, std::string>;
  using StyleChainProbe = std::tuple<pugi::xml_node, std::optional<std::string_view>, std::string_view>;
  // Orders keys and probes alike by comparing both as views (a mixed tuple
  // comparison does not compile with every standard library).
  struct StyleChainOrder {
    using is_transparent = void;
    static StyleChainProbe ViewOf(const StyleChainProbe& probe) { return probe; }
    static StyleChainProbe ViewOf(const StyleChainKey& key) {
      const auto& [root, id, type] = key;
      return {root, id ? std::optional<std::string_view>(*id) : std::nullopt, type};
    }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return ViewOf(a) < ViewOf(b);
    }
  };

  // The caches of one conversion.
  struct RunPaintConversion {
    std::unordered_map<pugi::xml_node, std::shared_ptr<const TableRunPaintState>, XmlNodeHash>
        TablePaintStates;
    // Probed with views of the id and the type.
    std::map<StyleChainKey, std::vector<pugi::xml_node>, StyleChainOrder> StyleChains;
    std::unordered_map<std::pair<RunPaintKey, std::optional<std::string>>, std::optional<std::string>,
                       RunPaintKeyHash>
        Highlights;
    std::unordered_map<RunPaintKey, std::optional<std::string>, RunPaintKeyHash> ShadingFills;
    core::CancellationToken Cancellation;
    // The styles root of each document the conversion has asked about.
    std::unordered_map<const WordDocument*, pugi::xml_node> StylesRoots;
  };

  // Installs a new cache set for the current thread's conversion; Dispose
  // (or destruction) puts the previous one back, once.
  class RunPaintScope {
   public:
    RunPaintScope(RunPaintScope&& other) noexcept;
    RunPaintScope& operator=(RunPaintScope&&) = delete;
    ~RunPaintScope() { Dispose(); }
    void Dispose() noexcept;

   private:
    friend class WordRunFormatting;
    RunPaintScope(std::unique_ptr<RunPaintConversion> conversion, RunPaintConversion* previous) noexcept;
    std::unique_ptr<RunPaintConversion> conversion_;
    RunPaintConversion* previous_;
    bool disposed_ = false;
  };

  static RunPaintScope BeginConversionScope(core::CancellationToken cancellation = {});

  // Upper-case RRGGBB, or none when no source has a w:shd or it paints nothing.
  static std::optional<std::string> ResolveRunShadingFillColorHex(const WordParagraph& run);
  static std::optional<std::string> ResolveShadingFillColorHex(pugi::xml_node shading,
                                                               WordDocument& document);
  // The theme colour when it resolves, else the raw w:val (w:color for
  // borders) as written, else none.
  static std::optional<std::string> ResolveColorHex(pugi::xml_node colorElement, WordDocument& document);
  static std::optional<std::string> ResolveBorderColorHex(pugi::xml_node border, WordDocument& document);
  static pugi::xml_node GetLiveColorScheme(WordDocument& document);
  static std::optional<std::string> ResolveRunHighlight(const WordParagraph& run,
                                                        const std::optional<std::string>& fallback);
  static std::optional<std::string> ReadRunHighlight(pugi::xml_node container);
  // The run's highlight (as ResolveRunHighlight without a fallback gives it)
  // and, when that highlight paints no colour, the w:shd whose fill
  // ResolveRunShadingFillColorHex would give, from one walk over the run's
  // property sources.
  struct RunPaintSources {
    std::optional<std::string> Highlight;
    pugi::xml_node Shading;
  };
  static RunPaintSources ResolveRunPaintSources(const WordParagraph& run);
  static std::optional<core::OfficeColor> TryResolveShadingFillColor(pugi::xml_node shading,
                                                                     pugi::xml_node colorScheme);
  // Lower-case RRGGBB from the fixed highlight table; none for "none" and unknown values.
  static std::optional<std::string> GetHighlightColorHex(const std::optional<std::string>& highlight);
  static double ResolveShadingPatternForegroundRatio(std::string_view pattern);
  static pugi::xml_node ResolveTableShading(WordTable& table);
  static pugi::xml_node ResolveTableCellShading(WordTableCell& cell);
  static pugi::xml_node ResolveContainingTableCellShading(const WordParagraph& run);
  static pugi::xml_node ResolveTableCellShading(pugi::xml_node cell, pugi::xml_node stylesRoot);

  static std::vector<pugi::xml_node> GetStyleChain(pugi::xml_node stylesRoot,
                                                   std::optional<std::string_view> styleId,
                                                   std::string_view styleType);
  static std::shared_ptr<const TableRunPaintState> GetTableRunPaintState(pugi::xml_node table,
                                                                         pugi::xml_node stylesRoot);
  static std::vector<std::string> EnumerateTableRunConditions(const TableRunPaintState& state,
                                                              pugi::xml_node cell);
  // The w:styles root of the main part's styles part; null without one.
  static pugi::xml_node GetStylesRoot(WordDocument& document);
};

}  // namespace marlune::word
