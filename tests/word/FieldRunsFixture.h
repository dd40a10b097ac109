#pragma once

#include <string>

// Body XML pieces for documents with complex fields: plain text runs, field
// markers (begin, separate, end), instruction runs and paragraphs.
namespace marlune::word::fixture {

inline std::string T(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
inline std::string Marker(const std::string& type) {
  return "<w:r><w:fldChar w:fldCharType=\"" + type + "\"/></w:r>";
}
inline std::string Instr(const std::string& code) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + code + "</w:instrText></w:r>";
}
inline std::string P(const std::string& content) {
  return "<w:p>" + content + "</w:p>";
}

}  // namespace marlune::word::fixture
