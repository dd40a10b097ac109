// Making a new text box of plain text.
#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/NamespaceDeclarations.h"
#include "core/text/Utf.h"
#include "word/drawings/WordTextBox.h"
#include "word/package/WordDocument.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
using ox::QName;

// Serves both as the wps prefix's namespace and as the a:graphicData uri, which tells a reader
// what kind of graphic follows; the two must stay identical.
constexpr const char* kShapeNamespace = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr const char* kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";
// EMU as attribute text, about 2.58 by 1.54 inches. Both wp:extent and the shape's a:ext use the
// pair, so frame and shape keep the same size.
constexpr const char* kExtentCx = "2360930";
constexpr const char* kExtentCy = "1404620";

pugi::xml_node Append(pugi::xml_node parent, const char* name) {
  return ox::AppendElement(parent, QName{name});
}

// Returns the element so that calls nest, the innermost attribute being written first. A
// pugi::xml_node is a handle, so the copy handed back still refers to the same element.
pugi::xml_node Set(pugi::xml_node element, const char* name, std::string_view value) {
  ox::SetAttribute(element, QName{name}, value);
  return element;
}

void Text(pugi::xml_node element, const char* text) {
  element.append_child(pugi::node_pcdata).set_value(text);
}

// wp:effectExtent has to follow wp:extent directly, as the schema fixes the order of a frame's
// children. The zeros reserve no room around the box for effects.
void AppendExtent(pugi::xml_node parent) {
  Set(Set(Append(parent, "wp:extent"), "cx", kExtentCx), "cy", kExtentCy);
  const pugi::xml_node effect = Append(parent, "wp:effectExtent");
  for (const char* side : {"l", "t", "r", "b"}) Set(effect, side, "0");
}

// The id is reserved from the document because drawing ids should differ within it, while the name
// is the same for every box.
void AppendFrameProperties(WordDocument& document, pugi::xml_node parent) {
  const pugi::xml_node properties = Append(parent, "wp:docPr");
  Set(properties, "id", std::to_string(document.ReserveDrawingId()));
  Set(properties, "name", "Text Box 2");
  // This element and a:graphic are siblings, so the prefix declared here does not reach the other,
  // and AppendGraphic declares it again.
  Set(Append(Append(parent, "wp:cNvGraphicFramePr"), "a:graphicFrameLocks"), "xmlns:a", kDrawingNamespace);
}

// The children follow the schema's sequence: transform, geometry, fill, outline. The fill is a
// literal a:srgbClr, which is the form FillColor() reads back. The outline is 9,525 / 12,700 =
// 0.75 points wide.
void AppendShapeProperties(pugi::xml_node shape) {
  const pugi::xml_node properties = Set(Append(shape, "wps:spPr"), "bwMode", "auto");
  const pugi::xml_node transform = Append(properties, "a:xfrm");
  Set(Set(Append(transform, "a:off"), "x", "0"), "y", "0");
  Set(Set(Append(transform, "a:ext"), "cx", kExtentCx), "cy", kExtentCy);
  Append(Set(Append(properties, "a:prstGeom"), "prst", "rect"), "a:avLst");
  Set(Append(Append(properties, "a:solidFill"), "a:srgbClr"), "val", "FFFFFF");
  const pugi::xml_node line = Set(Append(properties, "a:ln"), "w", "9525");
  Set(Append(Append(line, "a:solidFill"), "a:srgbClr"), "val", "000000");
  Set(Append(line, "a:miter"), "lim", "800000");
  Append(line, "a:headEnd");
  Append(line, "a:tailEnd");
}

// Builds the part that inline and anchored boxes share. Inside wps:wsp the order is fixed:
// non-visual properties, shape properties, text, then body properties, so the text has to be
// generated between the two helpers' worth of formatting.
void AppendGraphic(pugi::xml_node parent, std::u16string_view text) {
  const pugi::xml_node graphic = Set(Append(parent, "a:graphic"), "xmlns:a", kDrawingNamespace);
  const pugi::xml_node data = Set(Append(graphic, "a:graphicData"), "uri", kShapeNamespace);
  const pugi::xml_node shape = Set(Append(data, "wps:wsp"), "xmlns:wps", kShapeNamespace);
  Set(Append(Set(Append(shape, "wps:cNvSpPr"), "txBox", "1"), "a:spLocks"), "noChangeArrowheads", "1");
  AppendShapeProperties(shape);
  WordTextBox::GenerateTextBoxContent(Append(shape, "wps:txbx"), text);
  const pugi::xml_node body = Append(shape, "wps:bodyPr");
  // The insets are in EMU: 91,440 is 0.1 inch at the left and right, 45,720 is 0.05 inch at the
  // top and bottom.
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"rot", "0"},
                                                                                    {"vert", "horz"},
                                                                                    {"wrap", "square"},
                                                                                    {"lIns", "91440"},
                                                                                    {"tIns", "45720"},
                                                                                    {"rIns", "91440"},
                                                                                    {"bIns", "45720"},
                                                                                    {"anchor", "t"},
                                                                                    {"anchorCtr", "0"}})
    Set(body, name, value);
  // Makes GrowsWithText() true for the new box, so the fixed extent is only its starting height.
  Append(body, "a:spAutoFit");
}

// An inline box carries no position, wrap or relativeHeight, so it reads back as centred and with
// a ZOrder() of 0.
void GenerateInline(WordDocument& document, pugi::xml_node drawing, std::u16string_view text) {
  const pugi::xml_node inlined = Append(drawing, "wp:inline");
  for (const char* side : {"distT", "distB", "distL", "distR"}) Set(inlined, side, "0");
  Set(inlined, "wp14:anchorId", "29D0141D");
  Set(inlined, "wp14:editId", "5A52866D");
  AppendExtent(inlined);
  AppendFrameProperties(document, inlined);
  AppendGraphic(inlined, text);
}

// Children are appended in the order the schema demands: simple position, positions, extent, wrap,
// frame properties, graphic, relative sizes. Moving a call changes the order in the file, and Word
// may then refuse the document.
void GenerateAnchor(WordDocument& document, pugi::xml_node drawing, WrapTextImage wrap,
                    std::u16string_view text) {
  const pugi::xml_node anchor = Append(drawing, "wp:anchor");
  // Distances to the surrounding text are in EMU: 91,440 is 0.1 inch, 114,300 is 0.125 inch.
  // relativeHeight fits in 32 bits, so ZOrder() returns it unchanged.
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, const char*>>{{"distT", "91440"},
                                                        {"distB", "91440"},
                                                        {"distL", "114300"},
                                                        {"distR", "114300"},
                                                        {"simplePos", "0"},
                                                        {"relativeHeight", "251659264"},
                                                        {"behindDoc", "0"},
                                                        {"locked", "0"},
                                                        {"layoutInCell", "1"},
                                                        {"allowOverlap", "1"},
                                                        {"wp14:editId", "39C62DE8"},
                                                        {"wp14:anchorId", "3E379294"}})
    Set(anchor, name, value);
  // The element is required even though the simplePos attribute of 0 tells readers to ignore it
  // and use the two positions below.
  Set(Set(Append(anchor, "wp:simplePos"), "x", "0"), "y", "0");
  Text(Append(Set(Append(anchor, "wp:positionH"), "relativeFrom", "page"), "wp:align"), "center");
  // An offset of 182,880 EMU puts the box 0.2 inch below the top edge of the page.
  Text(Append(Set(Append(anchor, "wp:positionV"), "relativeFrom", "page"), "wp:posOffset"), "182880");
  AppendExtent(anchor);
  WordWrapTextImage::AppendWrapTextImage(anchor, wrap);
  AppendFrameProperties(document, anchor);
  AppendGraphic(anchor, text);
  // Percentages are in thousandths: 58500 is 58.5 percent of the width between the margins, and
  // 20000 below is 20 percent of the height.
  Text(Append(Set(Append(anchor, "wp14:sizeRelH"), "relativeFrom", "margin"), "wp14:pctWidth"), "58500");
  Text(Append(Set(Append(anchor, "wp14:sizeRelV"), "relativeFrom", "margin"), "wp14:pctHeight"), "20000");
}

// Starts with one line, so the result is never empty: empty text gives one empty line, "a\r\nb"
// gives "a" and "b", and a closing line break adds an empty line at the end.
std::vector<std::u16string> Lines(std::u16string_view text) {
  std::vector<std::u16string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      // Steps over the LF of a CR LF pair so that it counts as one break. The bounds test comes
      // first because a CR may be the last character.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

}  // namespace

pugi::xml_node WordTextBox::GenerateTextBoxContent(pugi::xml_node parent, std::u16string_view text) {
  const pugi::xml_node content = ox::AppendElement(parent, w::txbxContent);
  const pugi::xml_node paragraph = ox::AppendElement(content, w::p);
  // The four ids are constants, so each generated paragraph carries the same ones.
  Set(paragraph, "w:rsidR", "00000000");
  Set(paragraph, "w:rsidRDefault", "006713BC");
  Set(paragraph, "w14:paraId", "100FFE99");
  Set(paragraph, "w14:textId", "27C5287F");
  // w:pPr has to be the paragraph's first child, as w:rPr has to be the run's, so both are
  // appended ahead of any content.
  const pugi::xml_node properties = ox::AppendElement(paragraph, w::pPr);
  Set(ox::AppendElement(properties, QName{"w:spacing"}), "w:after", "0");
  ox::AppendElement(properties, w::rPr);
  const pugi::xml_node run = ox::AppendElement(paragraph, w::r);
  ox::AppendElement(run, w::rPr);
  // All lines share one run: "a\nb" becomes w:t, w:br, w:t, w:br.
  for (const std::u16string& line : Lines(text)) {
    pugi::xml_node t = ox::AppendElement(run, w::t);
    // Without this, spaces at the start or end of a line may be dropped when the file is read.
    ox::SetAttribute(t, ox::names::xml::space, "preserve");
    // pugixml copies the string, so the temporary UTF-8 text may end with the statement. An empty
    // line keeps its w:t without a text node.
    if (!line.empty()) t.append_child(pugi::node_pcdata).set_value(core::text::Utf16ToUtf8(line).c_str());
    ox::AppendElement(run, w::br);
  }
  return content;
}

pugi::xml_node WordTextBox::AddAlternateContent(WordDocument& document, pugi::xml_node run,
                                                WrapTextImage wrap, std::u16string_view text) {
  const pugi::xml_node alternate = ox::AppendElement(run, ox::names::mc::AlternateContent);
  const pugi::xml_node choice = Set(Append(alternate, "mc:Choice"), "Requires", "wps");
  // Requires names a prefix, not a namespace, so wps must be declared where the choice can see it;
  // the declaration on wps:wsp lies too deep for that.
  Set(choice, "xmlns:wps", kShapeNamespace);
  const pugi::xml_node drawing = ox::AppendElement(choice, w::drawing);
  if (wrap == WrapTextImage::InLineWithText)
    GenerateInline(document, drawing, text);
  else
    GenerateAnchor(document, drawing, wrap, text);
  // mc, wp, wp14 and w14 go on the part's root, as in the parts Word writes.
  ox::DeclareNamespacesInUse(alternate);
  return alternate;
}

WordTextBox WordTextBox::Create(WordDocument& document, std::u16string_view text, WrapTextImage wrap) {
  const pugi::xml_node body = document.BodyRoot();
  const pugi::xml_node last = ox::LastElement(body);
  // The paragraph goes before the body's closing section properties.
  const pugi::xml_node paragraph =
      ox::Is(last, QName{"w:sectPr"}) ? ox::InsertElementBefore(last, w::p) : ox::AppendElement(body, w::p);
  // Paragraph and run are attached to the body before the box is built, since AddAlternateContent
  // declares prefixes on the part's root and needs a connected tree to reach it.
  ox::AppendElement(paragraph, w::pPr);
  const pugi::xml_node run = ox::AppendElement(paragraph, w::r);
  const pugi::xml_node alternate = AddAlternateContent(document, run, wrap, text);
  // Only the alternate content is passed on. Being non-null, it keeps the constructor from
  // searching for a v:textbox, and Drawing() finds the new w:drawing through its choice.
  return WordTextBox(document, pugi::xml_node(), pugi::xml_node(), alternate, run, paragraph);
}

}  // namespace marlune::word
