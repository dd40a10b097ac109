/*
 * Turns the shadings registered for a content stream into stored PDF objects and records the names
 * under which the stream's resources find them. AddShadingResources takes one entry at a time: the
 * colour shading comes first, then, where the entry has bounds and calls for it, a soft-mask
 * graphics state and a form with a backing colour. Objects are written from the inside out
 * (function, shading, form, state), because a reference can only be spelled once the store has
 * given the inner object its number.
 */
#include "pdf/writer/pages/PdfShadingResources.h"

#include <array>
#include <string>

#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/objects/PdfWriterObjects.h"
#include "pdf/writer/pages/PdfRadialSpreadShading.h"
#include "pdf/writer/pages/PdfVisualResourceDictionaryBuilder.h"

namespace marlune::pdf::PdfWriter {

namespace {

namespace visual = PdfVisualResourceDictionaryBuilder;

// The closure holds the store by reference, so it must not outlive it; here it is passed straight
// into a builder call. A function stored as object 12 makes the shading say "/Function 12 0 R".
visual::FunctionWrapper StoredFunction(IPdfObjectStore& objects) {
  return [&objects](std::string function) { return std::to_string(AddObject(objects, function)) + " 0 R"; };
}

// An entry that is not radial never counts as spread, whatever its SpreadMode says, and goes to
// the axial builder.
bool IsSpread(const PageShading& entry) {
  return entry.Radial && entry.SpreadMode != core::drawing::OfficeGradientSpreadMode::Pad;
}

std::string Reference(std::int32_t objectNumber) {
  return std::to_string(objectNumber) + " 0 R";
}

// The builder calls the function wrapper while it assembles the text, so the function object is
// already stored when the shading that names it is added. R0 and R1 matter to radial entries only.
std::int32_t AddShadingObject(IPdfObjectStore& objects, const PageShading& entry,
                              const visual::GradientColorMode& mode) {
  const std::string dictionary =
      entry.Radial ? visual::BuildRadialShadingObject(entry.Stops, StoredFunction(objects), mode, entry.X0,
                                                      entry.Y0, entry.R0, entry.X1, entry.Y1, entry.R1)
                   : visual::BuildAxialShadingObject(entry.Stops, StoredFunction(objects), mode, entry.X0,
                                                     entry.Y0, entry.X1, entry.Y1);
  return AddObject(objects, dictionary);
}

// Writes no space before the first or after the last number, so callers supply the brackets and
// separators around the list.
void AppendPrecise(std::string& out, std::initializer_list<double> values) {
  bool first = true;
  for (const double value : values) {
    if (!first) out.push_back(' ');
    first = false;
    PdfNumberFormatter::AppendPrecise(out, value);
  }
}

// The luminosity mask of the stops' alpha over the entry's paint bounds,
// installed by the ExtGState "GA_" name; outside the bounds its black
// backdrop hides the gradient.
void AddGradientAlphaResources(IPdfObjectStore& objects, const PageShading& entry,
                               PdfResourceList& extGStates) {
  // The same stops and geometry are used a second time with their alpha as the value. No print
  // transform is handed on, since opacity is not a colour.
  visual::GradientColorMode alpha;
  alpha.Straight = true;
  alpha.AlphaMode = true;
  const std::int32_t alphaShading = IsSpread(entry) ? AddRadialSpreadShading(objects, entry, true)
                                                    : AddShadingObject(objects, entry, alpha);
  // The shift moves the bounds' lower corner to the origin to suit the "[0 0 width height]" box,
  // and the form's /Matrix moves it back. Bounds from (10, 20) to (110, 70) give a shift of -10
  // -20, a box of 100 by 50 and a matrix offset of 10 20.
  std::string content = "1 0 0 1 ";
  AppendPrecise(content, {-entry.MinX, -entry.MinY});
  content.append(" cm\n");
  ContentStreamBuilder builder(content);
  // Painted before the shading, so points the gradient leaves uncovered get the outside colour's
  // own opacity instead of the black backdrop: an alpha of 51 becomes gray 0.2.
  if (entry.OutsideColor) {
    builder.FillGray(entry.OutsideColor->A() / 255.0);
    builder.Rectangle(entry.MinX, entry.MinY, entry.MaxX - entry.MinX, entry.MaxY - entry.MinY, true)
        .FillPath();
  }
  // The name must match the /A key in the form's /Shading resources below.
  builder.Shading("A");
  std::string form = "/Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 ";
  AppendPrecise(form, {entry.MaxX - entry.MinX, entry.MaxY - entry.MinY});
  form.append("] /Matrix [1 0 0 1 ");
  AppendPrecise(form, {entry.MinX, entry.MinY});
  form.append("] /Group << /S /Transparency /CS /DeviceGray /I true >> /Resources << /Shading << /A ")
      .append(Reference(alphaShading))
      .append(" >> >>");
  const std::int32_t mask = AddFlateStreamObject(objects, content, form);
  // /BC has a single number because the mask's group is in DeviceGray; another group space would
  // need as many numbers as it has components.
  const std::int32_t state = AddObject(
      objects, "<< /Type /ExtGState /SMask << /S /Luminosity /G " + Reference(mask) + " /BC [0] >> >>\n");
  extGStates.push_back({"GA_" + entry.Name, state});
}

// The outside colour as the fill of generated content: in the print
// transform's CMYK when there is one.
void AppendOutsideFill(std::string& content, const core::OfficeColor& color,
                       const PdfPrintColorTransform* printTransform) {
  if (!printTransform) {
    ContentStreamBuilder(content).FillColor(color);
    return;
  }
  // The transform takes channels from 0 to 1, hence the division. The "k" operator then takes
  // exactly four operands, so each value is followed by a space.
  const std::array<double, 4> cmyk =
      printTransform->ToCmyk(color.R() / 255.0, color.G() / 255.0, color.B() / 255.0);
  for (const double value : cmyk) {
    ContentStreamBuilder::AppendF(content, value);
    content.push_back(' ');
  }
  content.append("k\n");
}

// The form that fills the entry's bounds with the colour outside a radial
// cone and paints the shading over it.
void AddRadialPadResources(IPdfObjectStore& objects, const PageShading& entry, std::int32_t shading,
                           PdfResourceList& xObjects, const PdfPrintColorTransform* printTransform) {
  // Dereferences OutsideColor, so the caller has to check that it is set. Unlike the mask, this
  // form keeps the entry's own coordinates and needs neither shift nor /Matrix.
  std::string content;
  AppendOutsideFill(content, *entry.OutsideColor, printTransform);
  ContentStreamBuilder builder(content);
  // The rectangle has to come before the shading; the other way round it would cover the gradient.
  builder.Rectangle(entry.MinX, entry.MinY, entry.MaxX - entry.MinX, entry.MaxY - entry.MinY, true)
      .FillPath();
  builder.Shading("A");
  std::string form = "/Type /XObject /Subtype /Form /FormType 1 /BBox [";
  AppendPrecise(form, {entry.MinX, entry.MinY, entry.MaxX, entry.MaxY});
  // The group space follows the same choice as the fill above, so the colours are composited in
  // the space they are written in.
  form.append("] /Group << /S /Transparency /CS ")
      .append(printTransform ? "/DeviceCMYK" : "/DeviceRGB")
      .append(" /I true >> /Resources << /Shading << /A ")
      .append(Reference(shading))
      .append(" >> >>");
  xObjects.push_back({"GR_" + entry.Name, AddFlateStreamObject(objects, content, form)});
}

}  // namespace

void AddShadingResources(IPdfObjectStore& objects, const PageShadings& shadings, ShadingResourceLists& lists,
                         const PdfPrintColorTransform* printTransform) {
  for (const PageShading& entry : shadings.Entries()) {
    // A mask's shading is opacity data: its values are not colours to print.
    const PdfPrintColorTransform* transform = entry.OpacityData ? nullptr : printTransform;
    visual::GradientColorMode mode;
    mode.Straight = entry.Straight;
    mode.Interpolation = entry.Interpolation;
    mode.PrintTransform = transform;
    // The mode reaches only the plain shadings; a spread entry is given the transform directly.
    const std::int32_t shading = IsSpread(entry) ? AddRadialSpreadShading(objects, entry, false, transform)
                                                 : AddShadingObject(objects, entry, mode);
    lists.Shadings.push_back({entry.Name, shading});
    // Both extra objects need the bounds for their boxes, so an entry without them gets only its
    // shading. An entry "S1" with bounds, partly transparent stops and an outside colour yields
    // "S1", "GA_S1" and "GR_S1".
    if (entry.HasBounds && (IsSpread(entry) || visual::HasGradientAlpha(entry.Stops))) {
      AddGradientAlphaResources(objects, entry, lists.ExtGStates);
    }
    if (entry.OutsideColor && entry.HasBounds)
      AddRadialPadResources(objects, entry, shading, lists.XObjects, transform);
  }
}

}  // namespace marlune::pdf::PdfWriter
