#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/office/OfficeValueHash.h"
#include "pdf/model/tables/PdfTableCell.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

class NativeCellElements;
class NativeFormFieldNames;
class WordPdfExportOptions;

// What a cell shows besides its text: the check boxes, fields and pictures
// stacked below it, and the pictures of paragraphs holding an equation,
// which stay in their text line (by source element, for the cell text).
struct NativeTableCellEmbeddedContent {
  std::vector<pdf::PdfTableCellCheckBoxPtr> CheckBoxes;
  std::vector<pdf::PdfTableCellFormFieldPtr> FormFields;
  std::vector<pdf::PdfTableCellImagePtr> Images;
  // Charts, stacked below the pictures.
  std::vector<pdf::PdfTableCellDrawingPtr> Drawings;
  NativeInlineImages InlineImages;
  // A control wrapping the whole cell became its check box or field: the
  // field takes the place of the cell's text (which is the control's
  // display), so the text is not shown a second time.
  bool FieldReplacesText = false;

  // Equal when both hold the same items (the same objects, in order) under
  // the same source elements; the items have no value equality of their
  // own. The hash combines the same.
  friend bool operator==(const NativeTableCellEmbeddedContent&,
                         const NativeTableCellEmbeddedContent&) = default;
  std::int32_t GetHashCode() const noexcept;
  // "NativeTableCellEmbeddedContent { CheckBoxes = [PdfTableCellCheckBox], ..., InlineImages = [w:drawing],
  // FieldReplacesText = False }": each item by its type's name, each inline picture by its source element.
  std::string ToString() const;
};

// Walks the cell's paragraphs (nested tables' included) once. More
// pictures in one paragraph than the options' limit is an InvalidDataError;
// a picture that cannot be prepared is left out with its warning. With
// formControls, the check boxes, date pickers and lists the line cannot
// hold become the cell's check boxes and fields, named through names when
// given; a list without options or value is left out. When a control
// wrapping the whole cell gives a check box or field, that is all the cell
// gives. With charts, the charts of its paragraphs are drawn below its
// pictures (a refused one as its placeholder, with its warning). Pictures
// and charts stand across the cell as their paragraph aligns, its own
// alignment before the cell's table style's. A cell continuing a merge
// gives nothing.
NativeTableCellEmbeddedContent CreateNativeTableCellEmbeddedContent(
    const word::WordTableCell& cell, bool formControls, bool charts, WordPdfExportOptions* options,
    NativeFormFieldNames* names = nullptr,
    const NativeTableStyleDefaults& cellStyle = *NativeTableStyleDefaults::Empty());
// The same over the cell's elements, for the steps after it.
NativeTableCellEmbeddedContent CreateNativeTableCellEmbeddedContent(
    NativeCellElements& cell, bool formControls, bool charts, WordPdfExportOptions* options,
    NativeFormFieldNames* names = nullptr,
    const NativeTableStyleDefaults& cellStyle = *NativeTableStyleDefaults::Empty());

// Appends the cell field of one date picker or list control (at most one).
void AddNativeTableCellFormField(std::vector<pdf::PdfTableCellFormFieldPtr>& fields, pugi::xml_node control,
                                 NativeFormFieldNames* names);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeTableCellEmbeddedContent> : marlune::core::GetHashCodeHasher {};
