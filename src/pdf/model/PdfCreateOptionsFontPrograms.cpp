#include "core/fonts/PdfFontProgramCache.h"
#include "core/fonts/PdfTrueTypeFontProgram.h"
#include "pdf/model/PdfCreateOptions.h"

// The parsed programs of registered faces, one per face and options object.

namespace marlune::pdf {

bool PdfCreateOptions::IsOpenTypeCffFontData(const std::string& data) noexcept {
  return data.size() > 3 && data.compare(0, 4, "OTTO") == 0;
}

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetEmbeddedStandardFontProgramForGeneration(
    PdfStandardFont face) {
  const auto registration = TryGetEmbeddedStandardFont(face);
  if (!registration || IsOpenTypeCffFontData(*registration->Data())) return nullptr;
  auto& program = embeddedTrueTypePrograms_[face];
  if (!program) {
    program = core::fonts::PdfFontProgramCache::GetTrueType(registration->Data(),
                                                            registration->FontName().value_or(""));
  }
  return program;
}

bool PdfCreateOptions::TryGetNamedFontData(const core::fonts::PdfNamedFontFace& face,
                                           PdfEmbeddedFont::Bytes& data,
                                           std::optional<std::string>& fontName) const {
  data.reset();
  fontName.reset();
  const auto* held = namedFontFamilies_ ? namedFontFamilies_->Find(face.FamilyKey()) : nullptr;
  if (!held) return false;
  const auto& family = **held;
  const auto first = [](std::initializer_list<const PdfEmbeddedFont::Bytes*> order) {
    for (const auto* bytes : order) {
      if (*bytes) return *bytes;
    }
    return PdfEmbeddedFont::Bytes{};
  };
  std::string faceName = "Regular";
  if (face.Bold() && face.Italic()) {
    data = first({&family.BoldItalic(), &family.Bold(), &family.Italic(), &family.Regular()});
    faceName = "BoldItalic";
  } else if (face.Bold()) {
    data = first({&family.Bold(), &family.Regular()});
    faceName = "Bold";
  } else if (face.Italic()) {
    data = first({&family.Italic(), &family.Regular()});
    faceName = "Italic";
  } else {
    data = family.Regular();
  }
  if (!family.UsesProgramFontNames()) fontName = family.Name() + "-" + faceName;
  return true;
}

PdfCreateOptions::TrueTypeProgramPtr PdfCreateOptions::TryGetNamedFontProgramForGeneration(
    const core::fonts::PdfNamedFontFace& face) {
  PdfEmbeddedFont::Bytes data;
  std::optional<std::string> fontName;
  if (!TryGetNamedFontData(face, data, fontName) || IsOpenTypeCffFontData(*data)) return nullptr;
  auto& program = namedTrueTypePrograms_[face.FaceKey()];
  if (!program) program = core::fonts::PdfFontProgramCache::GetTrueType(data, fontName.value_or(""));
  return program;
}

}  // namespace marlune::pdf
