#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace marlune::convert::testing {

// A table style with the given id, base and content.
inline std::string TableStyle(const std::string& id, const std::string& basedOn,
                              const std::string& content = "", const std::string& extra = "") {
  return "<w:style w:type=\"table\" w:styleId=\"" + id + "\"" + extra + ">" +
         (basedOn.empty() ? "" : "<w:basedOn w:val=\"" + basedOn + "\"/>") + content + "</w:style>";
}

// A w:tbl with a grid of the given twip widths and rows of XML.
inline std::string Table(const std::string& properties, const std::vector<int>& grid,
                         const std::vector<std::string>& rows) {
  std::string xml = "<w:tbl><w:tblPr>" + properties + "</w:tblPr><w:tblGrid>";
  for (int width : grid) xml += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
  xml += "</w:tblGrid>";
  for (const std::string& row : rows) xml += "<w:tr>" + row + "</w:tr>";
  return xml + "</w:tbl>";
}

// A cell with the given w:tcPr content and text.
inline std::string Cell(const std::string& properties, const std::string& text = "") {
  return "<w:tc><w:tcPr>" + properties + "</w:tcPr><w:p>" +
         (text.empty() ? "" : "<w:r><w:t>" + text + "</w:t></w:r>") + "</w:p></w:tc>";
}

inline std::vector<std::string> StyleIds(const std::vector<pugi::xml_node>& chain) {
  std::vector<std::string> ids;
  for (pugi::xml_node style : chain) ids.emplace_back(style.attribute("w:styleId").value());
  return ids;
}

}  // namespace marlune::convert::testing
