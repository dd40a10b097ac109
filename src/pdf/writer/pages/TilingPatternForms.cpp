/*
 * Writes a tiling group as two stream objects: a pattern cell holding the tile's content, and a
 * form that fills the group's bounds with that pattern. The cell's matrix and steps come from the
 * pattern's geometry, while the form's box comes from the group. The cell is stored first because
 * the form refers to it by number.
 */
#include "pdf/writer/pages/TilingPatternForms.h"

#include <algorithm>
#include <cmath>

#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

std::string Number(double value) {
  return PdfNumberFormatter::Precise(value);
}

}  // namespace

// Takes the farther bound's distance from the origin, adds the tile and a margin of 1, and doubles
// it. A tile of 10 at origin 0 with bounds -20 and 100 gives (100 + 10 + 1) * 2 = 222, so the
// neighbouring tiles start at -222 and 222, outside the bounds.
double NonRepeatingPatternStep(double tileSize, double origin, double boundMin, double boundMax) {
  return (std::max(std::abs(boundMin - origin), std::abs(boundMax - origin)) + tileSize + 1) * 2;
}

std::string FormatPatternMatrix(const core::OfficeTransform& m) {
  return Number(m.m11()) + " " + Number(m.m12()) + " " + Number(m.m21()) + " " + Number(m.m22()) + " " +
         Number(m.offsetX()) + " " + Number(m.offsetY());
}

std::int32_t AddTilingPatternForm(IPdfObjectStore& objects, const PageEffectGroup& group,
                                  const PdfPageDictionaryBuilder::PageResources& resources,
                                  const std::string& content) {
  const PageTilingPattern& pattern = *group.TilingPattern;
  // The height also enters the matrix below, where it undoes the flip: with height 20 and OriginY
  // 5, the cell's bottom (y 0) lands at 25 and its top (y 20) at 5, before the pattern's own
  // transform.
  const double tw = pattern.TileWidth;
  const double th = pattern.TileHeight;
  // The cell is written with its bottom-left corner at the origin; the
  // matrix turns it into scene space (y down) and the scene onto the page.
  const core::OfficeTransform matrix =
      core::OfficeTransform::Scale(1, -1)
          .Then(core::OfficeTransform::Translate(pattern.OriginX, th + pattern.OriginY))
          .Then(pattern.Transform)
          .Then(core::OfficeTransform(1, 0, 0, -1, pattern.X, pattern.Y));
  // Steps are measured before the pattern's transform, so the painted area is brought back through
  // the inverse; the transform must therefore have one.
  const core::OfficeTransform::Bounds area = pattern.Transform.Invert().TransformRectangleBounds(
      pattern.AreaX, pattern.AreaY, pattern.AreaWidth, pattern.AreaHeight);
  // Each axis is decided alone, so a pattern may repeat across and still show a single row.
  const double xStep =
      pattern.RepeatX ? pattern.XStep : NonRepeatingPatternStep(tw, pattern.OriginX, area.minX, area.maxX);
  const double yStep =
      pattern.RepeatY ? pattern.YStep : NonRepeatingPatternStep(th, pattern.OriginY, area.minY, area.maxY);

  // PaintType 1 means the cell sets its own colours, which is why the fill below names the pattern
  // without colour operands.
  std::string dictionary = " /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 " +
                           Number(tw) + " " + Number(th) + "] /XStep " + Number(xStep) + " /YStep " +
                           Number(yStep) + " /Matrix [" + FormatPatternMatrix(matrix) + "] /Resources <<";
  PdfPageDictionaryBuilder::AppendResourcePart(dictionary, "Font", resources.Fonts);
  PdfPageDictionaryBuilder::AppendResourcePart(dictionary, "XObject", resources.XObjects);
  PdfPageDictionaryBuilder::AppendResourcePart(dictionary, "ExtGState", resources.ExtGStates);
  PdfPageDictionaryBuilder::AppendResourcePart(dictionary, "Shading", resources.Shadings);
  dictionary.append(" >>");
  const std::int32_t cell = AddFlateStreamObject(objects, content, dictionary);

  // "re" takes a width and height where the form's box takes corners: Left 10 and Right 110 give a
  // width of 100. /Pt must match the key in the form's /Pattern resources.
  const std::string fill = "/Pattern cs /Pt scn\n" + Number(group.Left) + " " + Number(group.Bottom) + " " +
                           Number(group.Right - group.Left) + " " + Number(group.Top - group.Bottom) +
                           " re f\n";
  std::string form = " /Type /XObject /Subtype /Form /FormType 1 /BBox [" + Number(group.Left) + " " +
                     Number(group.Bottom) + " " + Number(group.Right) + " " + Number(group.Top) +
                     "] /Group << /S /Transparency /I true /K false";
  if (group.IsOpacityData) form.append(" /CS /DeviceRGB");
  form.append(" >> /Resources << /Pattern << /Pt ");
  PdfSyntaxEscaper::AppendIndirectReference(form, cell);
  form.append(" >> >>");
  return AddFlateStreamObject(objects, fill, form);
}

}  // namespace marlune::pdf::PdfWriter
