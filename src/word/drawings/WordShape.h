#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/office/colors/OfficeColor.h"
#include "word/WordElement.h"

namespace marlune::word {

class WordDocument;

// One drawn shape of a run: a VML shape element (v:rect, v:roundrect,
// v:oval, v:line, v:polyline, or a v:shape that is neither a picture nor a
// text box) or a DrawingML shape (wps:wsp) inside a w:drawing. Every value
// is read from the markup on each call. Values that do not read count as
// absent: a template with a length or colour Word writes in its own way
// still converts.
class WordShape final : public WordElement {
 public:
  // The VML element fills the member of its kind; with neither element nor
  // drawing, each VML member is the run's first element of its kind (a
  // v:shape only without v:imagedata and v:textbox). The drawing's shape is
  // its first wps:wsp at any depth.
  WordShape(WordDocument& document, pugi::xml_node vmlElement, pugi::xml_node drawing, pugi::xml_node run,
            pugi::xml_node paragraph);

  // The facade of one DrawingML shape of a drawing (a shape group's child).
  static WordShape ForDrawingShape(WordDocument& document, pugi::xml_node shape);

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Run() const noexcept { return run_; }
  pugi::xml_node Paragraph() const noexcept { return paragraph_; }
  pugi::xml_node VmlRectangle() const noexcept { return rectangle_; }
  pugi::xml_node VmlRoundRectangle() const noexcept { return roundRectangle_; }
  pugi::xml_node VmlOval() const noexcept { return oval_; }
  pugi::xml_node VmlLine() const noexcept { return line_; }
  pugi::xml_node VmlPolyLine() const noexcept { return polyLine_; }
  pugi::xml_node VmlShape() const noexcept { return shape_; }
  pugi::xml_node DrawingElement() const noexcept { return drawing_; }
  pugi::xml_node WordprocessingShape() const noexcept { return wordprocessingShape_; }
  // The first VML member in the style order (rectangle, round rectangle,
  // oval, polyline, line, shape); null for a DrawingML shape.
  pugi::xml_node VmlElement() const noexcept;

  // The style's "visibility": none when absent or empty, true for exactly
  // "hidden".
  std::optional<bool> Hidden() const;
  // The style's width and height in points: pt and bare numbers (thousands
  // separators allowed), in, cm, mm and px; 0 when absent or unreadable.
  double WidthPoints() const;
  double HeightPoints() const;
  // The round rectangle's arcsize (a trailing "f" cut) / 65,536; none when
  // absent or not an integer.
  std::optional<double> ArcSize() const;
  // The first stroked attribute in the style order; none without one and
  // for DrawingML shapes.
  std::optional<bool> Stroked() const;
  // The strokeweight as a length (unreadable: none); without a non-empty
  // one, the DrawingML outline's w / 12,700.
  std::optional<double> StrokeWeightPoints() const;
  // RRGGBB of the outline (stroke) or fill colour; none without one.
  std::optional<std::string> ReadLiteralShapeColor(bool stroke) const;
  // The literal fill colour, or the empty text.
  std::string FillColorValue() const;
  // The colour, the empty (all-zero) colour when there is none: DrawingML
  // shape properties decide alone when present; VML colours are read up to
  // their first blank (a theme index may follow) and an unreadable one is
  // the empty colour.
  core::OfficeColor ReadShapeColor(bool stroke) const;

  // The style text of the first VML member in the style order that has one.
  std::optional<std::string_view> GetStyle() const;
  // The value of the first "name:value" piece whose name is exactly the
  // name, untrimmed; pieces with a second colon are passed over.
  std::optional<std::string_view> GetStyleValue(std::string_view name) const;
  // Trimmed, one leading "#" removed, upper-cased; empty for none.
  static std::string NormalizeHexNoHash(std::optional<std::string_view> value);

 private:
  std::optional<std::string_view> FirstVmlAttribute(const char* name, bool fillOrder) const;
  double StyleLengthPoints(std::string_view name) const;
  pugi::xml_node ShapeProperties() const;

  WordDocument* document_;
  pugi::xml_node run_;
  pugi::xml_node paragraph_;
  pugi::xml_node rectangle_;
  pugi::xml_node roundRectangle_;
  pugi::xml_node oval_;
  pugi::xml_node line_;
  pugi::xml_node polyLine_;
  pugi::xml_node shape_;
  pugi::xml_node drawing_;
  pugi::xml_node wordprocessingShape_;
};

}  // namespace marlune::word
