/*
 * Turns a captured SVG form into a PDF form XObject with a resource dictionary of its own, and
 * remembers its object number so that later placements refer to the same object. Resources go into
 * the store before the form, because the form's dictionary has to quote their object numbers.
 */
#include "pdf/writer/images/SvgFormXObjects.h"

#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/document/PdfPageDictionaryBuilder.h"
#include "pdf/writer/objects/PdfWriterObjects.h"
#include "pdf/writer/pages/PdfResourceNames.h"
#include "pdf/writer/pages/PdfShadingResources.h"
#include "pdf/writer/pages/PdfVisualResourceDictionaryBuilder.h"

namespace marlune::pdf::PdfWriter {

std::int32_t AddSvgFormXObject(IPdfObjectStore& objects, const SvgFormXObject& form,
                               const core::CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  const std::set<std::string, std::less<>> names = CollectPdfResourceNames(form.Content);
  PdfPageDictionaryBuilder::PageResources resources;
  for (const PageGraphicsState& state : form.GraphicsStates) {
    // Skipping here, before AddObject, keeps a state the content never names from taking up an
    // object in the file.
    if (!names.contains(state.Name)) continue;
    resources.ExtGStates.push_back(
        {state.Name, AddObject(objects, PdfVisualResourceDictionaryBuilder::BuildExtGStateObject(
                                            state.BlendMode, state.StrokeOpacity, state.FillOpacity))});
  }
  PageShadings shadings;
  shadings.Entries() = form.Shadings;
  ShadingResourceLists lists;
  AddShadingResources(objects, shadings, lists);
  // Shading resources are added first and filtered afterwards, so the filter decides what the
  // form's dictionary lists. The helper can also return XObjects and graphics states, and the
  // latter join those gathered above.
  resources.Shadings = FilterPdfResources(names, lists.Shadings);
  resources.XObjects = FilterPdfResources(names, lists.XObjects);
  for (PdfResourceEntry& entry : FilterPdfResources(names, lists.ExtGStates))
    resources.ExtGStates.push_back(entry);
  std::string dictionary = "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 ";
  ContentStreamBuilder::AppendF(dictionary, form.Width);
  dictionary.push_back(' ');
  ContentStreamBuilder::AppendF(dictionary, form.Height);
  dictionary.append("] /Resources <<");
  PdfPageDictionaryBuilder::AppendResourcePart(dictionary, "XObject", resources.XObjects);
  PdfPageDictionaryBuilder::AppendResourcePart(dictionary, "ExtGState", resources.ExtGStates);
  PdfPageDictionaryBuilder::AppendResourcePart(dictionary, "Shading", resources.Shadings);
  // The content is stored as it is, so its size is the stream length and no /Filter entry is
  // needed.
  dictionary.append(" >> /Length ").append(std::to_string(form.Content.size())).append(" >>");
  return AddStreamObject(objects, dictionary, form.Content);
}

// The form must not be null. Lookup goes by pointer, so sharing relies on callers passing the
// registry's own form object. The store is not part of the key: a number is valid only in the
// store it came from, so one instance must serve one store.
std::int32_t SvgFormXObjects::Ensure(IPdfObjectStore& objects, const SvgFormPtr& form,
                                     const core::CancellationToken& token) {
  if (const auto found = written_.find(form); found != written_.end()) return found->second;
  const std::int32_t number = AddSvgFormXObject(objects, *form, token);
  // Recorded only after the write succeeded, so a cancelled or failed attempt leaves no number
  // behind.
  written_.emplace(form, number);
  return number;
}

}  // namespace marlune::pdf::PdfWriter
