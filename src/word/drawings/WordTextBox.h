#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "word/WordElement.h"
#include "word/drawings/WordWrapTextImage.h"

namespace marlune::word {

class WordDocument;

enum class WordTextBoxHorizontalAlignment { Left = 0, Center = 1, Right = 2, Outside = 3, Inside = 4 };

struct WordTextBoxHorizontalAlignmentSerializer {
  // A wp:align word, trimmed and in any letter case; anything else (and
  // none) is Center, where Word puts a box it cannot place.
  static WordTextBoxHorizontalAlignment FromString(std::optional<std::string_view> text);
};

// A text box placed in a run: a DrawingML shape with text (wps:wsp holding
// wps:txbx, in a w:drawing, often inside mc:AlternateContent) or a VML
// v:textbox, with the run and paragraph that host it.
class WordTextBox final : public WordElement {
 public:
  // Over existing XML: the box's w:drawing, its VML element holding the text
  // (normally the v:textbox) and the mc:AlternateContent around it, each of
  // which may be null. Without any of the three, the VML text box is the
  // run's first v:textbox.
  WordTextBox(WordDocument& document, pugi::xml_node drawing, pugi::xml_node vmlElement,
              pugi::xml_node alternateContent, pugi::xml_node run, pugi::xml_node paragraph);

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
  // The VML element holding the text; null for a DrawingML box.
  pugi::xml_node VmlTextBox() const noexcept { return vmlTextBox_; }
  // The box's element: its drawing, else its VML text box.
  pugi::xml_node Element() const;

  // The first mc:Choice of the given alternate content, else of the host
  // run's first one; null for a box made from VML.
  pugi::xml_node AlternateContentChoice() const;

  // The w:txbxContent of the shape's wps:txbx when it has one (null when
  // that holds none), else the VML text box's first one; null without
  // either.
  pugi::xml_node GetTextBoxContent() const;
  // The content's children as model elements, in order: the facades of
  // each paragraph, embedded documents, block content controls and tables;
  // anything else is passed over. Empty without content.
  std::vector<std::unique_ptr<WordElement>> GetWordElements() const;
  // How an anchored drawing aligns the box across the page, from its
  // wp:positionH's wp:align: left, center, right, outside, inside (any
  // case); center for other words, inline boxes and VML boxes.
  WordTextBoxHorizontalAlignment HorizontalAlignment() const;

  // The given w:drawing, else the first one of the alternate content's
  // choice; null for a VML box.
  pugi::xml_node Drawing() const;
  // The drawing's a:graphicData, of its wp:anchor, else of its wp:inline.
  pugi::xml_node GraphicData() const;
  // The wp:extent of an anchored drawing; null for inline and VML boxes.
  pugi::xml_node AnchorExtent() const;
  // The graphic data's wps:wsp, else the first one with wps:txbx of its
  // shape group; null when neither exists.
  pugi::xml_node WordprocessingShape() const;
  // The anchored drawing's relativeHeight (higher draws in front); 0 for
  // inline and VML boxes, without the attribute or beyond 32 bits.
  std::int32_t ZOrder() const;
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
  // The VML shape around the text: the v:textbox's parent, else the VML
  // element itself.
  pugi::xml_node VmlShape() const;

  WordDocument* document_;
  pugi::xml_node hostRun_;
  pugi::xml_node hostParagraph_;
  pugi::xml_node vmlTextBox_;
  pugi::xml_node alternateContent_;
  pugi::xml_node drawing_;
  bool madeFromVml_;
};

}  // namespace marlune::word
