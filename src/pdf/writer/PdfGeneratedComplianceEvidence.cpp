#include "pdf/writer/PdfGeneratedComplianceEvidence.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/Errors.h"
#include "pdf/writer/fonts/PdfGeneratedFontUsage.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/pages/PdfEffectGroupObjects.h"
#include "pdf/writer/pages/PdfResourceNames.h"

namespace marlune::pdf::PdfWriter {

PdfGeneratedDocumentComplianceEvidence CollectGeneratedComplianceEvidence(
    LayoutResult& layout, const std::shared_ptr<PdfCreateOptions>& options) {
  if (!options) throw core::ArgumentNullError("options");
  PdfGeneratedDocumentComplianceEvidence evidence;
  std::set<PdfStandardFont> standardFaces;
  const auto record = [&](PdfStandardFont face, const std::shared_ptr<PdfCreateOptions>& owner) {
    standardFaces.insert(face);
    AddGeneratedFontUsage(evidence.FontUsages, face, owner);
  };
  for (const Page& page : layout.Pages) {
    const std::shared_ptr<PdfCreateOptions>& pageOptions = page.Options ? page.Options : options;
    if (!layout.ContentStore) throw core::InvalidOperationError("The layout result has no content store.");
    const std::string* held = layout.ContentStore->TryPeek(page.Content);
    const std::string spilled = held ? std::string() : layout.ContentStore->ReadBytes(page.Content);
    std::set<std::string, std::less<>> names = CollectPdfResourceNames(held ? *held : spilled);
    for (const std::string& group : ReadEffectGroupContents(*layout.ContentStore, page))
      names.merge(CollectPdfResourceNames(group));
    const PdfStandardFont regular = ChooseNormal(pageOptions->DefaultFont());
    const PdfStandardFont family[] = {regular, ChooseBold(regular), ChooseItalic(regular),
                                      ChooseBoldItalic(regular)};
    const char* familyNames[] = {"F1", "F2", "F3", "F4"};
    for (int i = 0; i < 4; ++i) {
      if (names.contains(std::string_view(familyNames[i]))) record(family[i], pageOptions);
    }
    for (const PdfStandardFont face : page.UsedFonts.InOrder()) record(face, pageOptions);
    for (const auto& face : page.UsedNamedFonts)
      AddGeneratedFontUsage(evidence.FontUsages, pageOptions, face);
  }
  evidence.StandardFonts.assign(standardFaces.begin(), standardFaces.end());
  evidence.PageCount = static_cast<std::int32_t>(layout.Pages.size());
  // Structure associated files would raise this to 2.0; untagged output
  // has none.
  evidence.EffectiveFileVersion = options->FileVersion;
  return evidence;
}

}  // namespace marlune::pdf::PdfWriter
