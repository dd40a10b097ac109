/*
 * Decides whether a Word table can be laid out as a table inside a cell, and keeps the style built
 * for that decision so that the table's block can reuse it. A check runs from cheap XML tests to
 * layout and style, then cell by cell, and recurses into nested tables, where one refusal refuses
 * the tables around it. Answers and styles share one map in the context, keyed by table node;
 * without that map they are worked out again on request. The last function runs apart from the
 * check and rewrites the widths of a finished style.
 */
#include "convert/tables/layout/NativeContainedTables.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "convert/WordPdfExportOptions.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeTableCellEmbeddedContent.h"
#include "convert/tables/layout/NativeColumnWidths.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableLayoutOptions.h"
#include "convert/tables/styles/NativePdfTableStyle.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/WordElement.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::convert {

namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kAnchor{"wp:anchor"};

bool HoldsAny(pugi::xml_node root, std::initializer_list<ox::QName> names) {
  return std::any_of(names.begin(), names.end(),
                     [&](ox::QName name) { return static_cast<bool>(ox::FirstDescendant(root, name)); });
}

bool IsAny(pugi::xml_node node, std::initializer_list<ox::QName> names) {
  return std::any_of(names.begin(), names.end(), [&](ox::QName name) { return ox::Is(node, name); });
}

// Whether an element below root, outside the tables nested in it, matches.
// Every nested table answers for its own grid (once, remembered), so that a
// deep nesting is scanned once rather than once per level.
template <typename Match>
bool HoldsOutsideNestedTables(pugi::xml_node root, Match match) {
  // The walk's result is negated because a Stop, which only a match causes, has to come out as
  // true. The w:tbl test comes first, so match never sees a nested table or anything below it.
  return !ox::WalkDescendantsUntil(root, [&](pugi::xml_node node) {
    if (ox::Is(node, w::tbl)) return ox::WalkStep::Skip;
    return match(node) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

// The table's own grid holds text turned by a w:textDirection other than
// "lrTb" (one without w:val does not count), a content control or a note
// reference.
bool HoldsTurnedTextControlOrReference(pugi::xml_node table) {
  // The walk reaches all levels outside nested tables, so a w:textDirection counts in cell
  // properties and paragraph properties alike. For example, "btLr" makes the result true, while
  // "lrTb" lets the walk go on.
  return HoldsOutsideNestedTables(table, [](pugi::xml_node node) {
    if (IsAny(node, {w::sdt, w::footnoteReference, w::endnoteReference})) return true;
    if (!ox::Is(node, w::textDirection)) return false;
    const auto value = ox::Attribute(node, w::val);
    return value && *value != "lrTb";
  });
}

// Judges direct child elements only. Text and comment nodes are passed over, and an element
// without children passes.
bool OnlyChildren(pugi::xml_node element, std::initializer_list<ox::QName> allowed) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::none_of(allowed.begin(), allowed.end(), [&](ox::QName name) { return ox::Is(child, name); }))
      return false;
  }
  return true;
}

// The grid holds nothing but rows of cells of paragraphs and tables.
bool HasPlainGrid(pugi::xml_node table) {
  // The lists are strict: even a bookmark element standing directly between two rows, or a content
  // control around a row, makes the grid not plain. A table without rows passes.
  if (!OnlyChildren(table, {w::tblPr, w::tblGrid, w::tr})) return false;
  for (pugi::xml_node row = ox::FirstChild(table, w::tr); row; row = row.next_sibling()) {
    if (!ox::Is(row, w::tr)) continue;
    if (!OnlyChildren(row, {w::trPr, w::tc})) return false;
    for (pugi::xml_node cell = ox::FirstChild(row, w::tc); cell; cell = cell.next_sibling()) {
      if (ox::Is(cell, w::tc) && !OnlyChildren(cell, {w::tcPr, w::p, w::tbl})) return false;
    }
  }
  return true;
}

// What could give the cell a picture, check box or field: only such a cell
// has its embedded content collected.
bool MayHoldEmbeddedContent(const word::WordTableCell& cell) {
  // A cheap scan that spares most cells the full collection. A hit proves nothing yet: a w:drawing
  // may turn out to be a shape, which the collected content then decides.
  return HoldsOutsideNestedTables(cell.Element(), [](pugi::xml_node node) {
    return IsAny(
        node, {w::drawing, w::pict, ox::QName{"w:object"}, ox::QName{"w:ffData"}, ox::QName{"w14:checkbox"}});
  });
}

// Pictures (charts too), check boxes and form fields are not laid out
// beside a table in a cell: a cell that shows one keeps its nested tables as
// text. Shapes, text boxes and other drawings do not count.
bool ShowsEmbeddedObjects(const word::WordTableCell& cell, const NativeTableContext& context) {
  if (!MayHoldEmbeddedContent(cell)) return false;
  const bool bodyStory = context.Defaults.RunningContentContext == nullptr;
  const NativeTableCellEmbeddedContent content =
      CreateNativeTableCellEmbeddedContent(cell, bodyStory, bodyStory, context.Options);
  return !content.Images.empty() || !content.Drawings.empty() || !content.CheckBoxes.empty() ||
         !content.FormFields.empty();
}

pugi::xml_node StoryOf(pugi::xml_node table) {
  // The nearest ancestor wins. A table outside these stories stands for its own story, so the
  // frame search then covers just its own subtree.
  const pugi::xml_node story = ox::NearestAncestor(table, {w::body, w::hdr, w::ftr, w::footnote, w::endnote});
  return story ? story : table;
}

// Running content lays no cell blocks out: a header's or footer's nested
// tables stay text.
bool IsRunningStory(pugi::xml_node story) {
  return ox::Is(story, w::hdr) || ox::Is(story, w::ftr);
}

// One floating table or anchored drawing decides for the whole story, however far it is from the
// table asked about.
bool StoryHoldsVariableFrame(pugi::xml_node story) {
  return HoldsAny(story, {w::tblpPr, kAnchor});
}

// The story test, scanned once per story and conversion.
bool StoryHasVariableFrame(pugi::xml_node table, WordPdfExportOptions* options) {
  const pugi::xml_node story = StoryOf(table);
  if (options == nullptr) return StoryHoldsVariableFrame(story);
  // The false is a placeholder that is filled only when the entry is new, so a story found free of
  // frames is remembered too. Keys are node addresses and answers are not refreshed: the document
  // must outlive the entries and its frames must not change between calls.
  auto [found, added] = options->TableStoryFrames.try_emplace(story.internal_object(), false);
  if (added) found->second = StoryHoldsVariableFrame(story);
  return found->second;
}

// Declared ahead because the two functions call each other: CanProjectCached runs a check, and the
// check asks CanProjectCached about nested tables.
bool CheckProjection(word::WordTable& table, const NativeTableContext& context, std::int32_t depth,
                     std::optional<double> availableWidth, NativeContainedTableAnswer* answer);

bool CanProjectCached(word::WordTable& table, const NativeTableContext& context, std::int32_t depth,
                      std::optional<double> availableWidth) {
  if (context.ContainedTables == nullptr)
    return CheckProjection(table, context, depth, availableWidth, nullptr);
  // An entry without CanProject holds just a style and does not count as an answer. The width is
  // not part of the key, so an answer found at one width is returned for any other.
  if (const auto found = context.ContainedTables->find(table.Element().internal_object());
      found != context.ContainedTables->end() && found->second.CanProject)
    return *found->second.CanProject;
  // Filled locally and stored once the check is through, as the recursion adds the nested tables'
  // entries to the same map meanwhile. If the check throws, no answer is left behind. Storing
  // replaces a style-only entry whole.
  NativeContainedTableAnswer answer;
  const bool canProject = CheckProjection(table, context, depth, availableWidth, &answer);
  answer.CanProject = canProject;
  context.ContainedTables->insert_or_assign(table.Element().internal_object(), std::move(answer));
  return canProject;
}

// The style made for the checks is kept in answer (when given) for the
// table's block.
bool CheckProjection(word::WordTable& table, const NativeTableContext& context, std::int32_t depth,
                     std::optional<double> availableWidth, NativeContainedTableAnswer* answer) {
  // Comes before any other work so that the recursion is bounded.
  EnsureNativeTableDepth(depth);
  const core::CancellationToken token =
      context.Options != nullptr ? context.Options->CancellationToken : core::CancellationToken();
  token.ThrowIfCancellationRequested();
  const pugi::xml_node element = table.Element();
  // Asked at depth 0 only, because the nested tables reached from there lie in the same story.
  if (depth == 0 && (IsRunningStory(StoryOf(element)) || StoryHasVariableFrame(element, context.Options)))
    return false;
  // Still needed where a caller starts at a greater depth, since the story was not searched then.
  // This and the next two tests need no layout or style; a table refused by them leaves an answer
  // without a style.
  if (ox::FirstChild(ox::FirstChild(element, w::tblPr), w::tblpPr)) return false;
  if (HoldsTurnedTextControlOrReference(element)) return false;
  if (!HasPlainGrid(element)) return false;

  const NativeTableLayout& layout = context.Layouts.GetLayout(table, depth);
  const NativeTableStyleDefaultsPtr defaults =
      GetNativeTableStyleDefaults(table, UsesNativeConfiguredTableStyle(context.Options), context.Defaults);
  const std::shared_ptr<pdf::PdfTableStyle> style =
      CreateNativeTableStyle(table, availableWidth, context.Defaults, *defaults, layout, context.FontMap);
  // Kept before the style is judged, so that a table refused further down still leaves its style
  // for its block.
  if (answer != nullptr) {
    answer->StyleWidth = availableWidth;
    answer->Style = style;
  }
  if (style->Position || !style->InlineFlow || style->Caption || style->ShrinkTextToFit) return false;
  const auto& heights = style->FixedRowHeights();
  if (std::any_of(heights.begin(), heights.end(), [](const auto& height) { return height.has_value(); }))
    return false;

  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& placement : row) {
      token.ThrowIfCancellationRequested();
      // The rest of a horizontally merged cell is passed over, so horizontal merges do not refuse
      // a table, while vertical ones do.
      if (placement.ContinuesHorizontalMerge) continue;
      const word::WordTableCell& cell = *placement.Cell;
      if (placement.RowSpan > 1 || placement.ContinuesVerticalMerge) return false;
      // No-wrap matters only under auto-fit; in a fixed layout such a cell passes.
      if (style->AutoFitLayout && word::WordTableWidthNative::CanDisableCellWrapping(cell) &&
          !cell.WrapText())
        return false;
      if (ShowsEmbeddedObjects(cell, context)) return false;
      const NativeElementList elements = EnumerateNativeStructuredContentElements(
          CollapseNativeParagraphElements(cell.GetWordElements()), 0, token);
      for (const std::unique_ptr<word::WordElement>& nested : elements) {
        if (!nested || nested->Kind() != word::WordElementKind::Table) continue;
        // If A holds B and B holds C, a refused C refuses B and then A, and all three answers are
        // stored. Tables after the first refusal are not visited and have no answer yet. No width
        // is passed, so the nested style is kept under an empty width.
        if (!CanProjectCached(static_cast<word::WordTable&>(*nested), context, depth + 1, std::nullopt))
          return false;
      }
    }
  }
  return true;
}

}  // namespace

// Searches the story anew on each call, as there are no options here to remember the result in.
bool NativeTableStoryHasVariableFrame(pugi::xml_node table) {
  return StoryHoldsVariableFrame(StoryOf(table));
}

bool CanProjectNativeContainedTable(word::WordTable& table, const NativeTableContext& context,
                                    std::int32_t depth, std::optional<double> availableWidth) {
  return CanProjectCached(table, context, depth, availableWidth);
}

std::shared_ptr<pdf::PdfTableStyle> TakeNativeContainedTableStyle(const word::WordTable& table,
                                                                  std::optional<double> availableWidth,
                                                                  const NativeTableContext& context) {
  if (context.ContainedTables == nullptr) return nullptr;
  const auto found = context.ContainedTables->find(table.Element().internal_object());
  // Two empty widths count as equal; an empty width and 200 do not.
  if (found == context.ContainedTables->end() || found->second.StyleWidth != availableWidth) return nullptr;
  // The move empties Style but leaves CanProject and StyleWidth in place, so a second call gives
  // null while the answer stays usable.
  return std::move(found->second.Style);
}

std::shared_ptr<pdf::PdfTableStyle> GetNativeCheckedTableStyle(word::WordTable& table,
                                                               std::optional<double> availableWidth,
                                                               const NativeTableLayout& layout,
                                                               const NativeTableStyleDefaults& defaults,
                                                               const NativeTableContext& context) {
  NativeContainedTableAnswer* kept = nullptr;
  if (context.ContainedTables != nullptr) {
    // Creates the entry if there is none, without CanProject, so a later check still runs. The
    // pointer stays valid when other entries are added, because unordered_map does not move its
    // elements.
    kept = &(*context.ContainedTables)[table.Element().internal_object()];
    // Style is tested as well because a new entry has an empty StyleWidth, which would match an
    // empty availableWidth. The caller shares the returned object with the entry, so changes made
    // to it reach whoever takes it later.
    if (kept->Style && kept->StyleWidth == availableWidth) return kept->Style;
  }
  std::shared_ptr<pdf::PdfTableStyle> style =
      CreateNativeTableStyle(table, availableWidth, context.Defaults, defaults, layout, context.FontMap);
  // One style is kept per table, so one made at another width replaces it. CanProject is left
  // alone.
  if (kept != nullptr) {
    kept->StyleWidth = availableWidth;
    kept->Style = style;
  }
  return style;
}

void ApplyNativeContainedTablePercentageWidth(word::WordTable& table, const NativeTableLayout& layout,
                                              const NativeTableStyleDefaults& defaults,
                                              pdf::PdfTableStyle& style) {
  const pugi::xml_node own = ox::FirstChild(ox::FirstChild(table.Element(), w::tblPr), w::tblW);
  pugi::xml_node width = defaults.PreferredWidth;
  if (own) {
    const auto type = word::WordTableWidthNative::ResolveType(own);
    // The table's own width decides first: a readable percentage is used, "auto" or a readable
    // preferred width ends the matter. Anything else falls through to the style's width, which
    // counts only if it is a percentage too.
    if (type == "pct" && GetNativeTablePreferredWidthPercent(own)) {
      width = own;
    } else if (type == "auto" || GetNativeTablePreferredWidth(own, std::nullopt)) {
      return;
    }
  }
  if (!width || word::WordTableWidthNative::ResolveType(width) != "pct") return;
  const std::optional<double> percent = GetNativeTablePreferredWidthPercent(width);
  if (!percent) return;
  const auto [left, right] = GetNativeTableOuterBorderInsets(layout, style);
  style.FrameWidthAdjustment = -(left + right);
  style.ResolvedWidthAdjustment = style.BorderFrame ? -2 * style.CellSpacing().ToPoints() : 0;
  if (!style.AutoFitLayout) {
    // The absolute maximum is cleared so that the fraction is the one limit set here.
    style.SetMaxWidth(std::nullopt);
    style.MaxWidthFraction = percent;
    style.FillResolvedWidth = true;
    style.AllowWidthBeyondFrame = true;
    return;
  }
  style.SetPreferredWidth(std::nullopt);
  style.PreferredWidthFraction = percent;
  style.FillResolvedWidth = true;
  style.CompressColumnMinimums = style.CellSpacing().Emu() <= 0;
  std::vector<std::optional<double>> columns = CreateNativeAutoFitColumnPreferences(layout);
  // The empty test is needed because all_of is true for no columns. Preferences of 100 and 50 are
  // taken over; 100 and none leave the columns as they were, with just the preferred fraction set
  // above.
  if (columns.empty() ||
      !std::all_of(columns.begin(), columns.end(), [](const auto& column) { return column && *column > 0; }))
    return;
  style.AutoFitColumnPreferences = std::move(columns);
  style.SetColumnWidthWeights({});
  style.SetMaxWidth(std::nullopt);
  style.MaxWidthFraction = percent;
  // Overrides the choice made from the cell spacing above: once all columns have preferences,
  // minimums may be compressed even with spacing.
  style.CompressColumnMinimums = true;
  style.ApplyColumnMinimumsToAutoFit = true;
}

}  // namespace marlune::convert
