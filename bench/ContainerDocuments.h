#pragma once

#include <string>

#include "support/PackageBuilder.h"

// Generated documents of the column and panel benchmarks.
namespace marlune::bench {

inline const std::string kLetterSection =
    "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>";

inline std::string ContainerPackage(const std::string& body) {
  return testsupport::MinimalDocx(
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
      "</w:body></w:document>");
}

// Paragraphs of some six lines in a two-column section that fills about 40
// pages; with followed, a continuous section of one paragraph comes after
// it (so the last page of the columns is balanced), else the columns are
// the body's last section.
inline std::string TwoColumnDocument(bool followed) {
  std::string body;
  for (int i = 0; i < 640; ++i) {
    body += "<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Madde " +
            std::to_string(i + 1) +
            ": taraflar sözleşmenin hükümlerine uymayı kabul eder; ödeme otuz gün içinde yapılır ve "
            "gecikme faizi uygulanır.</w:t></w:r></w:p>";
  }
  const std::string columns = "<w:cols w:num=\"2\"/>";
  if (!followed) return ContainerPackage(body + "<w:sectPr>" + kLetterSection + columns + "</w:sectPr>");
  body += "<w:p><w:pPr><w:sectPr>" + kLetterSection + columns + "</w:sectPr></w:pPr></w:p>";
  body += "<w:p><w:r><w:t>Son.</w:t></w:r></w:p>";
  return ContainerPackage(body + "<w:sectPr><w:type w:val=\"continuous\"/>" + kLetterSection + columns +
                          "</w:sectPr>");
}

// 500 paragraphs, shaded and bordered by turns.
inline std::string PanelDocument() {
  const std::string shaded = "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"D9D9D9\"/>";
  std::string bordered = "<w:pBdr>";
  for (const char* side : {"top", "left", "bottom", "right"})
    bordered += "<w:" + std::string(side) + " w:val=\"single\" w:sz=\"4\" w:space=\"1\" w:color=\"000000\"/>";
  bordered += "</w:pBdr>";
  std::string body;
  for (int i = 0; i < 500; ++i) {
    body += "<w:p><w:pPr>" + std::string(i % 2 == 0 ? shaded : bordered) +
            "<w:spacing w:after=\"120\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Satır " +
            std::to_string(i + 1) +
            ": kutu içinde bir paragraf, bir ya da iki satır tutar.</w:t></w:r></w:p>";
  }
  return ContainerPackage(body + "<w:sectPr>" + kLetterSection + "</w:sectPr>");
}

}  // namespace marlune::bench
