/*
 * Builds numbering definitions as XML strings, loads them together with a body and reads the
 * resulting markers back. Level strings go into Abstract, Num ties a numbering id to an abstract
 * id, and the joined definitions go to LoadList along with paragraphs made by Item. BodyMarkers
 * then resolves the markers of the loaded document. The strings are joined without escaping, so
 * any text passed in has to be valid XML content already.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/WordFixture.h"
#include "word/lists/WordListStories.h"
#include "word/lists/WordResolvedListMarkers.h"
#include "word/package/WordDocument.h"

namespace marlune::word::fixture {

inline std::string NumberingPart(const std::string& content) {
  return "<w:numbering xmlns:w=\"" + kW + "\">" + content + "</w:numbering>";
}

// One w:lvl: index, format, level text and further children.
inline std::string Level(int index, const std::string& format, const std::string& text,
                         const std::string& extra = "") {
  return "<w:lvl w:ilvl=\"" + std::to_string(index) + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" + format +
         "\"/><w:lvlText w:val=\"" + text + "\"/>" + extra + "</w:lvl>";
}

// extra goes before the levels because w:nsid and w:tmpl precede w:lvl in the schema.
inline std::string Abstract(int id, const std::string& levels, const std::string& extra = "") {
  return "<w:abstractNum w:abstractNumId=\"" + std::to_string(id) + "\">" + extra + levels +
         "</w:abstractNum>";
}

inline std::string Num(int id, int abstractId, const std::string& overrides = "") {
  return "<w:num w:numId=\"" + std::to_string(id) + "\"><w:abstractNumId w:val=\"" +
         std::to_string(abstractId) + "\"/>" + overrides + "</w:num>";
}

// A list paragraph of numbering id at level with its text.
inline std::string Item(int numId, int level, const std::string& text = "x", const std::string& extra = "") {
  // extra stands ahead of w:numPr, which leaves room for a w:pStyle that has to come first in
  // w:pPr.
  return "<w:p><w:pPr>" + extra + "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
         "\"/><w:numId w:val=\"" + std::to_string(numId) + "\"/></w:numPr></w:pPr><w:r><w:t>" + text +
         "</w:t></w:r></w:p>";
}

// extras is taken by value because further parts are appended to it. The numbering part is added
// even when numbering is empty, while the styles part is added just for a non-empty styles string.
inline std::unique_ptr<WordDocument> LoadList(const std::string& numbering, const std::string& body,
                                              const std::string& styles = "",
                                              std::vector<ExtraPart> extras = {}) {
  extras.push_back({"word/numbering.xml", NumberingPart(numbering), "numbering", "rIdNumbering"});
  if (!styles.empty()) {
    extras.push_back({"word/styles.xml", "<w:styles xmlns:w=\"" + kW + "\">" + styles + "</w:styles>",
                      "styles", "rIdStyles"});
  }
  return LoadBody(body, extras);
}

// The marker texts of the body paragraphs in order ("-" for a paragraph without one).
inline std::vector<std::string> BodyMarkers(WordDocument& document) {
  // Markers are built over the stories of the whole document, but the list below covers the body's
  // own child paragraphs, not those inside tables or text boxes.
  const auto markers = WordDocumentTraversal::BuildResolvedListMarkers(
      document, WordDocumentTraversal::EnumerateListStories(document), {});
  std::vector<std::string> texts;
  for (pugi::xml_node p : core::ooxml::ElementChildren(document.BodyRoot(), core::ooxml::names::w::p)) {
    const auto found = markers.find(p);
    // A marker with empty text gives an empty string, so it can be told apart from a paragraph
    // that has no marker at all.
    texts.push_back(found == markers.end() ? "-" : core::text::Utf16ToUtf8(found->second.Text));
  }
  return texts;
}

}  // namespace marlune::word::fixture
