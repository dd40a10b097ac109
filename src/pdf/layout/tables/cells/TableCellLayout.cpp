/*
 * Turns a model cell into the layout record that the table steps work on, and gives that record
 * equality, a hash and a text form. Inline pictures are projected while the record is built, so
 * later steps read runs and paragraphs that already suit the cell's rotation. List entries are
 * compared and hashed by identity, not by content. Equality and hash have to cover matching fields
 * for the record to work as a key.
 */
#include "pdf/layout/tables/cells/TableCellLayout.h"

#include <algorithm>
#include <string_view>

#include "core/text/RecordText.h"
#include "pdf/layout/tables/cells/TableCellInlineImages.h"

namespace marlune::pdf {

// Column and spans come from the caller, which knows the cell's place in the grid; the rest is
// read from the cell.
TableCellLayout TableCellLayout::FromCell(const PdfTableCell& cell, std::int32_t column,
                                          std::int32_t columnSpan, std::int32_t rowSpan) {
  TableCellLayout layout;
  layout.Text = cell.Text();
  // Projection makes new run objects, so two layouts built from the same turned cell with an
  // inline picture do not compare equal.
  layout.Runs = ProjectTableCellInlineImages(cell.Runs(), cell.TextRotation());
  layout.Paragraphs = ProjectTableCellInlineImageParagraphs(cell.Paragraphs(), cell.TextRotation());
  layout.Blocks = cell.Blocks();
  layout.Images = cell.Images();
  layout.Drawings = cell.Drawings();
  layout.CheckBoxes = cell.CheckBoxes();
  layout.FormFields = cell.FormFields();
  layout.LinkUri = cell.LinkUri();
  layout.LinkDestinationName = cell.LinkDestinationName();
  layout.LinkContents = cell.LinkContents();
  layout.NamedDestinationName = cell.NamedDestinationName();
  layout.Viewport = cell.Viewport();
  layout.Column = column;
  layout.ColumnSpan = columnSpan;
  layout.RowSpan = rowSpan;
  layout.TextRotation = cell.TextRotation();
  layout.NoWrap = cell.NoWrap();
  layout.ShrinkTextToFit = cell.ShrinkTextToFit();
  layout.OrientedRowTextHeight = cell.OrientedRowTextHeight();
  return layout;
}

namespace {

// Hashes the address, so the value holds only within one run of the program and must not be
// stored.
std::int32_t HashIdentity(const void* value) noexcept {
  return core::FoldHash(std::hash<const void*>{}(value));
}

std::int32_t HashText(std::u16string_view text) noexcept {
  return core::FoldHash(std::hash<std::u16string_view>{}(text));
}

template <typename List>
std::int32_t CombineList(std::int32_t hash, const List& list) noexcept {
  // The size goes in first to mark where each list starts: an entry in Images with Drawings empty
  // feeds a different sequence than the same entry in Drawings with Images empty.
  hash = core::CombineHash(hash, static_cast<std::int32_t>(list.size()));
  for (const auto& entry : list) hash = core::CombineHash(hash, HashIdentity(entry.get()));
  return hash;
}

// An absent text adds 0 instead of being skipped, so the fields after it keep their place in the
// sequence.
std::int32_t CombineText(std::int32_t hash, const std::optional<std::u16string>& text) noexcept {
  return core::CombineHash(hash, text ? HashText(*text) : 0);
}

// A list of objects as the entries' type name, one per entry.
template <typename List>
std::string TypeNames(const List& list, const char* type) {
  // Two runs give "[PdfTextRun, PdfTextRun]" and an empty list gives "[]"; the entries themselves
  // are never read.
  std::string names = "[";
  for (std::size_t i = 0; i < list.size(); ++i) names += (i > 0 ? ", " : "") + std::string(type);
  return names + "]";
}

}  // namespace

bool operator==(const TableCellLayout& a, const TableCellLayout& b) noexcept {
  // Presence is compared first. Once both sides agree, testing a alone is enough to make reading
  // both values valid.
  const bool sameHeight =
      a.OrientedRowTextHeight.has_value() == b.OrientedRowTextHeight.has_value() &&
      (!a.OrientedRowTextHeight || core::SameDouble(*a.OrientedRowTextHeight, *b.OrientedRowTextHeight));
  return a.Text == b.Text && a.Runs == b.Runs && a.Paragraphs == b.Paragraphs && a.LinkUri == b.LinkUri &&
         a.LinkDestinationName == b.LinkDestinationName && a.LinkContents == b.LinkContents &&
         a.NamedDestinationName == b.NamedDestinationName && a.CheckBoxes == b.CheckBoxes &&
         a.FormFields == b.FormFields && a.Images == b.Images && a.Drawings == b.Drawings &&
         a.Viewport == b.Viewport && a.Blocks == b.Blocks && a.Column == b.Column &&
         a.ColumnSpan == b.ColumnSpan && a.RowSpan == b.RowSpan && a.TextRotation == b.TextRotation &&
         a.NoWrap == b.NoWrap && a.ShrinkTextToFit == b.ShrinkTextToFit && sameHeight;
}

// A field mixed in here must also be compared in operator==, or two equal layouts could get
// different hashes.
std::int32_t TableCellLayout::GetHashCode() const noexcept {
  std::int32_t hash = core::CombineHash(core::HashRecordType("TableCellLayout"), HashText(Text));
  hash = CombineList(CombineList(hash, Runs), Paragraphs);
  for (const std::optional<std::u16string>* text :
       {&LinkUri, &LinkDestinationName, &LinkContents, &NamedDestinationName})
    hash = CombineText(hash, *text);
  hash = CombineList(CombineList(CombineList(CombineList(hash, CheckBoxes), FormFields), Images), Drawings);
  // Hashes the four measures instead of an address, so viewports with the same measures add the
  // same values.
  if (Viewport) {
    for (const double member :
         {Viewport->Width(), Viewport->Height(), Viewport->OffsetX(), Viewport->OffsetY()})
      hash = core::CombineHash(hash, core::HashDouble(member));
  } else {
    hash = core::CombineHash(hash, 0);
  }
  hash = CombineList(hash, Blocks);
  // The flags become 1 or 0 so that they fit in one list with the integers.
  for (const std::int32_t member :
       {Column, ColumnSpan, RowSpan, TextRotation, NoWrap ? 1 : 0, ShrinkTextToFit ? 1 : 0})
    hash = core::CombineHash(hash, member);
  return core::CombineHash(hash, OrientedRowTextHeight ? core::HashDouble(*OrientedRowTextHeight) : 0);
}

// Lists and the viewport appear by type name only, so different layouts can give the same text; it
// describes a layout but does not identify it.
std::string TableCellLayout::ToString() const {
  return core::text::RecordText("TableCellLayout")
      .Add("Text", Text)
      .Add("Runs", TypeNames(Runs, "PdfTextRun"))
      .Add("Paragraphs", TypeNames(Paragraphs, "PdfTableCellParagraph"))
      .Add("LinkUri", LinkUri)
      .Add("LinkDestinationName", LinkDestinationName)
      .Add("LinkContents", LinkContents)
      .Add("NamedDestinationName", NamedDestinationName)
      .Add("CheckBoxes", TypeNames(CheckBoxes, "PdfTableCellCheckBox"))
      .Add("FormFields", TypeNames(FormFields, "PdfTableCellFormField"))
      .Add("Images", TypeNames(Images, "PdfTableCellImage"))
      .Add("Drawings", TypeNames(Drawings, "DrawingBlock"))
      .Add("Viewport", Viewport ? std::optional<std::string_view>("PdfTableCellViewport") : std::nullopt)
      .Add("Blocks", TypeNames(Blocks, "IPdfBlock"))
      .Add("Column", Column)
      .Add("ColumnSpan", ColumnSpan)
      .Add("RowSpan", RowSpan)
      .Add("TextRotation", TextRotation)
      .Add("NoWrap", NoWrap)
      .Add("ShrinkTextToFit", ShrinkTextToFit)
      .Add("OrientedRowTextHeight", OrientedRowTextHeight)
      .Finish();
}

}  // namespace marlune::pdf
