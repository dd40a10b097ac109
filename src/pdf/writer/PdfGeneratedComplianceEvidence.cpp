/*
 * Gathers what a laid-out document will contain, such as fonts, pictures, form fields, annotations
 * and structure elements, into one record. CollectGeneratedComplianceEvidence makes a single pass
 * over the pages and adds to the record as it goes. Which of the default fonts count is decided by
 * the resource names found in the page content and its effect groups. UsesLayoutFontResource asks
 * the same question for one name and stops at the first match.
 */
#include "pdf/writer/PdfGeneratedComplianceEvidence.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/pagetext/PageTextRuns.h"
#include "pdf/layout/pagetext/PageTextZones.h"
#include "pdf/model/running/PdfHeaderFooterImage.h"
#include "pdf/model/running/PdfWatermarks.h"
#include "pdf/writer/document/PdfPageNumberInfos.h"
#include "pdf/writer/fonts/PdfGeneratedFontUsage.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/forms/PdfFormFieldWriting.h"
#include "pdf/writer/pages/PdfContentScans.h"
#include "pdf/writer/pages/PdfEffectGroupObjects.h"
#include "pdf/writer/pages/PdfResourceNames.h"

namespace marlune::pdf::PdfWriter {
namespace {

bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

// The resource names the page's content and its effect groups use.
std::set<std::string, std::less<>> CollectPageResourceNames(LayoutResult& layout, const Page& page) {
  // Content that can be peeked at is scanned in place; it is read into a string of its own only
  // when TryPeek gives null.
  const std::string* held = layout.ContentStore->TryPeek(page.Content);
  const std::string spilled = held ? std::string() : layout.ContentStore->ReadBytes(page.Content);
  std::set<std::string, std::less<>> names = CollectPdfResourceNames(held ? *held : spilled);
  for (const std::string& group : ReadEffectGroupContents(*layout.ContentStore, page))
    names.merge(CollectPdfResourceNames(group));
  return names;
}

}  // namespace

bool UsesLayoutFontResource(LayoutResult& layout, const Page& page, std::string_view resourceName,
                            std::string_view pageContent) {
  // The slash is added here, so callers pass "F1", not "/F1".
  const std::string name = "/" + std::string(resourceName);
  if (UsesPdfResource(pageContent, name)) return true;
  // Without a store the groups cannot be read and the answer is false, whereas the collection
  // below raises an error.
  if (!layout.ContentStore) return false;
  for (const std::string& group : ReadEffectGroupContents(*layout.ContentStore, page))
    if (UsesPdfResource(group, name)) return true;
  return false;
}

PdfGeneratedDocumentComplianceEvidence CollectGeneratedComplianceEvidence(
    LayoutResult& layout, const std::shared_ptr<PdfCreateOptions>& options) {
  if (!options) throw core::ArgumentNullError("options");
  PdfGeneratedDocumentComplianceEvidence evidence;
  std::set<PdfStandardFont> standardFaces;
  // Each standard face goes to two places: the set keeps one of each for StandardFonts, while the
  // usage is recorded together with the options it came from.
  const auto record = [&](PdfStandardFont face, const std::shared_ptr<PdfCreateOptions>& owner) {
    standardFaces.insert(face);
    AddGeneratedFontUsage(evidence.FontUsages, face, owner);
  };
  const std::vector<PageNumberInfo> numbering = BuildPageNumberInfos(layout.Pages);
  for (const Page& page : layout.Pages) {
    const std::shared_ptr<PdfCreateOptions>& pageOptions = page.Options ? page.Options : options;
    PdfCreateOptions& o = *pageOptions;
    // Checked inside the loop, so a layout without pages needs no store.
    if (!layout.ContentStore) throw core::InvalidOperationError("The layout result has no content store.");
    const std::set<std::string, std::less<>> names = CollectPageResourceNames(layout, page);
    const PdfStandardFont regular = ChooseNormal(o.DefaultFont());
    const PdfStandardFont family[] = {regular, ChooseBold(regular), ChooseItalic(regular),
                                      ChooseBoldItalic(regular)};
    // The names pair with family by index. Content that uses F1 and F3 records the regular and the
    // italic face, and no bold one.
    const char* familyNames[] = {"F1", "F2", "F3", "F4"};
    for (int i = 0; i < 4; ++i) {
      if (names.contains(std::string_view(familyNames[i]))) record(family[i], pageOptions);
    }
    for (const PdfStandardFont face : page.UsedFonts.InOrder()) record(face, pageOptions);
    for (const auto& face : page.UsedNamedFonts)
      AddGeneratedFontUsage(evidence.FontUsages, pageOptions, face);

    // The index comes from the page's address, so page must stay a reference into layout.Pages; a
    // copy would give a meaningless index.
    const PageNumberInfo& numbers = numbering[static_cast<std::size_t>(&page - layout.Pages.data())];
    // The variant number selects the header, footer and watermark settings below, and may differ
    // from the page number.
    const std::int32_t variantPage =
        o.GetHeaderFooterVariantPageNumber(numbers.VariantPageNumber, numbers.PageNumber);
    // A watermark with zero opacity does not count, so its font is left out.
    if (const auto watermark = o.GetTextWatermarkForPage(variantPage, numbers.PageNumber);
        watermark && watermark->Opacity() > 0)
      record(watermark->Font(), pageOptions);
    for (const bool header : {true, false}) {
      if (header ? !o.HasHeaderTextContentForPage(variantPage) : !o.HasFooterTextContentForPage(variantPage))
        continue;
      const PageTextSide side = DescribePageTextSide(o, header);
      // A named font takes the place of the side's standard face, so a header or footer records
      // one or the other.
      if (const auto named = TryResolvePageTextNamedFont(o, side.Family, side.Font)) {
        AddGeneratedFontUsage(evidence.FontUsages, pageOptions, *named);
      } else {
        record(side.Font, pageOptions);
      }
    }
    if (!page.FormFields.empty()) {
      record(PdfStandardFont::Helvetica, pageOptions);
      record(PdfStandardFont::Helvetica, options);
    }
    std::int32_t widgets = 0;
    for (const FormFieldAnnotation& field : page.FormFields) {
      // One field can have several widgets, and each of them counts as an annotation further down.
      const std::int32_t count = GetFormFieldWidgetCount(field);
      widgets += count;
      evidence.FormFields.emplace_back(field.Name, field.Style && HasText(field.Style->AlternateName), count);
    }

    for (const PageImage& image : page.Images)
      evidence.Pictures.push_back({HasText(image.AltText), image.IsArtifact});
    for (const bool header : {true, false}) {
      for (const auto& image : o.GetImagesForPage(header, variantPage)) {
        // A header or footer picture without alternate text counts as an artifact. The page's own
        // pictures keep their own mark, so they can lack both.
        const bool described = HasText(image->AltText());
        evidence.Pictures.push_back({described, !described});
      }
    }
    if (const auto watermark = o.GetImageWatermarkForPage(variantPage, numbers.PageNumber);
        watermark && watermark->Opacity() > 0)
      evidence.Pictures.push_back({false, true});

    // Two links, one note and a field with three widgets add 6.
    evidence.AnnotationCount +=
        static_cast<std::int32_t>(page.Annotations.size() + page.TextAnnotations.size()) + widgets;
    // The document's options decide this, even on a page that has its own.
    if (!options->FlattenVisualAnnotations)
      evidence.AnnotationCount +=
          static_cast<std::int32_t>(page.FreeTextAnnotations.size() + page.HighlightAnnotations.size());
    // Only links are examined, so notes and widgets raise the total but never this count.
    evidence.DescribedAnnotationCount += static_cast<std::int32_t>(
        std::count_if(page.Annotations.begin(), page.Annotations.end(),
                      [](const LinkAnnotation& annotation) { return HasText(annotation.Contents); }));
    for (const auto& element : page.StructElements) {
      const bool described = HasText(element->Attributes.AlternateText);
      evidence.StructureItems.push_back({element->StructureType, described});
      // A formula without alternate text is counted here and also stays in StructureItems.
      if (element->StructureType == u"Formula" && !described) ++evidence.UntaggedFormulaCount;
    }
  }
  // The set is already sorted and free of duplicates, which gives the ascending face order.
  evidence.StandardFonts.assign(standardFaces.begin(), standardFaces.end());
  evidence.PageCount = static_cast<std::int32_t>(layout.Pages.size());
  // Structure associated files would raise this to 2.0; untagged output
  // has none.
  evidence.EffectiveFileVersion = options->FileVersion;
  return evidence;
}

}  // namespace marlune::pdf::PdfWriter
