#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The horizontal frame of a panel: its left edge and outer width, and the
// width its content gets inside the horizontal paddings (points).
struct ContainerFrame {
  double X = 0;
  double OuterWidth = 0;
  double ContentWidth = 0;
};

// A frame resolved for a container that wraps a table, with what it was
// resolved for.
struct ContainerTableFrame {
  double LeftMargin = 0;
  double FrameWidth = 0;
  double FontSize = 0;
  ContainerFrame Frame;
  const PdfCreateOptions* Options = nullptr;
};

// One open container (panel) while its content is laid out. Lengths are
// points, y in page space. The layout pass keeps the open scopes outermost
// first (ContainerScopeStack).
struct ContainerRenderScope {
  // The bottom padding consumed when the panel closed.
  double ClosingPadding = 0;
  // Left edge and outer width of the panel frame on the current page.
  double FrameX = 0;
  double FrameWidth = 0;
  // Where the current fragment starts.
  double FragmentTop = 0;
  std::shared_ptr<const PdfPanelStyle> Style;
  const ContainerBlock* Block = nullptr;
  // The page record's options when the panel was opened or resumed; given
  // back to the page record when the panel ends.
  PdfCreateOptionsPtr PageOptions;
  // Options outside and inside the panel (the content frame's margins).
  PdfCreateOptionsPtr ParentOptions;
  PdfCreateOptionsPtr ContentOptions;
  // Length of the page content when the fragment began: the fill goes
  // there, under the content.
  std::size_t ContentStart = 0;
  // The bottom border and padding are left to the following joined panel.
  bool MoveJoinedSeparator = false;
  // The current fragment continues the panel from an earlier frame.
  bool IsContinuation = false;
  // For a container that wraps a table: the last frames resolved for it,
  // oldest first, and where the table's rows ended in this fragment.
  std::vector<ContainerTableFrame> TableFrames;
  std::optional<double> TableContentBottom;

  double CurrentTopPadding() const noexcept { return Style->GetFragmentTopPadding(IsContinuation); }
};

// The open container scopes, outermost first, with running sums of their
// top paddings and border widths so that the frame queries, asked on every
// fit test, need no walk over the scopes.
class ContainerScopeStack {
 public:
  std::size_t Size() const noexcept { return scopes_.size(); }
  bool Empty() const noexcept { return scopes_.empty(); }
  ContainerRenderScope& At(std::size_t index) const noexcept { return *scopes_[index]; }
  ContainerRenderScope& Innermost() const noexcept { return *scopes_.back(); }

  void Push(ContainerRenderScope& scope);
  void Pop() noexcept;
  // After the scope at the index began a new fragment or changed its style.
  void Refresh(std::size_t index);

  // The current fragments' top paddings of the scopes from the index on.
  double CurrentTopPaddingFrom(std::size_t from) const noexcept;
  // The continuation top paddings of the first count scopes.
  double ContinuationTopPaddingBelow(std::size_t count) const noexcept;
  // The border widths of the scopes from the index on.
  double BorderWidthFrom(std::size_t from) const noexcept;

 private:
  std::vector<ContainerRenderScope*> scopes_;
  // Prefix sums: entry i holds the sum over the first i scopes.
  std::vector<double> current_{0};
  std::vector<double> continuation_{0};
  std::vector<double> border_{0};
};

}  // namespace marlune::pdf
