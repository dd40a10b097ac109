/*
 * Builds small .docx packages in memory from XML strings and loads them, so that a test can state
 * just the markup it is about. Document wraps a body, Docx adds the parts and relationships around
 * it, and LoadBytes opens the result; LoadBody runs all three in a row. Strings go in unescaped,
 * so callers pass well-formed XML.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "support/PackageBuilder.h"
#include "word/package/WordDocument.h"

namespace marlune::word::fixture {

inline const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline const std::string kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Ends in a slash, unlike kR, because the last segment of a relationship type is appended to it.
inline const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A part with an empty relationship is written to the package but not linked from the main part.
// That is how a test supplies the .rels file of another part, such as
// "word/_rels/header1.xml.rels".
struct ExtraPart {
  std::string name;  // e.g. "word/header1.xml"
  std::string content;
  std::string relationship;  // last segment of the type, e.g. "header"; empty for none
  std::string id;            // relationship id from the main part
};

// Binds the prefixes w and r; a body that uses others has to declare them itself.
inline std::string Document(const std::string& body) {
  return "<w:document xmlns:w=\"" + kW + "\" xmlns:r=\"" + kR + "\"><w:body>" + body +
         "</w:body></w:document>";
}

// Story("hdr") gives a w:hdr holding one empty paragraph. Only w is bound here, so content with
// r:id needs a root written by hand.
inline std::string Story(const std::string& root, const std::string& content = "<w:p/>") {
  return "<w:" + root + " xmlns:w=\"" + kW + "\">" + content + "</w:" + root + ">";
}

inline std::string Docx(const std::string& documentXml, const std::vector<ExtraPart>& extras = {}) {
  std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const ExtraPart& extra : extras) {
    if (extra.relationship.empty()) continue;
    // Targets are relative to the folder of the main part, so the first folder is cut off:
    // "word/header1.xml" becomes "header1.xml". A linked part therefore has to live under word/.
    std::string target = extra.name.substr(extra.name.find('/') + 1);
    rels += "<Relationship Id=\"" + extra.id + "\" Type=\"" + kRel + extra.relationship + "\" Target=\"" +
            target + "\"/>";
  }
  rels += "</Relationships>";
  // The order matters to callers that patch a finished package by index: entry 1 is the root
  // relationships. Extra parts get no Override and take the content type of their extension, so a
  // header is typed application/xml and is known by its relationship.
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Default Extension=\"png\" ContentType=\"image/png\"/>"
       "<Default Extension=\"svg\" ContentType=\"image/svg+xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           kRel + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", documentXml},
      {"word/_rels/document.xml.rels", rels},
  };
  for (const ExtraPart& extra : extras) entries.emplace_back(extra.name, extra.content);
  return testsupport::BuildPackage(entries);
}

// The kind and message of the library error f raises, or "no error".
template <typename F>
std::string ErrorOf(F&& f) {
  // Exceptions of other types are not turned into text and reach the caller.
  try {
    f();
  } catch (const core::Error& e) {
    return std::string(e.KindName()) + ": " + e.what();
  }
  return "no error";
}

inline std::unique_ptr<WordDocument> LoadBytes(const std::string& bytes,
                                               const WordLoadOptions* options = nullptr) {
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return WordDocument::Load(&stream, options);
}

inline std::unique_ptr<WordDocument> LoadBody(const std::string& body,
                                              const std::vector<ExtraPart>& extras = {}) {
  return LoadBytes(Docx(Document(body), extras));
}

// The element children's names, space-separated: what an edit put where.
inline std::string ChildNames(pugi::xml_node element) {
  // Names keep their prefix, as in "w:pPr w:r"; an element without element children gives an empty
  // string.
  std::string names;
  for (pugi::xml_node child : core::ooxml::ElementChildren(element))
    names += (names.empty() ? "" : " ") + std::string(child.name());
  return names;
}

}  // namespace marlune::word::fixture
