#pragma once

#include <optional>
#include <string>

#include "core/office/OfficeStrokeDashStyle.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/layout/graphics/borders/CollapsedTableBorders.h"
#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

// Frames with rounded corners: fills, strokes, clips and the borders of
// cells and panels whose sides meet in rounded corners. A side is stroked
// as the whole rounded frame inside a clip band that lets only that side
// and its corners through, so that sides of different colours meet inside
// the corner arcs (the side painted later covers the corner).

struct PdfRoundedCorners {
  bool TopLeft = false;
  bool TopRight = false;
  bool BottomRight = false;
  bool BottomLeft = false;
  bool Any() const noexcept { return TopLeft || TopRight || BottomRight || BottomLeft; }
  static constexpr PdfRoundedCorners All() noexcept { return {true, true, true, true}; }
};

// A box whose flagged corners are rounded with the radius (points).
struct PdfRoundedFrame {
  PdfPaintBox Box{};
  double Radius = 0;
  PdfRoundedCorners Corners{};
};

// The box as an open subpath, the flagged corners rounded with the radius
// clamped to half the smaller side; callers close it.
void AppendCornerRoundedPath(ContentStreamBuilder& builder, const PdfRoundedFrame& frame);
// Saves the state and clips to the frame; the caller restores.
void BeginRoundedClip(std::string& content, const PdfRoundedFrame& frame);

// A fill; with no rounded corner exactly DrawRowFill.
void DrawRoundedRowFill(std::string& content, const PdfRoundedFrame& frame, bool artifact,
                        const core::OfficeColor& color);
// A stroke of the frame with a preset dash; no artifact markers of its own.
void DrawRoundedStyledRowRect(std::string& content, core::OfficeStrokeDashStyle dash,
                              const PdfRoundedFrame& frame, double lineWidth, const core::OfficeColor& color);

// One side of a rounded frame. A side wider than the reference width moves
// inward by half the difference, so that its outer edge lies where the
// outer edge of a stroke of the reference width centred on the box edge
// would; ExtraInset moves it further in.
struct PdfRoundedSideStroke {
  PdfCellBorderEdge Side = PdfCellBorderEdge::Top;
  core::OfficeStrokeDashStyle Dash = core::OfficeStrokeDashStyle::Solid;
  double ExtraInset = 0;
  double ReferenceWidth = 0;
  double Width = 0;
  core::OfficeColor Color{};
};
void DrawRoundedSideStrokeCore(std::string& content, const PdfRoundedFrame& frame,
                               const PdfRoundedSideStroke& stroke, bool artifact);
// A solid panel side.
void DrawRoundedSideStroke(std::string& content, PdfCellBorderEdge side, bool artifact,
                           const PdfRoundedFrame& frame, double referenceWidth, double width,
                           const core::OfficeColor& color);

// The sides a cell side meets, in the order it runs: left then right for
// the top and bottom, top then bottom for the right and left.
struct PdfSideNeighbours {
  const PdfCellBorderSide* Start = nullptr;
  const PdfCellBorderSide* End = nullptr;
};

// One cell side; a double side is drawn as two tracks.
void DrawRoundedCellBorderSide(std::string& content, const PdfCellBorderSide* side, bool artifact,
                               const PdfSideNeighbours& neighbours, const PdfRoundedFrame& frame,
                               PdfCellBorderEdge edge, double referenceWidth);
// A double side as two open strokes along the frame, the outer one with
// corner radii grown by its outset and the inner one shrunk by its inset.
void DrawRoundedPairedCellBorderSide(std::string& content, const PdfCellBorderSide& side, bool artifact,
                                     const PdfSideNeighbours& neighbours, const PdfRoundedFrame& frame,
                                     PdfCellBorderEdge edge);

// What the table painter knows of one rounded cell besides its border.
struct PdfRoundedCellBorderFrame {
  // Queues the top and bottom sides, as for square cells. The border must
  // outlive the flush.
  CollapsedTableBorders* Collector = nullptr;
  std::optional<PdfPaintBox> DiagonalBox{};
  bool Artifact = false;
  double ReferenceWidth = 0;
  PdfRoundedFrame Frame{};
};

// All sides and diagonals of a cell with rounded corners; with none rounded
// it is DrawCellBorder.
void DrawRoundedCellBorder(std::string& content, const PdfCellBorder& border,
                           const PdfRoundedCellBorderFrame& cell);

}  // namespace marlune::pdf
