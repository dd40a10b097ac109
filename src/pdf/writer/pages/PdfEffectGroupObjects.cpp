/*
 * Turns a page's effect groups into form objects, one pass in list order. The contents are read
 * first, then each group is completed, scanned for ids and resource names, written, and added to
 * the page's XObjects. Later groups depend on the names and object numbers that earlier ones
 * recorded, so the order of the list matters.
 */
#include "pdf/writer/pages/PdfEffectGroupObjects.h"

#include <set>

#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/objects/PdfWriterObjects.h"
#include "pdf/writer/pages/PageEffectGroups.h"
#include "pdf/writer/pages/PdfContentScans.h"
#include "pdf/writer/pages/PdfResourceNames.h"
#include "pdf/writer/pages/PdfTransparencyGroupDictionaryBuilder.h"
#include "pdf/writer/pages/TilingPatternForms.h"

namespace marlune::pdf::PdfWriter {
namespace {

// The graphics state that installs the mask group's content as the soft
// mask: luminosity over a black backdrop, or the content's alpha.
std::int32_t AddSoftMaskGraphicsState(IPdfObjectStore& objects, const PageEffectGroup& mask,
                                      core::drawing::OfficeSoftMaskMode mode) {
  // Only a luminosity mask gets a backdrop colour; its three zeros are black in RGB.
  const bool luminosity = mode == core::drawing::OfficeSoftMaskMode::Luminosity;
  std::string text = "<< /Type /ExtGState /ca 1 /CA 1 /BM /Normal /SMask << /S /";
  text.append(luminosity ? "Luminosity" : "Alpha").append(" /G ");
  PdfSyntaxEscaper::AppendIndirectReference(text, mask.ObjectNumber);
  if (luminosity) text.append(" /BC [0 0 0]");
  text.append(" >> >>\n");
  return AddObject(objects, text);
}

}  // namespace

// The result runs parallel to page.EffectGroups: WritePageEffectGroups pairs content k with group
// k, so the list must not change between the two calls.
std::vector<std::string> ReadEffectGroupContents(PdfPageContentStore& store, const Page& page) {
  std::vector<std::string> contents;
  contents.reserve(page.EffectGroups.size());
  for (const PageEffectGroup& group : page.EffectGroups) contents.push_back(store.ReadBytes(group.Content));
  return contents;
}

void WritePageEffectGroups(IPdfObjectStore& objects, Page& page, const std::vector<std::string>& contents,
                           PdfPageDictionaryBuilder::PageResources& resources, std::int32_t* structParents,
                           const core::CancellationToken& token) {
  std::vector<PageEffectGroup>& groups = page.EffectGroups;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    token.ThrowIfCancellationRequested();
    PageEffectGroup& group = groups[k];
    const std::string position = std::to_string(k + 1);
    if (group.SoftMask) {
      group.MaskGraphicsStateName = "GM" + position;
      // The mask group's object number is read here, so that group must stand earlier in the list
      // and already be written.
      resources.ExtGStates.push_back(
          {group.MaskGraphicsStateName,
           AddSoftMaskGraphicsState(objects, groups[*group.SoftMask], group.SoftMaskMode)});
    }
    // Placeholders are replaced before the scans below, so that the names of nested groups are
    // among the resources collected.
    std::string content = ReplaceInlineEffectGroupTokens(contents[k], groups, k);
    group.MarkedContentIds = ExtractMarkedContentIds(content);
    // The counter is passed on only when used, so groups without ids, or with a key already set,
    // leave no gap in the keys.
    if (structParents != nullptr && !group.MarkedContentIds.empty() && !group.StructParentIndex)
      group.StructParentIndex = (*structParents)++;
    const std::set<std::string, std::less<>> names = CollectPdfResourceNames(content);
    PdfPageDictionaryBuilder::PageResources own;
    own.Fonts = FilterPdfResources(names, resources.Fonts);
    // The page's list already holds the forms of earlier groups but not this one, which is added
    // only after it is written. For the second group, "Fx1" can be found here and "Fx2" cannot.
    own.XObjects = FilterPdfResources(names, resources.XObjects);
    own.ExtGStates = FilterPdfResources(names, resources.ExtGStates);
    own.Shadings = FilterPdfResources(names, resources.Shadings);
    group.Name = "Fx" + position;
    if (group.TilingPattern) {
      group.ObjectNumber = AddTilingPatternForm(objects, group, own, content);
      resources.XObjects.push_back({group.Name, group.ObjectNumber});
      continue;
    }
    // The dictionary records the content's length, so it is built before the content is moved into
    // the object.
    const std::string dictionary = PdfTransparencyGroupDictionaryBuilder::BuildStreamDictionary(
        static_cast<std::int64_t>(content.size()), own, group.IsOpacityData, group.Left, group.Bottom,
        group.Right, group.Top, group.StructParentIndex);
    group.ObjectNumber = AddStreamObject(objects, dictionary, std::move(content));
    resources.XObjects.push_back({group.Name, group.ObjectNumber});
  }
}

}  // namespace marlune::pdf::PdfWriter
