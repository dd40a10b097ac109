#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"

namespace marlune::pdf {

class PdfCreateOptions;

// The small block classes of the catalogue: each holds fields only, and its
// constructor refuses bad fields before anything is set.

// A named destination at the position of the next visual block.
class BookmarkBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Bookmark;
  explicit BookmarkBlock(const std::optional<std::u16string>& name);
  const std::u16string& Name() const noexcept { return name_; }

 private:
  std::u16string name_;
};

// Vertical white space of Height points (zero allowed).
class SpacerBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Spacer;
  explicit SpacerBlock(double height);
  double Height() const noexcept { return height_; }

 private:
  double height_;
};

// A forced break takes effect even on a page that holds no body content.
class PageBreakBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::PageBreak;
  explicit PageBreakBlock(bool forced = false) : IPdfBlock(kKind), forced_(forced) {}
  bool Forced() const noexcept { return forced_; }

 private:
  bool forced_;
};

// The next column of a multi-column flow; the layout refuses it elsewhere.
class ColumnBreakBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::ColumnBreak;
  ColumnBreakBlock() : IPdfBlock(kKind) {}
};

// A full-width rule. Without a style of its own the layout takes the
// options' rule style, else a default one.
class HorizontalRuleBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::HorizontalRule;
  // Keeps a private copy of the style.
  explicit HorizontalRuleBlock(const PdfHorizontalRuleStylePtr& style = nullptr)
      : IPdfBlock(kKind), style_(style ? style->Clone() : nullptr) {}
  const PdfHorizontalRuleStylePtr& Style() const noexcept { return style_; }

 private:
  PdfHorizontalRuleStylePtr style_;
};

// One composed page group: its own options object (kept as given) and the
// blocks composed into it.
class PageBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Page;
  explicit PageBlock(std::shared_ptr<PdfCreateOptions> options);
  const std::shared_ptr<PdfCreateOptions>& Options() const noexcept { return options_; }
  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  void AddBlock(const PdfBlockPtr& block);

 private:
  std::shared_ptr<PdfCreateOptions> options_;
  PdfBlockList blocks_;
};

// Generated content under a structure role ("TOC", "TOCI").
class SemanticBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Semantic;
  static constexpr int kScopeKind = 3;
  SemanticBlock(std::u16string role, const PdfBlockList* blocks);
  const std::u16string& Role() const noexcept { return role_; }
  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  int ScopeKind() const noexcept { return kScopeKind; }

 private:
  std::u16string role_;
  PdfBlockList blocks_;
};

// A story laid out like a footnote flow that may continue over pages.
class ContinuedFlowBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::ContinuedFlow;
  ContinuedFlowBlock(PdfBlockList blocks, PdfBlockList separator, PdfBlockList continuationSeparator,
                     PdfBlockList continuationNotice, bool alwaysReserveContinuationNotice,
                     bool separatorMayUseBottomMargin);
  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  const PdfBlockList& Separator() const noexcept { return separator_; }
  const PdfBlockList& ContinuationSeparator() const noexcept { return continuationSeparator_; }
  const PdfBlockList& ContinuationNotice() const noexcept { return continuationNotice_; }
  bool AlwaysReserveContinuationNotice() const noexcept { return alwaysReserveContinuationNotice_; }
  bool SeparatorMayUseBottomMargin() const noexcept { return separatorMayUseBottomMargin_; }

 private:
  PdfBlockList blocks_;
  PdfBlockList separator_;
  PdfBlockList continuationSeparator_;
  PdfBlockList continuationNotice_;
  bool alwaysReserveContinuationNotice_;
  bool separatorMayUseBottomMargin_;
};

// The start of a section whose running content comes from other options.
class RunningContentSectionBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::RunningContentSection;
  // Keeps a private copy of the options (Clone).
  RunningContentSectionBlock(const std::shared_ptr<PdfCreateOptions>& continuationOptions, int sectionIndex);
  // A bare section start: the section keeps the enclosing options.
  explicit RunningContentSectionBlock(int sectionIndex) : IPdfBlock(kKind), sectionIndex_(sectionIndex) {}
  // Null for a bare section start.
  const std::shared_ptr<PdfCreateOptions>& ContinuationOptions() const noexcept {
    return continuationOptions_;
  }
  int SectionIndex() const noexcept { return sectionIndex_; }

 private:
  std::shared_ptr<PdfCreateOptions> continuationOptions_;
  int sectionIndex_;
};

}  // namespace marlune::pdf
