#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/PdfStandardFont.h"
#include "pdf/writer/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

PdfStandardFont ChooseNormal(PdfStandardFont face) noexcept;
PdfStandardFont ChooseBold(PdfStandardFont face) noexcept;
PdfStandardFont ChooseItalic(PdfStandardFont face) noexcept;
PdfStandardFont ChooseBoldItalic(PdfStandardFont face) noexcept;

// "F1" to "F4" for the default family (regular, bold, italic, bold italic),
// else the fixed "F" + (11 + 4 × family + bold + 2 × italic).
std::string GetStandardFontResourceName(PdfStandardFont face, PdfStandardFont defaultFace);

// "<< /Type /Font /Subtype /Type1 /BaseFont /name /Encoding /WinAnsiEncoding
// [/ToUnicode n 0 R] >>\n".
std::string BuildStandardType1FontObject(PdfStandardFont face, std::int32_t toUnicodeObjectId = 0);

// The standard fonts of one write: a font object is reserved on the first
// request for its face and written with the other pending fonts at the end.
class PdfWriteFonts {
 public:
  std::int32_t EnsureFont(IPdfObjectStore& objects, PdfStandardFont face);
  void MaterializePendingFontObjects(IPdfObjectStore& objects);

 private:
  std::map<PdfStandardFont, std::int32_t> reserved_;
  std::vector<std::pair<PdfStandardFont, std::int32_t>> pending_;
};

// The fonts of one page: face to resource name, and the font resource list
// in ordinal order of the names.
class PdfPageFonts {
 public:
  // The face's existing name, else the preferred name when free, else "F"
  // + the first free number counting from the page's face count plus one.
  std::string EnsurePageFontResource(PdfWriteFonts& fonts, IPdfObjectStore& objects, PdfStandardFont face,
                                     const std::string& preferredName);
  bool HasName(std::string_view name) const;
  // (name, object number) in ordinal order of names.
  std::vector<std::pair<std::string, std::int32_t>> ResourceList() const;

 private:
  std::map<PdfStandardFont, std::string> names_;
  std::map<std::string, std::int32_t> objects_;
};

}  // namespace marlune::pdf::PdfWriter
