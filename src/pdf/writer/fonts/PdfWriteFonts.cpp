/*
 * Picks and names standard faces, builds their Type 1 font dictionaries and keeps the font
 * resources of one page. PdfPageFonts gets a face's object number from PdfWriteFonts and files it
 * under a resource name. Standard faces use two maps that are filled together, names_ from face to
 * name and objects_ from name to number; named faces have a map of their own.
 */
#include "pdf/writer/fonts/PdfWriteFonts.h"

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/model/fonts/PdfFontNames.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

PdfStandardFont FaceOf(std::int32_t family, bool bold, bool italic) {
  return static_cast<PdfStandardFont>(family * 4 + (bold ? 2 : 0) + (italic ? 1 : 0));
}

// Does no range check, unlike StandardFamilyOf.
std::int32_t FamilyOf(PdfStandardFont face) {
  return static_cast<std::int32_t>(face) / 4;
}

// The family of one of the twelve standard faces.
std::int32_t StandardFamilyOf(PdfStandardFont face) {
  const auto value = static_cast<std::int32_t>(face);
  if (value < 0 || value > 11)
    throw core::ArgumentOutOfRangeError("font", "PDF font must be one of the supported standard PDF fonts.");
  return value / 4;
}

}  // namespace

PdfStandardFont ChooseNormal(PdfStandardFont face) {
  return FaceOf(StandardFamilyOf(face), false, false);
}
PdfStandardFont ChooseBold(PdfStandardFont face) {
  return FaceOf(StandardFamilyOf(face), true, false);
}
PdfStandardFont ChooseItalic(PdfStandardFont face) {
  return FaceOf(StandardFamilyOf(face), false, true);
}
PdfStandardFont ChooseBoldItalic(PdfStandardFont face) {
  return FaceOf(StandardFamilyOf(face), true, true);
}

std::string GetStandardFontResourceName(PdfStandardFont face, PdfStandardFont defaultFace) {
  // The default is tested first because it may itself be styled. With default face 2, face 2 is
  // F1, face 1 is F3 and face 3 is F4, while face 0 matches none of these and becomes F11.
  if (face == defaultFace) return "F1";
  if (face == ChooseBold(defaultFace)) return "F2";
  if (face == ChooseItalic(defaultFace)) return "F3";
  if (face == ChooseBoldItalic(defaultFace)) return "F4";
  const auto value = static_cast<std::int32_t>(face);
  const bool bold = (value & 2) != 0;
  const bool italic = (value & 1) != 0;
  std::string name = "F";
  // Must stay in step with GetIndependentStandardFontResourceName, which
  // ResolveFontFromResourceName uses to get from a name back to its face. Face 7 gives 11 + 4 + 1
  // + 2, so F18.
  AppendInteger(name, 11 + 4 * FamilyOf(face) + (bold ? 1 : 0) + (italic ? 2 : 0));
  return name;
}

std::string BuildStandardType1FontObject(PdfStandardFont face, std::int32_t toUnicodeObjectId) {
  if (toUnicodeObjectId < 0) {
    throw core::ArgumentOutOfRangeError("toUnicodeObjectId",
                                        "PDF ToUnicode object number cannot be negative.");
  }
  std::string text = "<< /Type /Font /Subtype /Type1 /BaseFont /";
  text.append(PdfSyntaxEscaper::Name(core::text::Utf8ToUtf16(PdfFontNames::ToBaseFontName(face))));
  text.append(" /Encoding /WinAnsiEncoding");
  // Zero stands for no ToUnicode stream, and the entry is then left out.
  if (toUnicodeObjectId > 0) {
    text.append(" /ToUnicode ");
    PdfSyntaxEscaper::AppendIndirectReference(text, toUnicodeObjectId);
  }
  text.append(" >>\n");
  return text;
}

std::string PdfPageFonts::EnsurePageFontResource(PdfWriteFonts& fonts, IPdfObjectStore& objects,
                                                 PdfStandardFont face, const std::string& preferredName,
                                                 const PdfCreateOptionsPtr& options) {
  const auto existing = names_.find(face);
  // A face keeps the name and object of its first request on the page; a different preferred name
  // or other options have no effect later.
  if (existing != names_.end()) return existing->second;
  std::string name = preferredName;
  if (name.empty() || HasName(name)) {
    // With two faces named F1 and F3, the search starts at 3, finds F3 taken and settles on F4.
    for (std::size_t n = names_.size() + 1;; ++n) {
      name.assign(1, 'F');
      AppendInteger(name, static_cast<std::int64_t>(n));
      if (!HasName(name)) break;
    }
  }
  // Requested before either map changes, so an exception here leaves the page's entries as they
  // were.
  const std::int32_t number = fonts.EnsureFont(objects, face, options);
  names_.emplace(face, name);
  objects_.emplace(name, number);
  return name;
}

bool PdfPageFonts::HasName(std::string_view name) const {
  // Covers the names of standard faces only. The map's comparator takes strings alone, so the view
  // is copied for the lookup.
  return objects_.find(std::string(name)) != objects_.end();
}

void PdfPageFonts::EnsurePageNamedFontResource(PdfWriteFonts& fonts, IPdfObjectStore& objects,
                                               const PdfCreateOptionsPtr& options,
                                               const core::fonts::PdfNamedFontFace& face) {
  // The object is requested on each call, without the early return that standard faces have.
  namedObjects_.insert_or_assign(face.ResourceName(), fonts.EnsureNamedFont(objects, options, face));
}

std::set<std::string, std::less<>> PdfPageFonts::NamedNames() const {
  std::set<std::string, std::less<>> names;
  for (const auto& entry : namedObjects_) names.insert(entry.first);
  return names;
}

std::vector<std::pair<std::string, std::int32_t>> PdfPageFonts::ResourceList() const {
  // Both maps sort names as text, so F11 comes before F2.
  std::vector<std::pair<std::string, std::int32_t>> list(objects_.begin(), objects_.end());
  list.insert(list.end(), namedObjects_.begin(), namedObjects_.end());
  return list;
}

}  // namespace marlune::pdf::PdfWriter
