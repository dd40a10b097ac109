/*
 * Lays out cell text and shares one result between plain cells whose keys are equal. Cells that
 * fail the reuse test are laid out directly and leave the cache untouched. For the others a map
 * finds the entry by key, and a list holds the entries in order of use. The map stores iterators
 * into the list, so both must gain and lose entries together.
 */
#include "pdf/layout/tables/TableTextLayoutReuse.h"

#include <algorithm>
#include <functional>

namespace marlune::pdf {

namespace {

constexpr std::size_t kMaxReusableText = 256;

bool IsPlainRun(const PdfTextRun& run) {
  // The key carries only the text and the request's values, so whatever else on a run could change
  // its layout must be at its default here. A new run property that affects layout needs a test
  // here or a field in the key; otherwise differing cells would share a layout.
  return !run.Bold() && !run.Italic() && run.UnderlineStyle() == PdfUnderlineStyle::None &&
         run.StrikeStyle() == PdfStrikeStyle::None && !run.Color() && !run.BackgroundColor() &&
         !run.DecorationColor() && !run.FontSize() && !run.StandardFont() && !run.FontFamily() &&
         !run.LinkUri() && !run.LinkDestinationName() && !run.LinkContents() &&
         run.Baseline() == PdfTextBaseline::Normal && run.HorizontalTextScaling() == 100 &&
         run.CharacterSpacing().Emu() == 0 && run.TabLeader() == PdfTabLeaderStyle::None &&
         run.TabAlignment() == PdfTabAlignment::Left && !run.IsRelativeTab() && !run.InlineElement() &&
         !run.FormField() && !run.FootnoteReference() && run.HorizontalOffset() == 0 &&
         (!run.FeatureSettings() || run.FeatureSettings()->Count() == 0) &&
         run.TextDirection() == core::text::OfficeTextDirection::Auto;
}

bool IsReusableText(const std::u16string& text) {
  // The range leaves out tabs, line breaks and other control characters as well as everything
  // beyond ASCII.
  return !text.empty() && text.size() <= kMaxReusableText &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x20 && c <= 0x7E; });
}

// +0 and -0 compare equal, so they must hash alike.
std::size_t HashDouble(double value) noexcept {
  return std::hash<double>{}(value == 0 ? 0.0 : value);
}

}  // namespace

std::size_t TableTextLayoutReuse::KeyHash::operator()(const Key& key) const noexcept {
  std::size_t hash = std::hash<std::u16string>{}(key.Text);
  for (const std::size_t part : {HashDouble(key.Width), HashDouble(key.FontSize), HashDouble(key.Leading),
                                 static_cast<std::size_t>(key.Font), static_cast<std::size_t>(key.NoWrap),
                                 static_cast<std::size_t>(key.WrapOverflowingNoWrap)}) {
    // Mixing in the shifted running hash makes the result depend on the order of the parts, so
    // swapping, say, width and font size normally gives another hash.
    hash ^= part + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
  }
  return hash;
}

bool TableTextLayoutReuse::CanReuse(const TableCellLayout& cell) const {
  // The single-run condition also guards the calls to front() below and in Create, which would be
  // undefined on an empty list.
  if (!cell.Blocks.empty() || cell.TextRotation != 0 || cell.ShrinkTextToFit || !cell.Paragraphs.empty() ||
      cell.Runs.size() != 1) {
    return false;
  }
  // Wrapping may report diagnostics, which a shared layout would lose.
  if (options_ && options_->ReportInEffect()) return false;
  // Callers' break, hyphenation and shaping rules may answer differently for
  // the same text.
  if (options_ &&
      (options_->TextShapingProvider || options_->TextLineBreakCallback || options_->TextHyphenationCallback))
    return false;
  const PdfTextRun& run = *cell.Runs.front();
  return IsPlainRun(run) && IsReusableText(run.Text());
}

std::shared_ptr<const TableCellTextLayout> TableTextLayoutReuse::Create(const TableCellLayout& cell,
                                                                        TableCellTextRequest request) {
  request.Options = options_;
  // This flag is not part of the key, so it is fixed for every request; a stored layout must serve
  // any later cell with the same key.
  request.MeasureOnly = false;
  if (!CanReuse(cell)) return CreateTableCellTextLayout(cell, request);
  Key key{request.AvailableWidth, request.FontSize, request.LineHeight,           cell.Runs.front()->Text(),
          request.Font,           cell.NoWrap,      request.WrapOverflowingNoWrap};
  if (const auto found = entries_.find(key); found != entries_.end()) {
    // Splicing moves the node to the front without invalidating iterators, so the one held by the
    // map stays good.
    recency_.splice(recency_.begin(), recency_, found->second);
    return found->second->Layout;
  }
  auto layout = CreateTableCellTextLayout(cell, request);
  // The list takes a copy of the key before the map takes the original by move. In the other order
  // the entry would hold a moved-from key, and dropping it later would not find its map entry.
  recency_.push_front({key, layout});
  entries_.emplace(std::move(key), recency_.begin());
  if (entries_.size() > kCapacity) {
    // The map entry goes first because its key is read from the list's last node. The entry just
    // added is at the front and is not the one dropped, and a dropped layout lives on while a
    // caller still holds its shared pointer.
    entries_.erase(recency_.back().EntryKey);
    recency_.pop_back();
  }
  return layout;
}

}  // namespace marlune::pdf
