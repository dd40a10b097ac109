#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeColor.h"
#include "pdf/model/PdfAlign.h"
#include "pdf/model/PdfHeadingStyle.h"
#include "pdf/model/PdfListBlock.h"
#include "pdf/model/PdfListStyle.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/PdfParagraphStyle.h"

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

// The one target through which every converter stage writes body blocks.
// The flow decides where the blocks land (the document's current scope, a
// column, a container); lengths cross it in points. Block validation is the
// PDF model's and surfaces as its errors.
class INativePdfFlow {
 public:
  using ParagraphBuild = std::function<void(pdf::PdfParagraph&)>;

  virtual ~INativePdfFlow() = default;

  // Whether the flow may receive a positioned (floating) table.
  virtual bool SupportsPositionedTables() const = 0;
  // The page size of the section the flow writes for.
  virtual pdf::PdfPageSize PageSize() const = 0;
  // A forced break is taken even on a page without body content yet.
  virtual void PageBreak(bool forced) = 0;
  virtual void ColumnBreak() = 0;
  virtual void Spacer(double height) = 0;
  virtual void ParagraphSpacingBefore(double height) = 0;
  virtual void ParagraphSpacingAfter(double height) = 0;
  virtual void Bookmark(const std::u16string& name) = 0;
  // The paragraph gives its runs the text colour; the style may be null.
  virtual void Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                         const std::optional<core::OfficeColor>& textColor,
                         const pdf::PdfParagraphStylePtr& style) = 0;
  // A heading of level 1 to 9 whose runs build fills; the text is what its
  // outline entry says. The style may be null.
  virtual void Heading(int level, const std::u16string& text, const ParagraphBuild& build,
                       pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& textColor,
                       const pdf::PdfHeadingStylePtr& style) = 0;
  // A numbered list from the start number, and a bulleted list; the text
  // colour is the list's, the style may be null. Null items are an
  // ArgumentNullError "items".
  virtual void RichNumbered(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                            const std::optional<core::OfficeColor>& textColor, std::int32_t startNumber,
                            const pdf::PdfListStylePtr& style) = 0;
  virtual void RichBullets(const std::vector<pdf::PdfListItemPtr>* items, pdf::PdfAlign alignment,
                           const std::optional<core::OfficeColor>& textColor,
                           const pdf::PdfListStylePtr& style) = 0;
};

}  // namespace marlune::convert
