#pragma once

#include <string>
#include <vector>

namespace marlune::testsupport {

// The fonts that a PDF's content selects (the name before Tf) and the
// resources in force there do not declare: a page's content streams against
// its /Resources /Font (inherited from the page tree when the page has
// none), each form XObject it paints and each appearance stream of its
// annotations against their own resources. One "page N: /Name in ..." line
// per finding, in page order; empty when every font is declared, and when
// qpdf is not installed or cannot read the file. A viewer draws nothing for
// text in a font the resources lack.
std::vector<std::string> FindUndeclaredPdfFonts(const std::string& pdfPath);

// Adds a test failure for every such font of the file.
void ExpectPdfFontsDeclared(const std::string& pdfPath);
// The same for PDF bytes, through a scratch file of their own.
void ExpectPdfBytesFontsDeclared(const std::string& pdfBytes);

}  // namespace marlune::testsupport
