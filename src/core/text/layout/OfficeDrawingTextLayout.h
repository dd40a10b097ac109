#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawingRichText.h"
#include "core/drawing/OfficeDrawingTextMetrics.h"
#include "core/text/canvas/OfficeTextInkBox.h"
#include "core/text/layout/OfficeTextBlockLayout.h"
#include "core/text/layout/rich/OfficeRichTextBlockLayout.h"
#include "core/text/layout/rich/OfficeRichTextParagraph.h"
#include "core/text/layout/tabs/OfficeTextTabLeaderBudget.h"

namespace marlune::core::text {

class OfficeRasterCanvas;

// How drawing text uses its frame: the lines of a rich text element in its
// content box (sizes times a layout scale: 1 for PDF, pixels per point for
// raster output), and the painted extent of laid-out text, which the
// fitting searches compare with the frame height.
class OfficeDrawingTextLayout {
 public:
  using Metrics = drawing::OfficeDrawingTextMetrics;
  using Extent = Metrics::Extent;

  // The element laid out in a content box of width × height; with
  // KeepHorizontalPaintInside and paragraphs the lines are narrowed so that
  // the ink overhanging their ends stays inside.
  static OfficeRichTextBlockLayout CreateWithHorizontalPaintInsets(
      const drawing::OfficeDrawingRichText& element, const Metrics& metrics, double width, double height,
      double scale, bool forProjection);
  // The runs with the element's settings, or its paragraphs.
  static OfficeRichTextBlockLayout CreateCore(const drawing::OfficeDrawingRichText& element,
                                              const OfficeRichTextMeasurement& measurement, double width,
                                              double height, double scale,
                                              const Metrics::PaintFunction& paint,
                                              const Metrics::SegmentPaintFunction& segmentPaint,
                                              const Metrics::PublisherFontFunction& publisherFont);
  // As CreateCore, except that unwrapped, unshrunk paragraphs wider than
  // the frame do not count as clipped.
  static OfficeRichTextBlockLayout CreateForProjectionCore(
      const drawing::OfficeDrawingRichText& element, const OfficeRichTextMeasurement& measurement,
      double width, double height, double scale, const Metrics::PaintFunction& paint,
      const Metrics::SegmentPaintFunction& segmentPaint, const Metrics::PublisherFontFunction& publisherFont);

  // The ink, highlight and decorations of a segment at a size, (top,
  // bottom) about the baseline; none when nothing paints.
  static std::optional<Extent> MeasureSegmentPaintBounds(const OfficeRichTextSegment& segment,
                                                         const Metrics::PaintFunction& paint, double size);
  // (top, bottom) of the painted lines from the block's top, y down, the
  // top edge always included.
  static std::pair<double, double> PaintedBounds(const OfficeRichTextBlockLayout& layout,
                                                 const Metrics::PaintFunction& paint,
                                                 const Metrics::SegmentPaintFunction& segmentPaint);
  static double RequiredFrameHeight(const OfficeRichTextBlockLayout& layout,
                                    const Metrics::PaintFunction& paint,
                                    const Metrics::SegmentPaintFunction& segmentPaint);
  // Told each rectangle a raster painter paints for a placed layout; false
  // stops the walk.
  using PaintRectangleVisitor = std::function<bool(const OfficeTextInkBox& rectangle)>;
  // Everything a raster painter paints for the layout placed at (x, y) in a
  // frame of the height, in painting order: per segment its drawn leader,
  // its highlight, then the canvas's ink and decoration boxes of its text.
  // Rectangles are computed only as the visitor asks for more; the
  // canvas's cancellation is tested per line.
  static void PlacedRasterParagraphPaintBounds(const OfficeRichTextBlockLayout& layout,
                                               OfficeRasterCanvas& canvas, double x, double y, double height,
                                               OfficeTextVerticalAlignment verticalAlignment,
                                               const PaintRectangleVisitor& visit);
  // The block grown by the ink above its top (TopOverhang) and below its
  // bottom; clipped when it then overflows maxHeight.
  static OfficeRichTextBlockLayout IncludePaintedHeight(OfficeRichTextBlockLayout layout,
                                                        const Metrics::PaintFunction& paint,
                                                        const Metrics::SegmentPaintFunction& segmentPaint,
                                                        double maxHeight);
  // (left, right) of the painted lines from the block's left, at least
  // (0, Width).
  static std::pair<double, double> HorizontalPaintEnvelope(
      const OfficeRichTextBlockLayout& layout,
      const Metrics::SegmentHorizontalPaintFunction& segmentHorizontalPaint);
  // An absolute line height as a factor of the largest size, else 1.2.
  static double ResolveLineHeightFactor(double maxFontSize, std::optional<double> lineHeight) noexcept;

  // --- Paragraphs: each with its own settings, label and tab stops,
  // stacked with their paddings as gap lines.

  struct NaturalHorizontalPaint {
    double NaturalWidth = 0;
    double LeftInset = 0;
    double RightInset = 0;
  };
  // How far the ink of the unwrapped paragraphs reaches beyond their start
  // and end.
  static NaturalHorizontalPaint MeasureNaturalHorizontalPaint(
      const std::vector<OfficeRichTextParagraph>& paragraphs, const Metrics& metrics, double scale,
      const CancellationToken& cancellation);

  // A placed list label: its left edge in the content box, its line and
  // that line's height; a gap filler segment stands between label and text.
  struct ParagraphLabelLayout {
    double X = 0;
    double LineHeight = 0;
    OfficeRichTextLine Line;
    bool HasGapFiller = false;
  };
  // One paragraph's lines with its scaled padding and indent, both moved
  // by its label.
  struct MeasuredParagraph {
    OfficeRichTextBlockLayout Layout;
    std::optional<ParagraphLabelLayout> LabelLayout;
    OfficeTextPadding Padding;
    OfficeTextParagraphIndent Indent;

    // At least one line with a label.
    std::size_t LineCount() const noexcept;
    // Past the last line, an empty line at the first-line offset.
    OfficeRichTextLine Line(std::size_t index) const;
  };
  struct ParagraphSettings {
    double Width = 0;
    double MaxHeight = 0;
    double Scale = 1;
    bool Wrap = false;
    bool ShrinkToFit = false;
    double MinimumFontSize = 1;
    drawing::OfficeTextAreaAlignment AreaAlignment = drawing::OfficeTextAreaAlignment::FullWidth;
    bool OverflowVisible = false;
    bool HorizontalOverflowClips = true;
  };

  // The element's paragraphs with its settings.
  static OfficeRichTextBlockLayout CreateParagraphs(const drawing::OfficeDrawingRichText& element,
                                                    const OfficeRichTextMeasurement& measurement,
                                                    double width, double height, double scale,
                                                    const Metrics::PaintFunction& paint,
                                                    bool horizontalOverflowClips,
                                                    const Metrics::SegmentPaintFunction& segmentPaint,
                                                    const Metrics::PublisherFontFunction& publisherFont);
  // Shrunk to fit when asked. An undefined area alignment raises an
  // ArgumentOutOfRangeError ("areaAlignment").
  static OfficeRichTextBlockLayout CreateParagraphsWithArea(
      const std::vector<OfficeRichTextParagraph>& paragraphs, const OfficeRichTextMeasurement& measurement,
      const ParagraphSettings& settings, const Metrics::PaintFunction& paint,
      const Metrics::SegmentPaintFunction& segmentPaint, const Metrics::PublisherFontFunction& publisherFont,
      const CancellationToken& cancellation);
  // The paragraphs at one font scale, full width or in a text area as wide
  // as their widest line.
  static OfficeRichTextBlockLayout CreateParagraphsCore(
      const std::vector<OfficeRichTextParagraph>& paragraphs, const OfficeRichTextMeasurement& measurement,
      const ParagraphSettings& settings, double fontScale, bool reportsTruncation,
      const Metrics::PaintFunction& paint, const Metrics::PublisherFontFunction& publisherFont,
      const CancellationToken& cancellation);
  // None, with clipped set, when the paragraph has no room.
  static std::optional<MeasuredParagraph> MeasureParagraph(
      const OfficeRichTextParagraph& paragraph, const OfficeRichTextMeasurement& measurement,
      const ParagraphSettings& settings, double fontScale, const Metrics::PaintFunction& paint,
      const CancellationToken& cancellation, OfficeTextTabLeaderBudget& leaderBudget, bool& clipped,
      const Metrics::PublisherFontFunction& publisherFont);
  // None when the paragraph has no label or it does not fit (clipped then).
  static std::optional<ParagraphLabelLayout> ResolveParagraphLabel(
      const OfficeRichTextParagraph& paragraph, const OfficeRichTextMeasurement& measurement, double width,
      double scale, double fontScale, const Metrics::PaintFunction& paint,
      const CancellationToken& cancellation, OfficeTextPadding& padding, OfficeTextParagraphIndent& indent,
      bool& clipped);
  static OfficeRichTextLine PlaceParagraphLine(const OfficeRichTextParagraph& paragraph,
                                               const MeasuredParagraph& measured,
                                               const OfficeRichTextMeasurement& measurement,
                                               OfficeTextAlignment alignment, bool wrap, double width,
                                               double lineHeight, std::size_t index,
                                               const OfficeRichTextLine& line);
  static OfficeRichTextLine AddParagraphLabel(const OfficeRichTextLine& line,
                                              const ParagraphLabelLayout& label, double lineHeight);
  static std::vector<OfficeRichTextSegment> JustifiedSegments(const OfficeRichTextLine& line,
                                                              const OfficeRichTextMeasurement& measurement,
                                                              double availableWidth);
  // Line heights and baselines from the fonts' ascent and descent.
  static OfficeRichTextBlockLayout ApplyPublisherLineGeometry(
      const OfficeRichTextBlockLayout& layout, const std::vector<OfficeRichTextRun>& runs,
      const std::optional<ParagraphLabelLayout>& label, double scale,
      const Metrics::PublisherFontFunction& publisherFont, const OfficeRichTextParagraph& paragraph);
  static OfficeRichTextLine ResolvePublisherLineGeometry(const OfficeRichTextLine& line,
                                                         const std::vector<OfficeRichTextRun>& runs,
                                                         double scale, bool emptyLine,
                                                         const Metrics::PublisherFontFunction& publisherFont,
                                                         const OfficeRichTextParagraph& paragraph);

  // The ink of a text at a size, (top, bottom) around the baseline, y down.
  using PlainPaint = std::function<std::pair<double, double>(std::u16string_view text, double fontSize)>;

  // (top, bottom) of the painted lines from the block's top, y down, the
  // top edge always included. Without paint a glyph box spans 0.84 of the
  // size above the baseline and 0.16 below.
  static std::pair<double, double> PaintedBounds(const OfficeTextBlockLayout& layout,
                                                 const PlainPaint& paint);
  // The frame height the block and all of its ink need.
  static double RequiredFrameHeight(const OfficeTextBlockLayout& layout, const PlainPaint& paint);
  // The block grown by the ink above its top (TopOverhang) and below its
  // bottom; truncated when it then overflows maxHeight.
  static OfficeTextBlockLayout IncludePaintedHeight(OfficeTextBlockLayout layout, const PlainPaint& paint,
                                                    double maxHeight);
};

}  // namespace marlune::core::text
