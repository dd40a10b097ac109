/*
 * Builds list items and list blocks and works out each item's marker. An item checks its runs and
 * caches their joined text; a list then rebuilds the items it is given through that same
 * constructor, so it holds no item object of the caller's. The bulleted and numbered kinds supply
 * the default marker that MarkerOf falls back on when an item has none of its own.
 */
#include "pdf/model/blocks/PdfListBlock.h"

#include <charconv>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
PdfListItem::PdfListItem(const PdfRunList* runs, std::optional<std::u16string> marker,
                         std::optional<std::u16string> bookmarkName) {
  if (runs == nullptr) PdfArgument::ThrowNull("runs");
  if (bookmarkName && core::text::IsBlank(*bookmarkName)) PdfArgument::ThrowBlank("bookmarkName");
  if (marker && core::text::IsBlank(*marker)) PdfArgument::ThrowBlank("marker");
  // All runs are tested before any is read, because the text loop below dereferences each one.
  for (const PdfTextRunPtr& run : *runs) {
    if (!run) throw core::ArgumentError("List item runs cannot contain null entries.", "runs");
  }
  if (runs->empty()) throw core::ArgumentError("List item must contain at least one text run.", "runs");
  runs_ = *runs;
  // Joined once here; the text is not rebuilt later.
  for (const PdfTextRunPtr& run : runs_) text_ += run->Text();
  marker_ = std::move(marker);
  bookmarkName_ = std::move(bookmarkName);
}

PdfListBlock::PdfListBlock(PdfBlockKind kind, const std::vector<PdfListItemPtr>* items,
                           const std::string& label, const PdfListStylePtr& style,
                           std::optional<core::OfficeColor> color, PdfAlign align)
    : IPdfBlock(kind), color_(std::move(color)) {
  if (items == nullptr) PdfArgument::ThrowNull("items");
  // Start and End become Left and Right first, so the test below refuses only Justify and values
  // outside the enum.
  align_ = NormalizeAlign(align);
  if (align_ != PdfAlign::Left && align_ != PdfAlign::Center && align_ != PdfAlign::Right)
    throw core::ArgumentError(label + " alignment must be Left, Center, Right, Start, or End.", "align");
  for (const PdfListItemPtr& item : *items) {
    // Dropping null entries closes the gap in the indexes: from A, null, B the list keeps A at 0
    // and B at 1, so a numbered list starting at 1 gives B the default marker "2.".
    if (!item) continue;
    auto copy = std::make_shared<PdfListItem>(&item->Runs(), item->Marker(), item->BookmarkName());
    // The item constructor does not take these names, so without this step the copy would lose
    // them.
    copy->SetAdditionalBookmarkNames(item->AdditionalBookmarkNames());
    items_.push_back(std::move(copy));
  }
  // Taken after the items are filled, so that entry i is the text of item i.
  textSnapshot_ = CreateTextSnapshot(items_);
  if (style) style_ = style->Clone();
}

bool PdfListBlock::HasCustomMarkers() const noexcept {
  for (const PdfListItemPtr& item : items_) {
    if (item->Marker()) return true;
  }
  return false;
}

// Reads the style passed in, not the list's own style_; the caller chooses which one applies, and
// null means the default for the kind.
PdfAlign PdfListBlock::GetMarkerAlign(const PdfListStyle* style) const noexcept {
  if (style != nullptr && style->MarkerAlign()) return *style->MarkerAlign();
  return IsNumbered() ? PdfAlign::Right : PdfAlign::Left;
}

std::u16string PdfListBlock::MarkerOf(std::size_t index) const {
  // An index past the last item throws std::out_of_range, for custom and default markers alike.
  const auto& marker = items_.at(index)->Marker();
  return marker ? *marker : GetDefaultMarker(index);
}

std::vector<std::u16string> PdfListBlock::CreateTextSnapshot(const std::vector<PdfListItemPtr>& items) {
  std::vector<std::u16string> texts;
  texts.reserve(items.size());
  for (const PdfListItemPtr& item : items) texts.push_back(item->Text());
  return texts;
}

BulletListBlock::BulletListBlock(const std::vector<PdfListItemPtr>* items, const PdfListStylePtr& style,
                                 std::optional<core::OfficeColor> color, PdfAlign align)
    : PdfListBlock(kKind, items, "Bullet list", style, std::move(color), align) {}

std::u16string BulletListBlock::GetDefaultMarker(std::size_t) const {
  return u"\u2022";
}

void NumberedListBlock::Validate(const std::vector<PdfListItemPtr>* items, std::int32_t startNumber) {
  if (items == nullptr) PdfArgument::ThrowNull("items");
  if (startNumber < 0)
    throw core::ArgumentOutOfRangeError("startNumber", "Numbered lists must start at 0 or greater.");
}

// The comma expression runs Validate while the base's arguments are evaluated, hence before the
// base constructor starts, and then yields kKind as the first argument.
NumberedListBlock::NumberedListBlock(const std::vector<PdfListItemPtr>* items, std::int32_t startNumber,
                                     const PdfListStylePtr& style, std::optional<core::OfficeColor> color,
                                     PdfAlign align)
    : PdfListBlock((Validate(items, startNumber), kKind), items, "Numbered list", style, std::move(color),
                   align),
      startNumber_(startNumber) {}

std::u16string NumberedListBlock::GetDefaultMarker(std::size_t index) const {
  // In 64 bits and ASCII digits: no overflow and no locale.
  const std::int64_t number = static_cast<std::int64_t>(startNumber_) + static_cast<std::int64_t>(index);
  // A signed 64-bit number takes at most 20 characters, so the conversion always fits and its
  // error code needs no test. Start 3 with index 2 gives "5.".
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
  std::u16string text(digits, end);
  text += u'.';
  return text;
}

}  // namespace marlune::pdf
