#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/xml/XmlPart.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {

class WordDocument;

// The layout family of a diagram, by the end of its layout definition's
// uniqueId.
enum class WordSmartArtType : std::int32_t {
  BasicBlockList = 0,   // "/layout/default"
  Hierarchy = 1,        // "/layout/hierarchy1"
  Cycle = 2,            // "/layout/cycle2"
  PictureOrgChart = 3,  // "/layout/pictureorgchart"
  Process = 4,          // "/layout/process6", "/layout/continuousblockprocess"
};

// One shape Word laid out and persisted beside the diagram, in points and
// degrees.
struct WordSmartArtPersistedShape {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  double Rotation = 0;
  std::string ModelId;
  std::string Preset;
  std::u16string Text;
};

// The parsed diagram data with the first a:p of each editable node, in node
// order.
struct WordSmartArtNodeParagraphs {
  core::xml::XmlPart Data;
  std::vector<pugi::xml_node> Paragraphs;
};

// A SmartArt diagram placed in a run: a w:drawing whose graphic data is a
// diagram. Its data, layout and persisted drawing parts are reached through
// the relationships of the part that owns the drawing and read as plain XML
// trees (names by namespace URI, attributes by local name).
class WordSmartArt {
 public:
  // Detects the layout family at once; an unreadable layout gives none.
  WordSmartArt(pugi::xml_node drawing, WordDocument& document, WordParagraph paragraph);

  pugi::xml_node Drawing() const noexcept { return drawing_; }
  WordDocument& Document() const noexcept { return *document_; }
  const WordParagraph& Paragraph() const noexcept { return paragraph_; }
  const std::optional<WordSmartArtType>& Type() const noexcept { return type_; }

  std::optional<WordSmartArtType> TryDetectType() const;
  // The data part parsed: InvalidOperationError "SmartArt data relationship
  // not found.", "DiagramDataPart not found for SmartArt." or "SmartArt data
  // part is empty."; XmlError for a part that does not parse.
  core::xml::XmlPart LoadDiagramXDocument() const;
  WordSmartArtNodeParagraphs LoadNodeParagraphs() const;
  // Node index's text (ArgumentOutOfRangeError "index" outside the nodes).
  std::u16string GetNodeText(std::int32_t index) const;
  static std::u16string GetNodeText(const WordSmartArtNodeParagraphs& nodes, std::int32_t index);
  // The persisted shapes that can be drawn; empty when there are none or
  // they cannot be read.
  std::vector<WordSmartArtPersistedShape> GetPersistedLayoutShapes() const;
  std::vector<WordSmartArtPersistedShape> GetPersistedLayoutShapes(const core::xml::XmlPart& data) const;

  // Helpers over the parsed data document.
  static std::vector<pugi::xml_node> GetEditableNodePoints(pugi::xml_node data);
  static std::vector<pugi::xml_node> GetOrderedEditableNodePoints(pugi::xml_node data);
  static std::optional<std::string> GetPersistedLayoutRelationshipId(pugi::xml_node data);

 private:
  WordDocument* document_;
  pugi::xml_node drawing_;
  WordParagraph paragraph_;
  std::optional<WordSmartArtType> type_;
};

}  // namespace marlune::word
