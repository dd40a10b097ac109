#pragma once

#include <memory>
#include <string>

#include "word/WordFixture.h"
#include "word/package/WordDocument.h"

namespace marlune::convert::testing {

inline const std::string kStylesNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";

// A document with the given body and a styles part holding the given
// w:style (and w:docDefaults) elements.
inline std::unique_ptr<word::WordDocument> LoadWithStyles(const std::string& styles,
                                                          const std::string& body) {
  return word::fixture::LoadBody(
      body, {{"word/styles.xml", "<w:styles " + kStylesNamespaces + ">" + styles + "</w:styles>", "styles",
              "rIdStyles"}});
}

// A paragraph style with the given id, base and properties.
inline std::string ParagraphStyle(const std::string& id, const std::string& basedOn,
                                  const std::string& content, const std::string& extra = "") {
  return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"" + extra + ">" +
         (basedOn.empty() ? "" : "<w:basedOn w:val=\"" + basedOn + "\"/>") + content + "</w:style>";
}

inline std::string CharacterStyle(const std::string& id, const std::string& basedOn,
                                  const std::string& content) {
  return "<w:style w:type=\"character\" w:styleId=\"" + id + "\">" +
         (basedOn.empty() ? "" : "<w:basedOn w:val=\"" + basedOn + "\"/>") + content + "</w:style>";
}

}  // namespace marlune::convert::testing
