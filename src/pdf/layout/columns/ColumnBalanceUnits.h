#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::pdf {

struct ColumnBalanceContainer;
struct ColumnBalanceParagraph;
struct ColumnBalanceRowFragment;
struct ColumnFlowScope;
struct PreparedListLayout;
class TableCellTextLayout;

// The smallest piece of content still to be placed that the column balance
// does not divide between two columns; a container and a kept paragraph
// carry their own units so that the packer can divide them by their rules.
// Heights in points.
struct ColumnBalanceUnit {
  // The height the unit occupies, its own spacing before excluded.
  double Height = 0;
  // What must precede the unit when it starts a new column.
  double ColumnStartOffset = 0;
  // Space above the unit; dropped at the top of a column.
  double SpacingBefore = 0;
  std::shared_ptr<const ColumnBalanceContainer> Container;
  std::shared_ptr<const ColumnBalanceParagraph> Paragraph;
  std::shared_ptr<const ColumnBalanceRowFragment> RowFragment;

  bool IsPlain() const noexcept { return !Container && !Paragraph && !RowFragment; }
  static ColumnBalanceUnit FromContainer(std::shared_ptr<const ColumnBalanceContainer> container);
  static ColumnBalanceUnit FromParagraph(std::shared_ptr<const ColumnBalanceParagraph> paragraph);
  // Height and column start offset from the fragment.
  static ColumnBalanceUnit FromRowFragment(std::shared_ptr<const ColumnBalanceRowFragment> fragment,
                                           double spacingBefore = 0);
};

using ColumnBalanceUnits = std::vector<ColumnBalanceUnit>;

struct ColumnBalanceContainer {
  // The first visual unit of the content; 0 for a continuation or an empty
  // container.
  double FirstContentHeight = 0;
  std::shared_ptr<const PdfPanelStyle> Style;
  ColumnBalanceUnits Units;
  // The container was started on an earlier page.
  bool IsContinuation = false;
};

// A paragraph that keeps its lines together when it fits a column.
struct ColumnBalanceParagraph {
  ColumnBalanceUnits Units;
};

struct ColumnBalanceNestedContent;

// Content still to be placed: measured units of a partly placed block, the
// rest of an enclosing group, then whole blocks.
struct ColumnBalanceContent {
  PdfBlockList Blocks;
  std::optional<ColumnBalanceUnits> LeadingUnits;
  // What comes before Blocks keeps with the first of them.
  bool KeepWithNext = false;
  std::shared_ptr<const ColumnBalanceNestedContent> Nested;
};

// A container or semantic group whose rest comes first.
struct ColumnBalanceNestedContent {
  const IPdfBlock* Container = nullptr;
  ColumnBalanceContent Content;
};

// The units of the content at the width; none when some block's height
// cannot be known before it is laid out. Measurement paints nothing and
// stops as soon as the units are more than the flow's columns hold at full
// height (the result is then the full height anyway): the rest is not
// measured, and a last plain unit taller than that budget stands for it.
std::optional<ColumnBalanceUnits> MeasureColumnBalanceContent(
    LayoutContext& context, const ColumnBalanceContent& content, double width, const ColumnFlowScope& flow,
    double budget = std::numeric_limits<double>::infinity());
std::optional<ColumnBalanceUnits> MeasureColumnBalanceUnits(LayoutContext& context, const IPdfBlock& block,
                                                            double width, const ColumnFlowScope& flow);
// The units of a prepared list from line firstLine of item firstItem on, one
// per line: the list's spacing before on item 0's first line when asked,
// the item spacing after each item's last line and the list's spacing after
// below the last item; one unit of them all when the list keeps together.
// The first item's text, when given, stands for its prepared one (its
// rest wrapped again for another width); an item without lines counts one
// leading.
ColumnBalanceUnits MeasureListColumnBalanceUnits(const PreparedListLayout& layout, std::size_t firstItem,
                                                 bool includeSpacingBefore,
                                                 const TableCellTextLayout* firstItemText,
                                                 std::size_t firstLine);
// The previous unit with the next one joined to it (a keep-with-next pair).
ColumnBalanceUnit JoinColumnBalanceUnits(const ColumnBalanceUnit& previous, const ColumnBalanceUnit& next);

}  // namespace marlune::pdf
