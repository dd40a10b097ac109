#pragma once

#include "pdf/writer/images/PdfPrintColorTransform.h"
#include "pdf/writer/objects/IPdfObjectStore.h"
#include "pdf/writer/pages/PageShadings.h"
#include "pdf/writer/pages/PdfResourceEntry.h"

namespace marlune::pdf::PdfWriter {

// What a content stream's shadings add to its resources.
struct ShadingResourceLists {
  PdfResourceList Shadings;
  PdfResourceList XObjects;
  PdfResourceList ExtGStates;
};

// Writes every registered shading in registration order, each function as
// its own object: the shading under its name (a calculator-function shading
// for a repeated or reflected radial one), the soft mask "GA_" name of one
// whose stops are not all opaque or that spreads, and the pad form "GR_" name of a radial
// one with a colour outside its cone. Errors of the shading builders (stops,
// coordinates, theme colours) surface here. A print colour transform, when
// given, turns the colours of every shading but those of opacity data (a
// mask's) into its CMYK, the pad forms' colour and group space with them.
void AddShadingResources(IPdfObjectStore& objects, const PageShadings& shadings, ShadingResourceLists& lists,
                         const PdfPrintColorTransform* printTransform = nullptr);

}  // namespace marlune::pdf::PdfWriter
