#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/office/OfficeColor.h"
#include "word/WordElement.h"
#include "word/drawings/WordWrapTextImage.h"

namespace marlune::word {

class WordDocument;

enum class WordTextBoxAlignment { Left = 0, Center = 1, Right = 2, Outside = 3, Inside = 4 };

// A text box as a paragraph inside it sees it: the run and paragraph that
// host the box, and the box element (a v:textbox, or the w:drawing around a
// wps:txbx; null when neither was found).
class WordTextBox final : public WordElement {
 public:
  WordTextBox(WordDocument& document, pugi::xml_node hostRun, pugi::xml_node hostParagraph,
              pugi::xml_node element) noexcept
      : WordElement(WordElementKind::TextBox),
        document_(&document),
        hostRun_(hostRun),
        hostParagraph_(hostParagraph),
        element_(element) {}

  // Editing (off the conversion road): a new text box of plain text in a
  // new paragraph at the end of the body, in line or anchored by the wrap.
  // Its lines (split at CR LF, LF or CR) each end in a w:br.
  static WordTextBox Create(WordDocument& document, std::u16string_view text, WrapTextImage wrap);
  // The XML of a new text box, appended to parent.
  static pugi::xml_node AddAlternateContent(WordDocument& document, pugi::xml_node run, WrapTextImage wrap,
                                            std::u16string_view text);
  static pugi::xml_node GenerateTextBoxContent(pugi::xml_node parent, std::u16string_view text);

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node HostRun() const noexcept { return hostRun_; }
  pugi::xml_node HostParagraph() const noexcept { return hostParagraph_; }
  pugi::xml_node Element() const noexcept { return element_; }

  // The box's w:txbxContent: of the v:textbox, or of the drawing's first
  // wps:txbx outside shape groups; null when it has none.
  pugi::xml_node GetTextBoxContent() const;
  // How an anchored drawing aligns the box across the page, from its
  // wp:positionH's wp:align: left, center, right, outside, inside (any
  // case); center for other words, inline boxes and VML boxes.
  WordTextBoxAlignment HorizontalAlignment() const;

  // The w:drawing behind a DrawingML box; null for a VML box.
  pugi::xml_node Drawing() const noexcept;
  // The drawing's a:graphicData, of its wp:anchor, else of its wp:inline.
  pugi::xml_node GraphicData() const;
  // The wp:extent of an anchored drawing; null for inline and VML boxes.
  pugi::xml_node AnchorExtent() const;
  // The graphic data's wps:wsp, else the first one with wps:txbx of its
  // shape group; null when neither exists.
  pugi::xml_node WordprocessingShape() const;
  // The box width in EMU: the cx of the anchored, else the inline extent;
  // 0 when neither gives one.
  std::int64_t Width() const;
  // The box height in EMU: the cy of the anchored, else the inline extent;
  // for a VML box the height of the shape around its v:textbox; 0 when
  // none is given.
  std::int64_t Height() const;
  // The box grows to hold its text (a:spAutoFit in the shape's body
  // properties; mso-fit-shape-to-text on a VML box). Any other box keeps
  // its size and cuts the text that does not fit.
  bool GrowsWithText() const;
  // The shape's literal a:srgbClr solid fill; none for scheme colours, no
  // fill or a value that does not read.
  std::optional<core::OfficeColor> FillColor() const;

 private:
  // The anchored drawing's wp:extent, else the inline one's; null for VML.
  pugi::xml_node Extent() const;

  WordDocument* document_;
  pugi::xml_node hostRun_;
  pugi::xml_node hostParagraph_;
  pugi::xml_node element_;
};

}  // namespace marlune::word
