/*
 * Turns one diagram into a vector drawing by trying its sources in a fixed order. CreateDrawing
 * loads the node data once and takes both the texts and the persisted shapes from it, then draws
 * the shapes if they match the texts. Otherwise it hands the texts to the layout that suits the
 * diagram's type, and to the list when that layout refuses. The persisted attempt has a drawing of
 * its own, so a failure there leaves nothing behind in the next one. Apart from the constants
 * nothing is shared between calls.
 */
#include "word/drawings/smartart/WordSmartArtDrawingRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/drawing/OfficeShape.h"
#include "core/drawing/presets/OfficeShapePresets.h"
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/office/OfficeTransform.h"
#include "core/office/colors/OfficeColor.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/smartart/WordSmartArtLayouts.h"

namespace marlune::word::WordSmartArtDrawingRenderer {
namespace {

namespace ox = core::ooxml;
using core::OfficeColor;
using core::drawing::OfficeDrawing;

// Extents are stored in EMU, 914400 to the inch, and a point is 1/72 inch: a cx of 5486400 becomes
// 432 points.
constexpr double kEmuPerPoint = 12700;
constexpr double kDefaultWidth = 432;
// Goes to every layout as the least node height. ListHeight counts the same 28 per node as a
// literal, so the two have to change together.
constexpr double kMinimumNodeHeight = 28;
constexpr double kTextInset = 4;
const OfficeColor kArrowFill = OfficeColor::ParseHex("BFDBFE");
const OfficeColor kShapeFill = OfficeColor::ParseHex("2563EB");
const OfficeColor kShapeStroke = OfficeColor::ParseHex("FFFFFF");
const OfficeColor kArrowStroke = OfficeColor::ParseHex("2563EB");

// The height the list of n nodes takes.
double ListHeight(std::size_t n) {
  const double count = static_cast<double>(n);
  // 28 per node, 8 above and below, 8 between neighbours: three nodes take 84 + 16 + 16 = 116. The
  // max keeps the gap term from going negative for no nodes. The list layout spaces its rows by
  // the same figures.
  return 28 * count + 16 + 8 * std::max(count - 1, 0.0);
}

void ApplyPersistedSmartArtShapeStyle(core::drawing::OfficeShape& shape,
                                      const WordSmartArtPersistedShape& persisted) {
  // The preset's name alone picks between the two colour pairs, and its case does not matter.
  const bool arrow = core::text::EqualsIgnoringAsciiCase(persisted.Preset, "rightArrow");
  shape.FillColor = arrow ? kArrowFill : kShapeFill;
  shape.StrokeColor = arrow ? kArrowStroke : kShapeStroke;
  shape.StrokeWidth = 1;
}

// The persisted shape's text, in its box less the inset, set smaller when
// it is wider than the box; a box that the inset pushes out of a shape near
// the drawing's edge is kept inside.
void AddPersistedText(OfficeDrawing& drawing, const WordSmartArtPersistedShape& persisted, double x, double y,
                      double width, double height) {
  core::drawing::OfficeDrawingTextSettings settings;
  settings.Text = persisted.Text;
  // Stopping a point short of the edge leaves room for a box: in a drawing 200 wide, a shape at
  // 198 gets its text at 199, not 202, with a width of 1.
  settings.X = std::min(x + kTextInset, drawing.Width() - 1);
  settings.Y = std::min(y + kTextInset, drawing.Height() - 1);
  settings.Width =
      std::max(1.0, std::min(std::max(1.0, width - 2 * kTextInset), drawing.Width() - settings.X));
  settings.Height =
      std::max(1.0, std::min(std::max(1.0, height - 2 * kTextInset), drawing.Height() - settings.Y));
  // Follows the stored height within limits: 30 gives 8.4 point text on 10.2 point lines, while 20
  // is held at 7 and 9.
  const double size = std::clamp(0.28 * persisted.Height, 7.0, 10.0);
  settings.Font = core::fonts::OfficeFontInfo{kNodeFontFamily, size, 1,
                                              core::fonts::OfficeFontFaceDescriptor::FromStyle(1)};
  settings.LineHeight = std::clamp(0.34 * persisted.Height, 9.0, 13.0);
  settings.Color = OfficeColor::ParseHex("FFFFFF");
  settings.Alignment = core::text::OfficeTextAlignment::Center;
  settings.VerticalAlignment = core::text::OfficeTextVerticalAlignment::Middle;
  settings.ShrinkToFit = true;
  drawing.AddText(std::move(settings));
}

}  // namespace

bool HasAllNodeText(const std::vector<WordSmartArtPersistedShape>& shapes,
                    const std::vector<std::u16string>& texts) {
  // Counts shapes per text, so that repeated texts need as many shapes: nodes "A", "A" against a
  // single shape "A" fail at the second. Shapes with other texts do no harm, and an empty node
  // list is always matched.
  std::unordered_map<std::u16string, int> counts;
  for (const WordSmartArtPersistedShape& shape : shapes) {
    if (!core::text::IsBlank(shape.Text)) ++counts[shape.Text];
  }
  for (const std::u16string& text : texts) {
    if (core::text::IsBlank(text)) continue;
    const auto found = counts.find(text);
    if (found == counts.end() || found->second <= 0) return false;
    // Uses up one shape, so that the next node with the same text needs another.
    --found->second;
  }
  return true;
}

bool IsHorizontalProcessSmartArt(const WordSmartArt& smartArt) {
  // A basic block list shares the row layout of a process.
  return smartArt.Type() == WordSmartArtType::BasicBlockList || smartArt.Type() == WordSmartArtType::Process;
}

bool IsCycleSmartArt(const WordSmartArt& smartArt) {
  return smartArt.Type() == WordSmartArtType::Cycle;
}

bool IsHierarchySmartArt(const WordSmartArt& smartArt) {
  return smartArt.Type() == WordSmartArtType::Hierarchy ||
         smartArt.Type() == WordSmartArtType::PictureOrgChart;
}

std::optional<SmartArtSize> TryGetSmartArtSize(const WordSmartArt& smartArt) {
  pugi::xml_node frame = ox::FirstChild(smartArt.Drawing(), ox::QName{"wp:inline"});
  if (!frame) frame = ox::FirstChild(smartArt.Drawing(), ox::QName{"wp:anchor"});
  const pugi::xml_node extent = ox::FirstChild(frame, ox::QName{"wp:extent"});
  // A missing, zero or negative side counts as no size, which keeps such values out of the scale
  // and layout sums.
  const auto read = [&](const char* name) -> std::optional<double> {
    const std::optional<std::int64_t> value = ox::ReadLenientInteger(extent, ox::QName{name});
    if (!value || *value <= 0) return std::nullopt;
    return static_cast<double>(*value) / kEmuPerPoint;
  };
  const std::optional<double> width = read("cx");
  const std::optional<double> height = read("cy");
  if (!width || !height) return std::nullopt;
  return SmartArtSize{*width, *height};
}

// Works in three passes: measure the bounds, create every shape, then draw. Nothing reaches the
// drawing until the last pass, when no step can answer false any more.
bool TryAddSmartArtPersistedLayoutDrawing(const std::vector<WordSmartArtPersistedShape>& shapes,
                                          OfficeDrawing& drawing, double width, double height) {
  if (shapes.empty()) return false;
  // Inverted infinite bounds let the first shape set all four. The bounds take the boxes as
  // stored, without their rotation.
  double minX = std::numeric_limits<double>::infinity();
  double minY = minX;
  double maxX = -minX;
  double maxY = -minX;
  for (const WordSmartArtPersistedShape& shape : shapes) {
    minX = std::min(minX, shape.X);
    minY = std::min(minY, shape.Y);
    maxX = std::max(maxX, shape.X + shape.Width);
    maxY = std::max(maxY, shape.Y + shape.Height);
  }
  const double spanX = maxX - minX;
  const double spanY = maxY - minY;
  // Written as a negation so that NaN is refused too. A span of zero would make the scales below
  // divide by zero.
  if (!(spanX > 0) || !(spanY > 0)) return false;
  // Each axis has its own scale, so proportions can change: a span of 200 × 100 put into 400 × 100
  // doubles the widths only.
  const double sx = width / spanX;
  const double sy = height / spanY;
  struct Placed {
    // Points into the caller's vector, which outlives this list.
    const WordSmartArtPersistedShape* Source;
    double X, Y, Width, Height;
    core::drawing::OfficeShape Shape;
  };
  std::vector<Placed> placed;
  for (const WordSmartArtPersistedShape& shape : shapes) {
    const double x = std::max(0.0, (shape.X - minX) * sx);
    const double y = std::max(0.0, (shape.Y - minY) * sy);
    // At least a point wide, unless less room is left before the right edge; the height is treated
    // alike.
    const double w = std::min(std::max(1.0, shape.Width * sx), width - x);
    const double h = std::min(std::max(1.0, shape.Height * sy), height - y);
    std::optional<core::drawing::OfficeShape> made =
        core::drawing::OfficeShapePresets::TryCreate(shape.Preset, w, h, false, false);
    if (!made) return false;
    placed.push_back({&shape, x, y, w, h, std::move(*made)});
  }
  for (Placed& item : placed) {
    ApplyPersistedSmartArtShapeStyle(item.Shape, *item.Source);
    if (std::abs(item.Source->Rotation) > 0.000001) {
      // Moves the box's centre to the origin, turns it there and moves it back, since the shape's
      // coordinates start at its own top left corner. The text box below takes the unrotated
      // position and size.
      item.Shape.Transform = core::OfficeTransform::Translate(-item.Width / 2, -item.Height / 2)
                                 .Then(core::OfficeTransform::RotateDegrees(item.Source->Rotation))
                                 .Then(core::OfficeTransform::Translate(item.Width / 2, item.Height / 2));
    }
    drawing.AppendShape(
        std::make_shared<core::drawing::OfficeDrawingShape>(std::move(item.Shape), item.X, item.Y));
    if (!core::text::IsBlank(item.Source->Text))
      AddPersistedText(drawing, *item.Source, item.X, item.Y, item.Width, item.Height);
  }
  return true;
}

std::unique_ptr<OfficeDrawing> CreateDrawing(const WordSmartArt& smartArt, std::string& kind,
                                             const core::CancellationToken& cancellation) {
  cancellation.ThrowIfCancellationRequested();
  // Set before any work, so that the early null returns need not touch it.
  kind = "unavailable";
  // The data part is read once for the node texts and the persisted shapes.
  const WordSmartArtNodeParagraphs nodes = smartArt.LoadNodeParagraphs();
  const std::size_t n = nodes.Paragraphs.size();
  std::vector<std::u16string> texts;
  texts.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    cancellation.ThrowIfCancellationRequested();
    texts.push_back(WordSmartArt::GetNodeText(nodes, static_cast<std::int32_t>(i)));
  }
  const std::vector<WordSmartArtPersistedShape> shapes = smartArt.GetPersistedLayoutShapes(nodes.Data);
  if (n == 0 && shapes.empty()) return nullptr;
  const double listHeight = ListHeight(n);
  const std::optional<SmartArtSize> size = TryGetSmartArtSize(smartArt);
  const bool cycle = IsCycleSmartArt(smartArt);
  const bool hierarchy = IsHierarchySmartArt(smartArt);
  const bool process = IsHorizontalProcessSmartArt(smartArt);
  // The floors keep a tiny extent usable; a cycle or hierarchy gets 160 because it places nodes
  // side by side around or below another.
  const double width = std::max(size ? size->Width : kDefaultWidth, cycle || hierarchy ? 160.0 : 120.0);
  double height = std::max(size ? size->Height : listHeight, 48.0);

  // Also true without nodes, so a diagram that has only persisted shapes is still drawn from them.
  if (HasAllNodeText(shapes, texts)) {
    auto drawing = std::make_unique<OfficeDrawing>(width, height);
    if (TryAddSmartArtPersistedLayoutDrawing(shapes, *drawing, width, height)) {
      kind = "persisted";
      cancellation.ThrowIfCancellationRequested();
      return drawing;
    }
  }
  // Reached when the shapes alone could not be drawn. The layouts below need at least one text, as
  // the hierarchy reads the first one unasked.
  if (n == 0) return nullptr;
  // The larger floors apply only to the layouts made here: a cycle stored 100 high is drawn at 100
  // from persisted shapes but at 144 from its texts.
  height = std::max(height, process ? 44.0 : cycle ? 144.0 : hierarchy ? 112.0 : listHeight);
  auto drawing = std::make_unique<OfficeDrawing>(width, height);
  // A diagram has one type, so at most one of the three layouts is tried.
  if (process && WordSmartArtLayouts::TryAddSmartArtHorizontalProcessDrawing(texts, width, height,
                                                                             kMinimumNodeHeight, *drawing)) {
    kind = "process";
  } else if (cycle && WordSmartArtLayouts::TryAddSmartArtCycleDrawing(texts, width, height,
                                                                      kMinimumNodeHeight, *drawing)) {
    kind = "cycle";
  } else if (hierarchy && WordSmartArtLayouts::TryAddSmartArtHierarchyDrawing(texts, width, height,
                                                                              kMinimumNodeHeight, *drawing)) {
    kind = "hierarchy";
  } else {
    // The list may need more height than the refused layout: a process of four nodes in a width of
    // 120 has only 18.5 points per node, and its list needs 152. The size is given at
    // construction, hence a new drawing.
    height = std::max(listHeight, height);
    drawing = std::make_unique<OfficeDrawing>(width, height);
    WordSmartArtLayouts::AddSmartArtFallbackDrawing(texts, width, height, kMinimumNodeHeight, *drawing);
    kind = "text";
  }
  // A token cancelled during layout still ends the call here, and the finished drawing is dropped.
  cancellation.ThrowIfCancellationRequested();
  return drawing;
}

}  // namespace marlune::word::WordSmartArtDrawingRenderer
