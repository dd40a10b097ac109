#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// One list item: its runs (at least one), an explicit marker that replaces
// the list's default marker, and destination names at the item.
class PdfListItem {
 public:
  // Checks, in order: runs null, a blank bookmark name, a blank marker, a
  // null run, no run at all ("List item must contain at least one text run.").
  PdfListItem(const PdfRunList* runs, std::optional<std::u16string> marker,
              std::optional<std::u16string> bookmarkName);

  const PdfRunList& Runs() const noexcept { return runs_; }
  // The runs' texts joined.
  const std::u16string& Text() const noexcept { return text_; }
  const std::optional<std::u16string>& Marker() const noexcept { return marker_; }
  const std::optional<std::u16string>& BookmarkName() const noexcept { return bookmarkName_; }
  const std::vector<std::u16string>& AdditionalBookmarkNames() const noexcept {
    return additionalBookmarkNames_;
  }
  void SetAdditionalBookmarkNames(std::vector<std::u16string> names) {
    additionalBookmarkNames_ = std::move(names);
  }

 private:
  PdfRunList runs_;
  std::u16string text_;
  std::optional<std::u16string> marker_;
  std::optional<std::u16string> bookmarkName_;
  std::vector<std::u16string> additionalBookmarkNames_;
};

using PdfListItemPtr = std::shared_ptr<PdfListItem>;

// The base of the bulleted and the numbered list block: private copies of
// its items (null entries dropped), a clone of its style, the alignment
// (Left, Center or Right) and the text colour. Readers test the kind
// (IsListBlock) and read fields; the four virtual operations tell the two
// kinds apart.
class PdfListBlock : public IPdfBlock {
 public:
  const std::vector<PdfListItemPtr>& Items() const noexcept { return items_; }
  const std::vector<std::u16string>& TextSnapshot() const noexcept { return textSnapshot_; }
  const PdfListStylePtr& Style() const noexcept { return style_; }
  PdfAlign Align() const noexcept { return align_; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  bool HasCustomMarkers() const noexcept;

  virtual bool IsNumbered() const noexcept = 0;
  virtual std::int32_t StartingNumber() const noexcept = 0;
  virtual double PreferredMarkerWidthFactor() const noexcept = 0;
  virtual std::u16string GetDefaultMarker(std::size_t index) const = 0;

  // The style's marker alignment, else Right for numbered and Left for bulleted lists.
  PdfAlign GetMarkerAlign(const PdfListStyle* style) const noexcept;
  // The marker of the item: its own, else the default for its index.
  std::u16string MarkerOf(std::size_t index) const;

  static std::vector<std::u16string> CreateTextSnapshot(const std::vector<PdfListItemPtr>& items);

 protected:
  // label ("Bullet list" or "Numbered list") prefixes the alignment error.
  PdfListBlock(PdfBlockKind kind, const std::vector<PdfListItemPtr>* items, const std::string& label,
               const PdfListStylePtr& style, std::optional<core::OfficeColor> color, PdfAlign align);

 private:
  std::vector<PdfListItemPtr> items_;
  std::vector<std::u16string> textSnapshot_;
  PdfListStylePtr style_;
  PdfAlign align_;
  std::optional<core::OfficeColor> color_;
};

inline bool IsListBlock(const IPdfBlock& block) noexcept {
  return block.Kind() == PdfBlockKind::BulletList || block.Kind() == PdfBlockKind::NumberedList;
}

// Every item marked "•".
class BulletListBlock final : public PdfListBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::BulletList;
  BulletListBlock(const std::vector<PdfListItemPtr>* items, const PdfListStylePtr& style,
                  std::optional<core::OfficeColor> color, PdfAlign align);

  bool IsNumbered() const noexcept override { return false; }
  std::int32_t StartingNumber() const noexcept override { return 1; }
  double PreferredMarkerWidthFactor() const noexcept override { return 1.5; }
  std::u16string GetDefaultMarker(std::size_t index) const override;
};

// Items numbered "n." from the start number (0 or more).
class NumberedListBlock final : public PdfListBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::NumberedList;
  // Validate first, so that a negative start is refused before the alignment is looked at.
  NumberedListBlock(const std::vector<PdfListItemPtr>* items, std::int32_t startNumber,
                    const PdfListStylePtr& style, std::optional<core::OfficeColor> color, PdfAlign align);

  // Items null: ArgumentNullError; a negative start: ArgumentOutOfRangeError "startNumber".
  static void Validate(const std::vector<PdfListItemPtr>* items, std::int32_t startNumber);

  bool IsNumbered() const noexcept override { return true; }
  std::int32_t StartingNumber() const noexcept override { return startNumber_; }
  double PreferredMarkerWidthFactor() const noexcept override { return 2.0; }
  // The start plus the index in decimal digits, then ".".
  std::u16string GetDefaultMarker(std::size_t index) const override;

 private:
  std::int32_t startNumber_;
};

// What adding a list to a document answers.
struct PdfListRecord {
  std::size_t ItemCount = 0;
  bool Numbered = false;
};

}  // namespace marlune::pdf
