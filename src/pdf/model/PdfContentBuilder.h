#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeShape.h"
#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"

namespace marlune::pdf {

class PdfDocument;

// Adds body blocks to the document through its current sink. The block
// factories arrive with the blocks they build.
class PdfContentBuilder {
 public:
  explicit PdfContentBuilder(PdfDocument* document) : document_(document) {}
  PdfDocument& Document() const noexcept { return *document_; }

  // A horizontal rule whose style is CreateHorizontalRuleStyle of the five
  // values (none when nothing is given); the block keeps its own copy.
  PdfContentBuilder& HR(const PdfHorizontalRuleStylePtr& style = nullptr,
                        std::optional<core::OfficeLength> thickness = {},
                        std::optional<core::OfficeColor> color = {},
                        std::optional<core::OfficeLength> spacingBefore = {},
                        std::optional<core::OfficeLength> spacingAfter = {});

  // A check box block: 14 pt, no space before and 6 pt after unless given.
  PdfContentBuilder& CheckBox(const std::u16string& name, bool checked,
                              std::optional<core::OfficeLength> size = {}, PdfAlign align = PdfAlign::Left,
                              std::optional<core::OfficeLength> spacingBefore = {},
                              std::optional<core::OfficeLength> spacingAfter = {},
                              const std::u16string& checkedValueName = u"Yes",
                              const std::shared_ptr<const PdfFormFieldStyle>& style = nullptr);
  // A single-selection choice block: 180 by 22 pt, font size 10 pt, no
  // space before and 6 pt after unless given; a selected value becomes the
  // one selection.
  PdfContentBuilder& ChoiceField(const std::u16string& name, std::vector<std::u16string> options,
                                 const std::optional<std::u16string>& selectedValue = {},
                                 std::optional<core::OfficeLength> width = {},
                                 std::optional<core::OfficeLength> height = {},
                                 PdfAlign align = PdfAlign::Left,
                                 std::optional<core::OfficeLength> fontSize = {},
                                 std::optional<core::OfficeLength> spacingBefore = {},
                                 std::optional<core::OfficeLength> spacingAfter = {}, bool isComboBox = false,
                                 const std::shared_ptr<const PdfFormFieldStyle>& style = nullptr);

  // One shape, checked with its link; its style is a copy of the style given
  // with the alignment and spacings given (none when nothing is given).
  PdfContentBuilder& Shape(const core::drawing::OfficeShape& shape, std::optional<PdfAlign> align = {},
                           std::optional<core::OfficeLength> spacingBefore = {},
                           std::optional<core::OfficeLength> spacingAfter = {},
                           const PdfDrawingStylePtr& style = nullptr,
                           std::optional<std::u16string> linkUri = {},
                           std::optional<std::u16string> linkContents = {});
  // A whole scene, every shape checked and inside the scene; the block keeps
  // its own copy of the scene.
  PdfContentBuilder& Drawing(const core::drawing::OfficeDrawing& drawing, std::optional<PdfAlign> align = {},
                             std::optional<core::OfficeLength> spacingBefore = {},
                             std::optional<core::OfficeLength> spacingAfter = {},
                             const PdfDrawingStylePtr& style = nullptr,
                             std::optional<std::u16string> linkUri = {},
                             std::optional<std::u16string> linkContents = {});

 private:
  PdfDocument* document_;
};

}  // namespace marlune::pdf
