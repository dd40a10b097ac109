#pragma once

#include <vector>

#include "convert/pictures/NativeParagraphPictures.h"
#include "pdf/model/PdfTableCell.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

class NativeFormFieldNames;
class WordPdfExportOptions;

// What a cell shows besides its text: the check boxes, fields and pictures
// stacked below it, and the pictures of paragraphs holding an equation,
// which stay in their text line (by source element, for the cell text).
struct NativeTableCellEmbeddedContent {
  std::vector<pdf::PdfTableCellCheckBoxPtr> CheckBoxes;
  std::vector<pdf::PdfTableCellFormFieldPtr> FormFields;
  std::vector<pdf::PdfTableCellImagePtr> Images;
  NativeInlineImages InlineImages;
};

// Walks the cell's paragraphs (nested tables' included) once. More
// pictures in one paragraph than the options' limit is an InvalidDataError;
// a picture that cannot be prepared is left out with its warning. With
// formControls, the check boxes, date pickers and lists the line cannot
// hold become the cell's check boxes and fields, named through names when
// given; a list without options or value is left out.
NativeTableCellEmbeddedContent CreateNativeTableCellEmbeddedContent(const word::WordTableCell& cell,
                                                                    bool formControls,
                                                                    WordPdfExportOptions* options,
                                                                    NativeFormFieldNames* names = nullptr);

// Appends the cell field of one date picker or list control (at most one).
void AddNativeTableCellFormField(std::vector<pdf::PdfTableCellFormFieldPtr>& fields, pugi::xml_node control,
                                 NativeFormFieldNames* names);

}  // namespace marlune::convert
