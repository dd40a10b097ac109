/*
 * Turns a Word chart into a drawing for the PDF flow. PrepareNativeChart has the chart read into a
 * snapshot, renders that snapshot and cuts whatever sticks out of its bounds. When the read or the
 * renderer refuses the chart, a framed placeholder of the same size takes its place. Warnings go
 * to the options on the way, and null options silence them without changing the drawing.
 * Projection notes are recorded after a successful read but before rendering, so a chart that ends
 * as a placeholder can carry both kinds of warning.
 */
#include "convert/charts/NativeChartPlacement.h"

#include <string_view>

#include "charts/read/ChartProjectionNotes.h"
#include "charts/render/ChartFrame.h"
#include "convert/NativeExportWarnings.h"
#include "convert/charts/NativeChartSnapshot.h"
#include "convert/charts/NativeChartXml.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/WordChart.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace dr = core::drawing;

namespace {

constexpr const char* kUnsupportedCode = "native-body-chart-unsupported";
constexpr const char* kNotMapped = "Word chart data is not mapped by the Vantrelox PDF engine yet.";
constexpr const char* kPlaceholderNote = "This chart type is not drawn in the PDF export.";

// The text box leaves 12 points free on either side, so the drawing has to be wider than 24. The
// smallest chart width, 72, still gives a box of 48.
void AddPlaceholderText(dr::OfficeDrawing& drawing, std::u16string text, double y, double height, double size,
                        std::int32_t style, core::OfficeColor color) {
  dr::OfficeDrawingTextSettings settings;
  settings.Text = std::move(text);
  settings.X = 12;
  settings.Y = y;
  settings.Width = drawing.Width() - 24;
  settings.Height = height;
  settings.Font = core::fonts::OfficeFontInfo{u"Arial", size, style,
                                              core::fonts::OfficeFontFaceDescriptor::FromStyle(style)};
  settings.Color = color;
  settings.Alignment = core::text::OfficeTextAlignment::Center;
  drawing.AddText(std::move(settings));
}

// Runs only after a successful read, so the plot area is known to exist. Each chart type in a
// combined chart can add its own warning.
void RecordProjectionNotes(const word::WordChart& chart, WordPdfExportOptions& options,
                           const std::string& source) {
  ox::Part* part = chart.ChartPart();
  const pugi::xml_node plotArea =
      ox::FirstChild(ox::FirstChild(part != nullptr ? part->Root() : pugi::xml_node(), ox::QName{"c:chart"}),
                     ox::QName{"c:plotArea"});
  for (pugi::xml_node child : ox::ElementChildren(plotArea)) {
    const std::optional<std::string> note = charts::read::DescribeProjection(child);
    if (!note) continue;
    // The element name picks the warning code: line3DChart is reported as flattened, any other
    // noted element as simplified.
    const bool flattened = ox::LocalName(child).ends_with("3DChart");
    AddNativeExportWarning(options, flattened ? "chart-flattened" : "native-body-chart-simplified", source,
                           *note);
  }
}

// A shape of the drawing outside its bounds (crowded bars start left of
// the plot) would refuse the whole block: such a drawing is nested in one
// of its size under a clip, so the overflow is cut at the chart's edge.
std::shared_ptr<const dr::OfficeDrawing> ClipToBounds(std::shared_ptr<const dr::OfficeDrawing> drawing) {
  bool fits = true;
  for (const auto& placed : drawing->ShapeElements()) {
    // The comparisons are strict, so a shape that ends exactly on an edge still fits. Only shapes
    // are measured here; text does not bring about the clip.
    if (placed->X() < 0 || placed->Y() < 0 || placed->X() + placed->Shape().Width() > drawing->Width() ||
        placed->Y() + placed->Shape().Height() > drawing->Height()) {
      fits = false;
      break;
    }
  }
  if (fits) return drawing;
  // The wrapper has the size of the original, so the chart takes the same room in the flow whether
  // or not it was clipped.
  auto clipped = std::make_shared<dr::OfficeDrawing>(drawing->Width(), drawing->Height());
  clipped->AddClippedDrawingCore(*drawing, dr::OfficeClipPath::Rectangle(drawing->Width(), drawing->Height()),
                                 0, 0, 0, 0, std::nullopt);
  return clipped;
}

}  // namespace

std::u16string GetNativeWordChartDisplayName(const charts::OfficeChartSnapshot& snapshot) {
  if (snapshot.Title() && !core::text::IsBlank(*snapshot.Title())) return *snapshot.Title();
  return snapshot.Name();
}

const pdf::PdfDrawingStylePtr& NativeChartDrawingStyle() {
  // The style is built once, on the first call, and later calls share it, which is why a reference
  // can be returned.
  static const pdf::PdfDrawingStylePtr style = [] {
    auto created = std::make_shared<pdf::PdfDrawingStyle>();
    created->SetFitToWidth(true);
    return created;
  }();
  return style;
}

std::shared_ptr<const dr::OfficeDrawing> CreateNativeChartPlaceholder(const word::WordChart& chart) {
  const auto [width, height] = GetNativeWordChartSizePoints(chart);
  auto drawing = std::make_shared<dr::OfficeDrawing>(width, height);
  // The frame is one point smaller than the drawing and starts at 0.5. Half of its 0.75 stroke
  // reaches 0.375 outwards, so the line stays 0.125 inside the edge.
  dr::OfficeShape frame = dr::OfficeShape::RoundedRectangle(width - 1, height - 1, 4);
  frame.FillColor = core::OfficeColor(0xF6, 0xF8, 0xFB);
  frame.StrokeColor = core::OfficeColor(0xC9, 0xD2, 0xDE);
  frame.StrokeWidth = 0.75;
  drawing->AppendShape(std::make_shared<dr::OfficeDrawingShape>(frame, 0.5, 0.5));
  ox::Part* part = chart.ChartPart();
  const pugi::xml_node title =
      ox::FirstChild(ox::FirstChild(part != nullptr ? part->Root() : pugi::xml_node(), ox::QName{"c:chart"}),
                     ox::QName{"c:title"});
  std::optional<std::u16string> heading = GetFirstNativeWordChartText(title);
  // Both texts are set around the middle. At the smallest height, 54, the heading takes 7 to 25
  // and the note 29 to 45, so they neither overlap nor leave the frame.
  AddPlaceholderText(*drawing, heading ? std::move(*heading) : u"Chart", height / 2 - 20, 18, 12, 1,
                     core::OfficeColor(0x1B, 0x24, 0x33));
  AddPlaceholderText(*drawing, core::text::Utf8ToUtf16(kPlaceholderNote), height / 2 + 2, 16, 9, 0,
                     core::OfficeColor(0x5B, 0x67, 0x77));
  return drawing;
}

std::shared_ptr<const dr::OfficeDrawing> PrepareNativeChart(const std::optional<word::WordChart>& chart,
                                                            WordPdfExportOptions* options,
                                                            const std::string& source) {
  if (!chart) return nullptr;
  std::optional<charts::OfficeChartSnapshot> snapshot;
  std::optional<std::string> note;
  if (!TryCreateNativeWordChartSnapshot(*chart, snapshot, note)) {
    // The reader's own reason is preferred; the general text is used only when it gave none.
    if (options != nullptr)
      AddNativeExportWarning(*options, kUnsupportedCode, source, note ? *note : kNotMapped);
    return CreateNativeChartPlaceholder(*chart);
  }
  if (options != nullptr) RecordProjectionNotes(*chart, *options, source);
  // Optional, so that the result can be filled inside the try block and used after it.
  std::optional<charts::OfficeChartRenderingResult> result;
  try {
    result.emplace(charts::render::RenderWithQuality(*snapshot, true));
  } catch (const core::NotSupportedError& error) {
    // A chart the renderer cannot draw (outside labels in a narrow plot,
    // tick budgets) is the placeholder, not the end of the report.
    if (options != nullptr) AddNativeExportWarning(*options, kUnsupportedCode, source, error.what());
    return CreateNativeChartPlaceholder(*chart);
  }
  const auto& issues = result->QualityReport().Issues;
  // Quality issues do not reject the chart. They are joined with "; " into one warning and the
  // drawing is still used.
  if (options != nullptr && !issues.empty()) {
    std::string message = "Exported Word chart '" +
                          core::text::Utf16ToUtf8(GetNativeWordChartDisplayName(*snapshot)) +
                          "' with shared drawing quality warnings: ";
    for (std::size_t i = 0; i < issues.size(); ++i) {
      if (i > 0) message += "; ";
      message += issues[i].ToString();
    }
    AddNativeExportWarning(*options, "chart-quality", source, message);
  }
  return ClipToBounds(result->SharedDrawing());
}

}  // namespace marlune::convert
