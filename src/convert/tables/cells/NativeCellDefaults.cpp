/*
 * Copies the document defaults and lays a cell's table style over the copy, field by field, so
 * that a value the style leaves out keeps the document's.
 */
#include "convert/tables/cells/NativeCellDefaults.h"

namespace marlune::convert {

NativeDocumentDefaults CreateNativeCellDocumentDefaults(const NativeDocumentDefaults& defaults,
                                                        const NativeTableStyleDefaults& cellStyle) {
  NativeDocumentDefaults cell = defaults;
  cell.LineSpacing = cellStyle.LineSpacing.Inherit(defaults.LineSpacing);
  cell.ParagraphSpacing = cellStyle.ParagraphSpacing.Inherit(defaults.ParagraphSpacing);
  if (cellStyle.ParagraphSpacingBefore) {
    cell.ParagraphSpacingBefore = *cellStyle.ParagraphSpacingBefore;
    // The flag is set only along with a value; otherwise the document's own flag stands.
    cell.ParagraphSpacingBeforeDeclared = true;
  }
  if (cellStyle.ParagraphSpacingAfter) {
    cell.ParagraphSpacingAfter = *cellStyle.ParagraphSpacingAfter;
    cell.ParagraphSpacingAfterDeclared = true;
  }
  if (cellStyle.ParagraphLineHeight) cell.ParagraphLineHeight = *cellStyle.ParagraphLineHeight;
  // Dereferenced without a check, so cellStyle must come with a RunStyle.
  cell.TableRunStyle = &*cellStyle.RunStyle;
  cell.TableStyle = &cellStyle;
  cell.LeaveUnsizedRunsToTable = cellStyle.UseConfiguredTypography;
  return cell;
}

}  // namespace marlune::convert
