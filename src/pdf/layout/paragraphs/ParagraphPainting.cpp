/*
 * Turns one laid-out rich paragraph into PDF content-stream operators. WriteRichParagraph checks
 * the request and runs a single-use painter, which picks the rows, plans a geometry for each, and
 * then writes backgrounds, the text object, decorations and bar-tab rules in that order. Painting
 * the text also gathers the underlines and strikes drawn afterwards, so the steps share state and
 * can't be swapped. Rows come from ExpandRichPaintRows when a line is split into fragments,
 * otherwise straight from the request. An optional ink sink is told about lines, boxes, text,
 * elements and decorations along the way.
 */
#include "pdf/layout/paragraphs/ParagraphPainting.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/forms/InlineFormCapture.h"
#include "pdf/layout/glyphs/MarkedTextContent.h"
#include "pdf/layout/glyphs/PreparedSegmentGlyphs.h"
#include "pdf/layout/glyphs/RichBarTabDecorations.h"
#include "pdf/layout/glyphs/TextBackgrounds.h"
#include "pdf/layout/glyphs/TextDecorations.h"
#include "pdf/layout/glyphs/TextLinks.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/images/ImportedPictures.h"
#include "pdf/layout/lines/BidiLineLayout.h"
#include "pdf/layout/lines/Justification.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/RichLineResolution.h"
#include "pdf/layout/lines/TabStops.h"
#include "pdf/layout/logicaltext/OptionalBreakText.h"
#include "pdf/layout/paragraphs/InlineElementPainting.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/layout/text/ShapingLanguage.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/fonts/PdfFontResourceName.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Smallest difference in points that counts as a change of text rise, word spacing or space width;
// anything smaller writes no operator.
constexpr double kStateTolerance = 0.0001;
// One fixed thickness for underlines and strikes, whatever the font size.
constexpr double kDecorationThickness = 0.5;
// Underline drop and strike lift are shares of the effective font size: at 10 points the underline
// lies 1.5 below the raised baseline and the strike 3.2 above it.
constexpr double kUnderlineDrop = 0.15;
constexpr double kStrikeLift = 0.32;
const core::OfficeColor kBlack{0, 0, 0, 255};

// One line as the painter places it.
struct LineGeometry {
  // Already adjusted for the line's content, so it can differ from the nominal baseline that Top
  // is measured from.
  double Baseline = 0;
  // The top of the line's box: where its nominal baseline and the base
  // face's ascender put it.
  double Top = 0;
  // X is the line's origin on the page. Pens run relative to it and start at Shift, so every page
  // position is pen + X.
  double X = 0;
  double Shift = 0;
  RichLineJustificationPlan Plan;
  // Where a line with right-to-left text places its segments; none for
  // logical order.
  std::optional<BidiLineLayout> Bidi;

  // What the line paints: the plan's segments, or their pieces where a
  // segment changes level.
  const std::vector<RichSeg>& Segments() const noexcept {
    // Callers index SpaceOffsets and TextOffsets with positions in this list, so backgrounds and
    // text must both walk this one and not Plan.Segments().
    return Bidi && !Bidi->Pieces.empty() ? Bidi->Pieces : Plan.Segments();
  }
};

// The values of one segment that every paint step needs.
struct SegmentPaint {
  // Leading is the advance of the space or tab before the text and Width that of the text alone; a
  // pen adds Leading first, then Width.
  double Leading = 0;
  double Width = 0;
  double EffectiveSize = 0;
  double Rise = 0;
};

// Both the background pass and the text pass take their advances from here, with the plan's word
// spacing, which keeps a background under its text.
SegmentPaint DescribeSegment(const RichSeg& segment, double wordSpacing) {
  const RichSegFields& f = segment.Fields();
  SegmentPaint paint;
  if (f.LeadingSpace) {
    // Justification widens the gap once per space: an advance of 5 holding 2 spaces with word
    // spacing 1.5 gives 8. Gaps that are not justifiable, such as those that must keep their
    // width, stay at 5.
    paint.Leading = f.LeadingAdvance + (f.LeadingSpaceJustifiable ? f.LeadingSpaceCount * wordSpacing : 0);
  }
  paint.Width = segment.Advance();
  paint.EffectiveSize = EffectiveRichFontSize(f.Baseline, f.FontSize);
  // Superscript or subscript rise and the rise from aligning the segment within its line add up to
  // one value, so a single text-rise operator covers both.
  paint.Rise = TextRiseForBaseline(f.Baseline, f.FontSize) + segment.LineAlignmentRise;
  return paint;
}

// The line style of a decorated segment: a run marked without a style
// draws a single line.
int UnderlineLineStyle(const RichSegFields& f) {
  return static_cast<int>(f.UnderlineStyle == PdfUnderlineStyle::None ? PdfUnderlineStyle::Single
                                                                      : f.UnderlineStyle);
}

int StrikeLineStyle(const RichSegFields& f) {
  return static_cast<int>(f.StrikeStyle == PdfStrikeStyle::None ? PdfStrikeStyle::Single : f.StrikeStyle);
}

// The answers for one face, kept so that a run of segments in the same face asks the options only
// once.
struct FaceChoice {
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  RichSegFontFace NamedFont;
  std::string Resource;
  bool Oblique = false;
  bool Bold = false;
  // The program the face's text is shown in, looked up when first needed.
  std::optional<PdfCreateOptions::TrueTypeProgramPtr> Program;
};

// Null when the segment uses a standard font. The pointer reaches into the segment and is good
// only while the segment lives.
const core::fonts::PdfNamedFontFace* NamedFaceOf(const RichSeg& segment) {
  return segment.Fields().NamedFont ? &*segment.Fields().NamedFont : nullptr;
}

// Holds references to the request, its options and its content string, so all three must outlive
// it. Paint may run once per painter: the geometry and decoration lists only grow and are not
// cleared.
class ParagraphPainter {
 public:
  explicit ParagraphPainter(const RichParagraphPaintRequest& request)
      : request_(request),
        options_(*request.Options),
        content_(*request.Content),
        language_(ShapingLanguageOf(options_)),
        insideActualText_(request.InsideActualText),
        paragraphColor_(ParagraphTextColor(request, options_)) {}

  // Rows need the frame, and planning needs the rows. Backgrounds go into the content before the
  // text because later operators paint over earlier ones. Decorations and bar tabs come last since
  // WriteText fills the underline and strike lists and sets marksText_.
  void Paint() {
    FindMarkedElement();
    ResolveFrame();
    ResolveRows();
    PlanLines();
    RecordBackgrounds();
    AppendTextBackgrounds(content_, backgrounds_);
    // Taken after the backgrounds, so that DeferText moves only the text and leaves the
    // backgrounds where they are.
    const std::size_t textStart = content_.size();
    WriteText();
    DeferText(textStart);
    WriteDecorations();
    WriteBarTabs();
  }

 private:
  // The page element that owns the text's marked content, looked up once.
  void FindMarkedElement() {
    // Without an id the state keeps its defaults and no element index is looked up, so inline
    // elements get no structure parent.
    if (!request_.MarkedContentId) return;
    marked_.Tag = request_.StructureTag;
    marked_.MarkedContentId = *request_.MarkedContentId;
    marked_.ElementIndex = FindStructElementIndex(request_.Page, marked_.Tag, true, marked_.MarkedContentId);
  }

  void ResolveFrame() {
    frameX_ = request_.X ? *request_.X : options_.MarginLeft().ToPoints();
    // An explicit width wins; otherwise the space between the margins is used: a page 612 wide
    // with margins of 72 on both sides gives 468.
    frameWidth_ = request_.Width ? *request_.Width
                                 : options_.PageWidth().ToPoints() - options_.MarginLeft().ToPoints() -
                                       options_.MarginRight().ToPoints();
    firstLineX_ = request_.FirstLineX;
    firstLineWidth_ = request_.FirstLineWidth;
  }

  // Points the line data at the request first, then at rows_ if any line had to be split. All
  // later steps read these pointers and not the request, so that index i means the same row
  // everywhere.
  void ResolveRows() {
    lines_ = request_.Lines;
    heights_ = request_.Heights;
    xOffsets_ = request_.XOffsets;
    widths_ = request_.Widths;
    gaps_ = request_.RowGaps;
    RichPaintRowsRequest rowsRequest;
    rowsRequest.Lines = request_.Lines;
    rowsRequest.Heights = request_.Heights;
    rowsRequest.RowGaps = request_.RowGaps;
    rowsRequest.Widths = request_.Widths;
    rowsRequest.XOffsets = request_.XOffsets;
    rowsRequest.FirstLineWidth = firstLineWidth_;
    rowsRequest.FirstLineX = firstLineX_;
    rowsRequest.FrameWidth = frameWidth_;
    rowsRequest.FrameX = frameX_;
    rowsRequest.DefaultLineHeight = request_.DefaultLineHeight;
    rows_ = ExpandRichPaintRows(rowsRequest);
    if (!rows_) return;
    // From here the indexes count rows, not source lines. The vectors belong to rows_, which must
    // not be changed or reset while painting.
    lines_ = &rows_->Lines;
    heights_ = &rows_->Heights;
    xOffsets_ = &rows_->Offsets;
    widths_ = &rows_->Widths;
    gaps_ = &rows_->Gaps;
    // The rows' offsets and widths already contain the first line's own values, so these are
    // dropped instead of being applied to the first row a second time.
    firstLineX_.reset();
    firstLineWidth_.reset();
  }

  // The block's own style wins over the document's default. The result can be null, which callers
  // check or pass on.
  const PdfParagraphStyle* JustificationSettings() const {
    if (request_.Block && request_.Block->Style()) return request_.Block->Style().get();
    return options_.DefaultParagraphStyle.get();
  }

  // Fills geometry_ with one entry per row, going down the page. Nothing is written yet, because
  // the backgrounds and the optional-break anchors need the positions before the text exists.
  void PlanLines() {
    const std::vector<RichLine>& lines = *lines_;
    const PdfAlign paragraphAlign = request_.Block ? request_.Block->Align() : PdfAlign::Left;
    PdfStandardFont baseFont = request_.BaseFont ? *request_.BaseFont : PdfStandardFont::Helvetica;
    // Sum of the heights of the rows above. With a first baseline of 700 and heights of 14, the
    // nominal baselines are 700, 686 and 672.
    double accumulated = 0;
    geometry_.reserve(lines.size());
    const PdfParagraphStyle* style = JustificationSettings();
    // One entry per line: empty means the line stays in logical order, an odd level means it reads
    // right to left.
    const std::vector<std::optional<std::uint8_t>> levels =
        ResolveRichParagraphBidiLevels(lines, style != nullptr && style->RightToLeft());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const RichLine& line = lines[i];
      const PdfAlign align =
          NormalizeAlign(ResolveRichLineAlignment(paragraphAlign, request_.LineAlignments, i));
      const double available = ResolveRichLineWidth(widths_, i, firstLineWidth_, frameWidth_);
      RichLineJustificationRequest plan;
      plan.Segments = &line.Segments;
      plan.Alignment = align;
      plan.Style = JustificationSettings();
      plan.TargetWidth = available;
      // The last row here is the paragraph's true end only if nothing continues elsewhere; a
      // paragraph cut by a page keeps its last row here justified like the others.
      plan.IsLastLine = i + 1 == lines.size() && !request_.Continues;
      plan.Options = &options_;
      LineGeometry g;
      g.Plan = PlanRichLineJustification(plan);
      // A gap lowers only its own row. It is not added to the accumulated height, so the rows
      // below do not inherit it.
      const double gap = gaps_ && i < gaps_->size() ? (*gaps_)[i] : 0;
      const double nominal = request_.FirstBaseline - accumulated - gap;
      g.Baseline = AdjustRichLineBaseline(line, options_, nominal, request_.FontSize,
                                          request_.BaseFont ? &baseFont : nullptr);
      // Measured from the nominal baseline, not the adjusted one, so the top of the box does not
      // move when the line's content shifts the baseline.
      g.Top = nominal + GetAscenderForOptions(
                            request_.BaseFont ? baseFont : PdfWriter::ChooseNormal(options_.DefaultFont()),
                            &options_, request_.FontSize, nullptr);
      g.X = ResolveRichLineXOrigin(xOffsets_, i, firstLineX_, frameX_);
      // Negative when the line is wider than its space. The clamps below then start it at its
      // origin instead of pushing it out to the left: 200 available and 150 used gives 25 centred
      // or 50 right-aligned, while 220 used gives 0 for both.
      const double free = available - g.Plan.Width;
      // A right-to-left line that justification leaves short ends at the
      // right, as a right-aligned one.
      const bool rightToLeft = levels[i] && *levels[i] % 2 == 1;
      if (align == PdfAlign::Center) {
        g.Shift = std::max(0.0, free * 0.5);
      } else if (align == PdfAlign::Right || (align == PdfAlign::Justify && rightToLeft)) {
        g.Shift = std::max(0.0, free);
      }
      g.Shift += 0.0;  // a negative zero shift is written as 0
      // Needs the finished plan, because the visual offsets depend on the plan's segments and word
      // spacing. Lines without a level keep Bidi empty and are placed by the running pen.
      if (levels[i])
        g.Bidi = CreateBidiLineLayout(g.Plan.Segments(), *levels[i], g.Plan.WordSpacing, &options_);
      geometry_.push_back(std::move(g));
      // Added after the row is placed, so a row of height 0 leaves the next one on the same
      // nominal baseline. Rows beyond the list of heights use the default.
      accumulated += heights_ && i < heights_->size() ? (*heights_)[i] : request_.DefaultLineHeight;
    }
  }

  // Walks the lines with the same pen arithmetic as WriteText. A change to how the pen advances
  // there has to be made here as well, or the backgrounds drift away from their text.
  void RecordBackgrounds() {
    for (std::size_t i = 0; i < geometry_.size(); ++i) {
      const LineGeometry& g = geometry_[i];
      const std::vector<RichSeg>& segments = g.Segments();
      // Told for every line, so it stands before the test that skips lines without a background.
      if (request_.Ink)
        request_.Ink->Line(g.X, ResolveRichLineWidth(widths_, i, firstLineWidth_, frameWidth_));
      // The pen only places backgrounds: a line without any has nothing to record.
      if (std::none_of(segments.begin(), segments.end(), [](const RichSeg& segment) {
            return segment.Fields().Extras && segment.Fields().Extras->BackgroundColor;
          }))
        continue;
      double pen = g.Shift;
      for (std::size_t k = 0; k < segments.size(); ++k) {
        const RichSeg& segment = segments[k];
        const SegmentPaint paint = DescribeSegment(segment, g.Plan.WordSpacing);
        pen += paint.Leading;
        const auto& color = segment.Fields().ExtrasOrNone().BackgroundColor;
        // Captured form text gets no background here, and a segment that takes up neither space
        // nor text width would only leave a box made of padding.
        if (color && !Captures(segment) && (paint.Width > 0 || paint.Leading > 0)) {
          const double ascender = GetAscenderForOptions(segment.Fields().Font, &options_, paint.EffectiveSize,
                                                        NamedFaceOf(segment));
          const double descender = GetDescenderForOptions(segment.Fields().Font, &options_,
                                                          paint.EffectiveSize, NamedFaceOf(segment));
          const RichTextBackgroundPadding pad = GetRichTextBackgroundPadding(paint.EffectiveSize);
          // x is where the padded background starts.
          const auto add = [&](double x, double width) {
            TextBackground background;
            background.X = x;
            // The lower edge of the box. The descender counts as a positive depth below the
            // baseline, hence the subtraction here and the sum in the height.
            background.Y = g.Baseline + paint.Rise - descender - pad.Vertical;
            background.Width = width + 2 * pad.Horizontal;
            background.Height = ascender + descender + 2 * pad.Vertical;
            background.Color = *color;
            if (request_.Ink)
              request_.Ink->Box(background.X, background.Y, background.Width, background.Height,
                                pad.Horizontal, pad.Vertical);
            AddTextBackground(backgrounds_, background);
          };
          if (!g.Bidi) {
            // The pen is already past the leading space, so Leading is taken off again: space and
            // text share one rectangle with no seam between them.
            add(pen + g.X - paint.Leading - pad.Horizontal, paint.Leading + paint.Width);
          } else {
            // In visual order the leading space need not stand beside the text.
            if (paint.Leading > 0)
              add(g.Shift + g.Bidi->SpaceOffsets[k] + g.X - pad.Horizontal, paint.Leading);
            if (paint.Width > 0) add(g.Shift + g.Bidi->TextOffsets[k] + g.X - pad.Horizontal, paint.Width);
          }
        }
        pen += paint.Width;
      }
    }
  }

  // The segment's text is a form field's, which its widget draws.
  bool Captures(const RichSeg& segment) const {
    // Needs both the request's wish to capture and a field on the segment; a field without capture
    // is painted as ordinary text.
    return request_.CaptureFormFields && segment.Fields().ExtrasOrNone().FormField != nullptr;
  }

  // The widget records the text instead; the pen moves past it.
  void CaptureFormText(ContentStreamBuilder& builder, const RichSeg& segment, const SegmentPaint& paint,
                       double lineX, double baseline, double pen) {
    // The recorded text has to belong to a page, so capturing without one is an error of the
    // caller and stops the painting.
    if (request_.Page == nullptr)
      throw core::InvalidOperationError("Inline form text requires an active output page.");
    PdfWriter::CaptureInlineFormText(*request_.Page, segment, paint.Leading, marked_.ElementIndex, options_,
                                     paragraphColor_, baseline, pen + lineX, formFonts_);
    // The text position moves on by the width although nothing was shown, leaving room for the
    // widget.
    MoveTo(builder, pen + paint.Width + lineX, baseline);
  }

  // The colour of text without its own: the paragraph's, else the
  // document's default, else black. It holds for the whole paragraph.
  static core::OfficeColor ParagraphTextColor(const RichParagraphPaintRequest& request,
                                              const PdfCreateOptions& options) {
    if (request.Block && request.Block->Color()) return *request.Block->Color();
    if (const auto fallback = options.DefaultTextColor()) return *fallback;
    return kBlack;
  }

  // Returns a reference either into the argument or to the painter's own colour, so the optional
  // passed in must stay alive while the result is used.
  const core::OfficeColor& TextColor(const std::optional<core::OfficeColor>& own) const {
    return own ? *own : paragraphColor_;
  }

  // Tm [1 0 k 1 x y], slanted while the text state has synthetic oblique on.
  void MoveTo(ContentStreamBuilder& builder, double x, double y) { builder.TextMatrixAt(x, y); }

  // The resource and synthetic styles of a segment's face, asked again
  // only when the face differs from the previous segment's.
  FaceChoice& ChooseFace(const RichSegFields& f) {
    // Compares with the last face only. Segments that alternate between two faces look up their
    // resource each time.
    if (face_ && face_->Font == f.Font && face_->NamedFont == f.NamedFont) return *face_;
    return ChooseNewFace(f);
  }

  // A face other than the previous segment's: its resource and synthetic
  // styles.
  FaceChoice& ChooseNewFace(const RichSegFields& f) {
    // Replaces the previous choice together with its looked-up program. A reference from an
    // earlier SelectFont must not be used once another face has been chosen.
    FaceChoice& choice = face_.emplace();
    choice.Font = f.Font;
    choice.NamedFont = f.NamedFont;
    const PdfStandardFont defaultFace = PdfWriter::ChooseNormal(options_.DefaultFont());
    choice.Resource =
        PdfWriter::GetFontResourceName(f.Font, defaultFace, f.NamedFont ? &*f.NamedFont : nullptr);
    choice.Oblique =
        f.NamedFont ? options_.NeedsSyntheticOblique(*f.NamedFont) : options_.NeedsSyntheticOblique(f.Font);
    choice.Bold =
        f.NamedFont ? options_.NeedsSyntheticBold(*f.NamedFont) : options_.NeedsSyntheticBold(f.Font);
    return choice;
  }

  // The face chosen stays the painter's until a segment of another face is
  // selected.
  FaceChoice& SelectFont(ContentStreamBuilder& builder, const RichSeg& segment, const SegmentPaint& paint) {
    FaceChoice& face = ChooseFace(segment.Fields());
    builder.Font(face.Resource, paint.EffectiveSize, face.Oblique, false, face.Bold);
    // rise_ mirrors the rise last written to the stream. Whoever writes a rise must update it too,
    // or a later segment would skip an operator it needs.
    if (std::abs(paint.Rise - rise_) > kStateTolerance) {
      builder.TextRise(paint.Rise);
      rise_ = paint.Rise;
    }
    return face;
  }

  // With plain set, for spaces and tab leaders, the segment's painted-glyph and direction settings
  // are ignored, so every segment of a face shows them alike. ShowStyleOf has to list each segment
  // field read here.
  std::shared_ptr<const core::fonts::PdfTextShowCommand> Encode(const RichSeg& segment,
                                                                std::u16string_view text, bool plain) {
    const RichSegFields& f = segment.Fields();
    TextShowRequest show;
    show.Text = text;
    show.Font = f.Font;
    show.PreservePaintedGlyphs = plain ? false : f.PreservesPaintedGlyphs;
    show.FontMetricScale = f.FontSizeScale;
    show.Direction = plain ? core::text::OfficeTextDirection::Auto : f.TextDirection;
    show.Features = f.FeatureSettings;
    show.Options = &options_;
    show.Language = &language_;
    show.NamedFace = NamedFaceOf(segment);
    return EncodeSharedTextShowCommand(show);
  }

  // The glyphs the line breaker prepared where they serve, else the text
  // encoded; the empty text between words is encoded once per style. The
  // face is the segment's, as selected.
  std::shared_ptr<const core::fonts::PdfTextShowCommand> ShownGlyphs(const RichSeg& segment,
                                                                     FaceChoice& face) {
    // Glyphs that carry a PreparedShow are checked against the program of the selected face first;
    // if they do not serve, control drops through to encoding the text. Prepared glyphs without
    // one are returned as they are.
    if (segment.PreparedGlyphs && segment.PreparedShow) {
      if (!face.Program) face.Program = SegmentPaintingProgram(segment, options_);
      if (auto prepared = ShowablePreparedGlyphs(segment, face.Program->get())) return prepared;
    } else if (segment.PreparedGlyphs) {
      return segment.PreparedGlyphs;
    }
    if (!segment.Text().empty()) return Encode(segment, segment.Text(), false);
    // Keyed without the size, because Encode does not read it: empty text at 10 and at 12 points
    // shares one entry.
    return Cached(encodedEmptyTexts_, segment, ShowStyleOf(segment, false, false),
                  [&] { return Encode(segment, std::u16string_view(), false); });
  }

  // True when the segment departs from the normal state of 100 percent scaling and no extra
  // character spacing; only then are the extra operators written.
  bool ScalesOrSpaces(const RichSeg& segment) const {
    return segment.Fields().HorizontalTextScaling != 100 || segment.Fields().CharacterSpacing != 0;
  }

  // PDF's horizontal scaling also stretches character and word spacing, so both are divided by the
  // scale first. At 50 percent a spacing of 1 is written as 2 and comes out as 1 on the page.
  void BeginScaled(ContentStreamBuilder& builder, const RichSeg& segment, double wordSpacing) {
    const double scale = segment.Fields().HorizontalTextScaling / 100;
    builder.HorizontalTextScaling(segment.Fields().HorizontalTextScaling);
    builder.CharacterSpacing(segment.Fields().CharacterSpacing / scale);
    builder.WordSpacing(wordSpacing / scale);
  }

  // Must follow each BeginScaled with the same word spacing. It puts back the unscaled value the
  // line was started with, which the segments after it rely on.
  void EndScaled(ContentStreamBuilder& builder, double wordSpacing) {
    builder.HorizontalTextScaling(100);
    builder.CharacterSpacing(0);
    builder.WordSpacing(wordSpacing);
  }

  // An explicit decoration colour wins, then the segment's text colour, then the paragraph's.
  core::OfficeColor DecorationColor(const RichSeg& segment) const {
    if (segment.Fields().DecorationColor) return *segment.Fields().DecorationColor;
    return TextColor(segment.Fields().Color);
  }

  // A space piece of its own (kept text spacing) carries its run's
  // decorations: with text after it on the line they run on under or
  // through the space, as one stretch with the words around it. Spaces at a
  // line's end stay bare, and so do those of a words-only underline.
  void DecorateSpacePiece(const RichSeg& segment, const SegmentPaint& paint, double x, double baseline) {
    const RichSegFields& f = segment.Fields();
    // Only a piece that is nothing but a space qualifies. A segment with text draws its lines in
    // PaintText, over the text's width alone.
    if (!f.LeadingIsSpace || f.LeadingIsTab || !segment.Text().empty() || f.InlineElement) return;
    TextDecoration line;
    line.X1 = x;
    line.X2 = x + paint.Leading;
    line.Color = DecorationColor(segment);
    // The same record serves both lines: Y and Style are set anew for the strike, while the ends
    // and the colour are shared.
    if (f.Underline && f.UnderlineStyle != PdfUnderlineStyle::Words) {
      line.Y = baseline + paint.Rise - kUnderlineDrop * paint.EffectiveSize;
      line.Style = UnderlineLineStyle(f);
      underlines_.push_back(line);
    }
    if (f.Strike) {
      line.Y = baseline + paint.Rise + kStrikeLift * paint.EffectiveSize;
      line.Style = StrikeLineStyle(f);
      strikes_.push_back(line);
    }
  }

  // Paints what stands before the text and moves the caller's pen past it by Leading in each of
  // four cases: a tab leader, a bare tab, a justifiable space, and any other space. Only the bare
  // tab shows no text.
  void PaintLeadingSpace(ContentStreamBuilder& builder, const RichSeg& segment, const SegmentPaint& paint,
                         double lineX, double baseline, double wordSpacing, double& pen, bool textFollows) {
    const RichSegFields& f = segment.Fields();
    if (textFollows && (f.Underline || f.Strike)) DecorateSpacePiece(segment, paint, pen + lineX, baseline);
    // This underline belongs to the space itself, with the space's own size, rise and colour,
    // which may differ from those of the text after it. A gap with a leader or a fixed width gets
    // none.
    if (f.LeadingSpaceUnderlineStyle != PdfUnderlineStyle::None && f.TabLeader == PdfTabLeaderStyle::None &&
        f.LeadingSpaceJustifiable) {
      TextDecoration line;
      line.X1 = pen + lineX;
      line.X2 = pen + lineX + paint.Leading;
      line.Y = baseline + f.LeadingSpaceRise - kUnderlineDrop * f.LeadingSpaceFontSize;
      line.Style = static_cast<int>(f.LeadingSpaceUnderlineStyle);
      // Falls back to the paragraph's colour, not to the colour of the segment the space is stored
      // with.
      line.Color = f.LeadingSpaceDecorationColor ? *f.LeadingSpaceDecorationColor : paragraphColor_;
      underlines_.push_back(line);
    }
    if (f.TabLeader != PdfTabLeaderStyle::None) {
      // The leader is built to fit the gap and may be empty when the gap is too small. The pen
      // still crosses the whole gap, so the text after it stays on its tab stop.
      const std::u16string leader = BuildTabLeaderText(segment, &options_, paint.Leading);
      if (!leader.empty()) {
        const bool scaled = ScalesOrSpaces(segment);
        if (scaled) BeginScaled(builder, segment, wordSpacing);
        MoveTo(builder, pen + lineX, baseline);
        const auto encoded = Encode(segment, leader, true);
        builder.ShowText(*encoded, paint.EffectiveSize, paint.Rise, insideActualText_);
        if (TellsInk(*encoded))
          request_.Ink->Text(segment, leader, *encoded, pen + lineX, baseline + paint.Rise);
        if (scaled) EndScaled(builder, wordSpacing);
      }
      pen += paint.Leading;
      MoveTo(builder, pen + lineX, baseline);
    } else if (f.LeadingIsTab) {
      pen += paint.Leading;
      MoveTo(builder, pen + lineX, baseline);
    } else if (f.LeadingSpaceJustifiable) {
      // Shown as a real space character, so that extracted text keeps the word boundary.
      builder.ShowText(EncodeSpace(segment), paint.EffectiveSize, paint.Rise, insideActualText_);
      pen += paint.Leading;
      const double natural = NaturalSpaceWidth(segment);
      // Without word spacing and at its natural width, the space just shown has already carried
      // the text position to the pen. A stretched or squeezed gap needs the explicit move.
      if (std::abs(wordSpacing) > kStateTolerance || std::abs(paint.Leading - natural) > kStateTolerance) {
        MoveTo(builder, pen + lineX, baseline);
      }
    } else {
      // A gap of fixed width is placed explicitly on both sides, since the advance of one shown
      // space says nothing about the width reserved for it.
      MoveTo(builder, pen + lineX, baseline);
      builder.ShowText(EncodeSpace(segment), paint.EffectiveSize, paint.Rise, insideActualText_);
      pen += paint.Leading;
      MoveTo(builder, pen + lineX, baseline);
    }
  }

  // Spaces and the empty text between words repeat in a few styles over a
  // paragraph: each style's is encoded and measured once per call. The
  // styles are told apart by what encoding and measuring read of a segment,
  // compared field by field, so a look-up builds nothing. The named face is
  // kept beside the style and compared where it stands, so that a look-up
  // takes no share of it.
  struct ShowStyle {
    PdfStandardFont Font = PdfStandardFont::Helvetica;
    // Compared as an address, not by content: equal settings held in two objects make two entries,
    // which costs one more encoding and nothing else.
    const void* Features = nullptr;
    double FontSizeScale = 1;
    bool PreservesPaintedGlyphs = false;
    core::text::OfficeTextDirection Direction = core::text::OfficeTextDirection::Auto;
    double Size = 0;
    PdfTextBaseline Baseline = PdfTextBaseline::Normal;
    bool operator==(const ShowStyle&) const = default;
  };
  // plain: the settings of a space; sized: with the size and baseline.
  static ShowStyle ShowStyleOf(const RichSeg& segment, bool plain, bool sized) {
    const RichSegFields& f = segment.Fields();
    ShowStyle style;
    style.Font = f.Font;
    style.Features = f.FeatureSettings.get();
    style.FontSizeScale = f.FontSizeScale;
    // Left at the defaults for plain text, just as Encode ignores these two, so segments that
    // differ only in them share one space.
    if (!plain) {
      style.PreservesPaintedGlyphs = f.PreservesPaintedGlyphs;
      style.Direction = f.TextDirection;
    }
    // Widths depend on size and baseline, encodings do not: one face at 10 and 12 points needs one
    // encoded space but two measured widths.
    if (sized) {
      style.Size = f.FontSize;
      style.Baseline = f.Baseline;
    }
    return style;
  }
  template <typename V>
  struct StyleCacheEntry {
    ShowStyle Style;
    RichSegFontFace NamedFont;
    V Result;
  };
  // Searches linearly, as a paragraph has few styles, and calls make only on a miss. The reference
  // returned can dangle after the next miss on the same cache, when the vector grows.
  template <typename Value, typename Make>
  static const Value& Cached(std::vector<StyleCacheEntry<Value>>& cache, const RichSeg& segment,
                             const ShowStyle& style, Make&& make) {
    const RichSegFontFace& face = segment.Fields().NamedFont;
    for (const StyleCacheEntry<Value>& entry : cache)
      if (entry.Style == style && entry.NamedFont == face) return entry.Result;
    cache.push_back({style, face, make()});
    return cache.back().Result;
  }

  // Refers to the command, not to the cache entry. The cached shared pointer keeps the command in
  // place when the vector grows, so the result lasts as long as the painter.
  const core::fonts::PdfTextShowCommand& EncodeSpace(const RichSeg& segment) {
    return *Cached(encodedSpaces_, segment, ShowStyleOf(segment, true, false),
                   [&] { return Encode(segment, u" ", true); });
  }

  // The width of one space without justification or word spacing, against which PaintLeadingSpace
  // compares the gap it painted.
  double NaturalSpaceWidth(const RichSeg& segment) {
    return Cached(spaceWidths_, segment, ShowStyleOf(segment, true, true), [&] {
      const RichSegFields& f = segment.Fields();
      RichTextMeasureRequest measure;
      measure.Text = u" ";
      measure.Font = f.Font;
      measure.NamedFace = NamedFaceOf(segment);
      measure.Size = f.FontSize;
      measure.Baseline = f.Baseline;
      measure.Options = &options_;
      measure.Features = f.FeatureSettings;
      return MeasureRichText(measure);
    });
  }

  // Shows the segment's text at the pen, then records what depends on its place: ink, underline,
  // strike and link. The pen is passed by value; the caller advances it.
  void PaintText(ContentStreamBuilder& builder, const RichSeg& segment, FaceChoice& face,
                 const SegmentPaint& paint, double lineX, double baseline, double wordSpacing, double pen) {
    const RichSegFields& f = segment.Fields();
    // This copy of the shared pointer keeps the glyphs alive to the end of the method, as the word
    // underlines below measure them again.
    std::shared_ptr<const core::fonts::PdfTextShowCommand> encoded = ShownGlyphs(segment, face);
    const core::fonts::PdfTextShowCommand& command = *encoded;
    EnsureTextMarkedContentOpen(content_, marked_);
    MoveTo(builder, pen + lineX, baseline);
    const bool scaled = ScalesOrSpaces(segment);
    if (scaled) BeginScaled(builder, segment, wordSpacing);
    builder.ShowText(command, paint.EffectiveSize, paint.Rise, insideActualText_);
    if (scaled) EndScaled(builder, wordSpacing);

    const double x = pen + lineX;
    if (TellsInk(command)) request_.Ink->Text(segment, segment.Text(), command, x, baseline + paint.Rise);
    if (f.Underline) {
      TextDecoration line;
      line.Y = baseline + paint.Rise - kUnderlineDrop * paint.EffectiveSize;
      line.Color = DecorationColor(segment);
      // A words-only underline becomes one single-style line per word. The visited advances count
      // from the start of the text, so x is added to both ends.
      if (f.UnderlineStyle == PdfUnderlineStyle::Words) {
        line.Style = static_cast<int>(PdfUnderlineStyle::Single);
        VisitRichWordDecorationAdvances(segment, command, &options_, [&](double start, double end) {
          line.X1 = x + start;
          line.X2 = x + end;
          underlines_.push_back(line);
        });
      } else {
        line.X1 = x;
        // Covers the text only, not the space before it, which PaintLeadingSpace decorates by its
        // own rules.
        line.X2 = x + paint.Width;
        line.Style = UnderlineLineStyle(f);
        underlines_.push_back(line);
      }
    }
    if (f.Strike) {
      TextDecoration line;
      line.X1 = x;
      line.X2 = x + paint.Width;
      line.Y = baseline + paint.Rise + kStrikeLift * paint.EffectiveSize;
      line.Style = StrikeLineStyle(f);
      line.Color = DecorationColor(segment);
      strikes_.push_back(line);
    }
    // Most segments carry no extras: their absence answers at once.
    if (!f.Extras) return;
    const RichSegExtras& extras = *f.Extras;
    const bool linked = (extras.LinkUri && !extras.LinkUri->empty()) ||
                        (extras.LinkDestinationName && !extras.LinkDestinationName->empty());
    // An empty address or destination name counts as no link, and without an annotation list there
    // is nowhere to put one.
    if (linked && request_.Annotations) {
      const double ascender =
          GetAscenderForOptions(f.Font, &options_, paint.EffectiveSize, NamedFaceOf(segment));
      const double descender =
          GetDescenderForOptions(f.Font, &options_, paint.EffectiveSize, NamedFaceOf(segment));
      TextLinkRectangle link;
      link.X1 = x;
      link.X2 = x + paint.Width;
      // The clickable area reaches from the descender to the ascender of the raised text, so a
      // superscript link moves up with its glyphs.
      link.Y1 = baseline + paint.Rise - descender;
      link.Y2 = baseline + paint.Rise + ascender;
      link.Uri = &extras.LinkUri;
      link.DestinationName = &extras.LinkDestinationName;
      link.Contents = &extras.LinkContents;
      link.StructElementIndex = marked_.ElementIndex;
      AddRichTextLinkAnnotation(*request_.Annotations, link);
    }
  }

  // An element's leading space shows text (a space or a leader) and needs
  // the font.
  bool ShowsLeadingText(const RichSeg& segment, const SegmentPaint& paint) {
    if (!segment.LeadingSpace()) return false;
    if (segment.Fields().TabLeader == PdfTabLeaderStyle::None) return true;
    return HasTabLeaderText(segment, &options_, paint.Leading);
  }

  // The element is painted outside the text; a new text object continues
  // after it and the next segment selects its font and colour again.
  void PaintInlineElement(ContentStreamBuilder& builder, const RichSeg& segment, const LineGeometry& g,
                          double wordSpacing, double pen) {
    const PdfInlineElement& element = *segment.Fields().InlineElement;
    // PDF does not allow pictures or paths to be painted inside a text object, so the text object
    // ends here and a new one starts below.
    builder.EndText();
    // Boxes and form widgets follow the segment's alignment rise. Other elements stand on the
    // line's baseline.
    const bool raised = dynamic_cast<const PdfInlineBox*>(&element) != nullptr ||
                        dynamic_cast<const PdfInlineFormWidget*>(&element) != nullptr;
    const double x = pen + g.X;
    const PdfParagraphStyle* style = JustificationSettings();
    // Counted before the element is painted, so that the clipping further down touches only the
    // links this element adds and leaves earlier ones alone.
    const std::size_t links = request_.Annotations ? request_.Annotations->size() : 0;
    const PdfLineSpacing* spacing = style ? style->LineSpacing().get() : nullptr;
    const std::optional<RichParagraphClip> clip =
        GetImportedPictureClip(element, spacing, options_.PageWidth().ToPoints(), g.Top, g.Baseline, x);
    // Opens a saved graphics state that the matching RestoreState below must close; both depend on
    // the same clip.
    if (clip)
      BeginImportedPictureClip(builder, element, spacing, options_.PageWidth().ToPoints(), g.Top, g.Baseline,
                               x);
    if (request_.Ink)
      request_.Ink->Element(element, x, g.Baseline + (raised ? segment.LineAlignmentRise : 0), clip);
    // Pictures and boxes of marked text register their figures under it.
    InlineElementTarget target;
    target.Page = request_.Page;
    target.Annotations = request_.Annotations;
    target.Options = &options_;
    target.Fonts = &formFonts_;
    // Page and parent index are set together: without a parent element there is no structure to
    // attach a figure to.
    if (marked_.ElementIndex) {
      target.StructurePage = request_.Page;
      target.StructureParentIndex = marked_.ElementIndex;
    }
    AppendInlineElement(content_, element, x, g.Baseline + (raised ? segment.LineAlignmentRise : 0),
                        request_.InsideMarkedContent, target);
    if (clip) {
      // The picture's link is cut where the picture is.
      if (request_.Annotations) ClipLinkAnnotations(*request_.Annotations, links, *clip);
      builder.RestoreState();
    }
    // The same advance that WriteText adds to its pen afterwards, so the text position and the pen
    // agree again for the next segment.
    const double next = pen + segment.Advance();
    // A new text object starts with a fresh matrix, hence the explicit move. Leading and word
    // spacing are stated again for the text that follows.
    builder.BeginText();
    builder.TextLeading(request_.DefaultLineHeight);
    MoveTo(builder, next + g.X, g.Baseline);
    builder.WordSpacing(wordSpacing);
    rise_ = 0;
  }

  // Where no widgets are made, a check box shows the glyph of its source
  // run as text.
  void PaintWidgetGlyph(ContentStreamBuilder& builder, const RichSeg& segment, const LineGeometry& g,
                        double wordSpacing, double pen) {
    // The cast is unchecked: the caller must have found the element to be a form widget, as
    // WriteText does.
    const auto& widget = static_cast<const PdfInlineFormWidget&>(*segment.Fields().InlineElement);
    for (const RichSeg& piece : CreatePositionedTextSegments(widget.SourceRun(), options_)) {
      // Word spacing of 0 keeps the glyphs at their natural advances. The pen is a local copy, so
      // the caller still moves on by the widget segment's own width.
      const SegmentPaint paint = DescribeSegment(piece, 0);
      pen += paint.Leading;
      FaceChoice& face = SelectFont(builder, piece, paint);
      builder.FillColor(TextColor(piece.Fields().Color));
      PaintText(builder, piece, face, paint, g.X, g.Baseline, wordSpacing, pen);
      pen += paint.Width;
    }
  }

  // PDF word spacing acts only on the single-byte code 32, so it does nothing for composite fonts.
  // One segment without a simple font turns the operator off for the whole line; the stretched
  // gaps then come from the pen alone, which includes the plan's spacing through Leading.
  bool UsesWordSpacing(const std::vector<RichSeg>& segments) {
    for (const RichSeg& segment : segments) {
      if (!UsesSimpleFontText(segment, options_)) return false;
    }
    return true;
  }

  // Shaped offsets may carry glyphs away from where the sink settled them.
  bool TellsInk(const core::fonts::PdfTextShowCommand& command) const {
    // False without a sink, so callers may use request_.Ink without a test of their own once this
    // holds.
    return request_.Ink && (tellsLineInk_ || command.HasPositioning());
  }

  // The line as the ink sink sees it before its segments.
  RichInkLine InkLine(const LineGeometry& g, std::size_t i) const {
    RichInkLine line;
    line.Segments = &g.Segments();
    line.X = g.X;
    line.Width = ResolveRichLineWidth(widths_, i, firstLineWidth_, frameWidth_);
    // The inked part of the line: with X 72, a shift of 25 and a planned width of 150 it runs from
    // 97 to 247.
    line.Start = g.X + g.Shift;
    line.End = line.Start + g.Plan.Width;
    line.Baseline = g.Baseline;
    return line;
  }

  // The text part goes to the content sink, which appends it when it runs.
  void DeferText(std::size_t textStart) {
    // Without a sink, or with nothing written since textStart, the text stays in place.
    if (!request_.ContentSink || content_.size() <= textStart) return;
    std::string text = content_.substr(textStart);
    content_.erase(textStart);
    // The callback keeps a pointer to the content string, which must still exist when it runs. It
    // appends at the end as it is then, so a late call puts the text after the decorations and bar
    // tabs.
    std::string* content = &content_;
    request_.ContentSink([content, text = std::move(text)] { content->append(text); });
  }

  // An inline element that shows its leading text selects the segment's
  // face: the face counts as used on the font-usage page.
  void RecordInlineFontUse(const RichSeg& segment) {
    // A separate font-usage page takes precedence over the page painted on. With neither, nothing
    // is recorded.
    PdfWriter::Page* page = request_.FontUsagePage ? request_.FontUsagePage : request_.Page;
    if (page == nullptr) return;
    if (const core::fonts::PdfNamedFontFace* named = NamedFaceOf(segment)) {
      std::vector<core::fonts::PdfNamedFontFace>& used = page->UsedNamedFonts;
      // Checked first, so that each named face is listed once however many segments use it.
      if (std::find(used.begin(), used.end(), *named) == used.end()) used.push_back(*named);
      return;
    }
    page->UsedFonts.Add(segment.Fields().Font);
    options_.MarkEmbeddedFallbackFontFamilySlotUsed(segment.Fields().Font);
  }

  // Marked text stands in one marked-content sequence around the text
  // object, inside the optional-break span; unmarked text (all of it while
  // output is untagged) has no BDC/EMC pair of its own.
  void WriteText() {
    // Writes to the same string as the marked-content helpers called on content_, so the order of
    // the calls is the order of the operators.
    ContentStreamBuilder builder(content_);
    if (request_.TextGraphicsState) builder.SaveState().GraphicsState(*request_.TextGraphicsState);
    // Has to come before any text is shown, as it can set insideActualText_, which every show
    // passes on.
    const std::optional<std::u16string> optionalBreakText = BeginOptionalBreakText();
    // The sequence opens here, before the first text it marks, so the text
    // shows below find it open.
    marksText_ = IsMarkedText(request_.StructureTag, request_.MarkedContentId);
    AppendMarkedContentBegin(content_, marked_.Tag, marksText_, marked_.MarkedContentId);
    builder.BeginText();
    builder.TextLeading(request_.DefaultLineHeight);
    for (std::size_t i = 0; i < geometry_.size(); ++i) {
      const LineGeometry& g = geometry_[i];
      const std::vector<RichSeg>& segments = g.Segments();
      // The spacing written to the stream, which can be 0 while the plan's is not. Segment
      // advances below always use the plan's value.
      const double w = UsesWordSpacing(segments) ? g.Plan.WordSpacing : 0;
      // The sink answers whether it still wants the text of this line piece by piece; TellsInk
      // reads the answer for each show.
      if (request_.Ink) tellsLineInk_ = request_.Ink->TextLine(InkLine(g, i));
      double pen = g.Shift;
      MoveTo(builder, pen + g.X, g.Baseline);
      builder.WordSpacing(w);
      rise_ = 0;
      bool separator = false;
      // One past the last segment with text or an element. For the pieces word, space, word, space
      // it is 3, so the space at index 3 gets no decoration from its run.
      std::size_t textEnd = segments.size();
      while (textEnd > 0 && segments[textEnd - 1].Text().empty() &&
             !segments[textEnd - 1].Fields().InlineElement)
        --textEnd;
      for (std::size_t k = 0; k < segments.size(); ++k) {
        const RichSeg& segment = segments[k];
        const SegmentPaint paint = DescribeSegment(segment, g.Plan.WordSpacing);
        const bool element = segment.Fields().InlineElement != nullptr;
        // A form widget's leading space is only an advance.
        const bool widget = element && dynamic_cast<const PdfInlineFormWidget*>(
                                           segment.Fields().InlineElement.get()) != nullptr;
        // Stays null only for elements that show no leading text. The two places that use it,
        // leading text and ordinary text, are reached only when it was set or do not need it.
        FaceChoice* face = nullptr;
        if (!element || (!widget && ShowsLeadingText(segment, paint))) {
          if (element) RecordInlineFontUse(segment);
          face = &SelectFont(builder, segment, paint);
        }
        builder.FillColor(TextColor(segment.Fields().Color));
        if (segment.LeadingSpace()) {
          if (g.Bidi) {
            // In visual order the pen is looked up, not accumulated: once for the space and again
            // for the text, since the two may stand apart.
            pen = g.Shift + g.Bidi->SpaceOffsets[k];
            MoveTo(builder, pen + g.X, g.Baseline);
          }
          if (widget) {
            pen += paint.Leading;
            MoveTo(builder, pen + g.X, g.Baseline);
          } else {
            PaintLeadingSpace(builder, segment, paint, g.X, g.Baseline, w, pen, k < textEnd);
          }
        }
        // A line with a visual layout has no inline elements.
        if (g.Bidi) pen = g.Shift + g.Bidi->TextOffsets[k];
        // A widget is an inline element too, so it is tested first; its glyph is painted as text
        // only when fields are not captured.
        if (widget && !request_.CaptureFormFields)
          PaintWidgetGlyph(builder, segment, g, w, pen);
        else if (element)
          PaintInlineElement(builder, segment, g, w, pen);
        else if (Captures(segment))
          CaptureFormText(builder, segment, paint, g.X, g.Baseline, pen);
        else
          PaintText(builder, segment, *face, paint, g.X, g.Baseline, w, pen);
        pen += paint.Width;
        separator = separator || segment.Fields().EndsWithTextSeparator;
      }
      // A separator anywhere on the line leads to one more space after the last segment, shown in
      // that segment's font. The pen is not moved, because the line is finished.
      if (separator && !segments.empty()) {
        // Extracted text keeps a word boundary between the lines.
        const RichSeg& last = segments.back();
        const SegmentPaint paint = DescribeSegment(last, g.Plan.WordSpacing);
        if (last.Fields().InlineElement) RecordInlineFontUse(last);
        SelectFont(builder, last, paint);
        builder.ShowText(EncodeSpace(last), paint.EffectiveSize, paint.Rise, insideActualText_);
      }
      // Each line leaves the rise at 0, which is what the reset of rise_ at the start of the next
      // line takes for granted.
      if (std::abs(rise_) > kStateTolerance) {
        builder.TextRise(0);
        rise_ = 0;
      }
    }
    // Word spacing outlives the end of a text object in PDF, so it is cleared here to keep it out
    // of whatever text follows.
    builder.WordSpacing(0);
    builder.EndText();
    // What was opened is closed in reverse order: text object, marked content, optional-break
    // span, graphics state.
    AppendMarkedContentEnd(content_, marksText_);
    if (optionalBreakText)
      EndOptionalBreakText(content_, *optionalBreakText, options_, OptionalBreakAnchorAt());
    if (request_.TextGraphicsState) builder.RestoreState();
  }

  // The anchors of an optional-break span lie over the first line's text.
  OptionalBreakAnchor OptionalBreakAnchorAt() const {
    OptionalBreakAnchor anchor;
    // Without lines the anchor keeps its default values.
    if (geometry_.empty()) return anchor;
    const LineGeometry& first = geometry_.front();
    anchor.X = first.X + first.Shift;
    anchor.Y = first.Baseline;
    anchor.Width = first.Plan.Width;
    anchor.Size = request_.FontSize;
    return anchor;
  }

  // A paragraph broken only at zero-width spaces is bracketed by a span
  // with its text without the breaks; its own shows open no span inside it.
  std::optional<std::u16string> BeginOptionalBreakText() {
    if (!request_.Block) return std::nullopt;
    const std::optional<bool>& known = request_.BreaksOnlyAtZeroWidthSpaces;
    // An answer already worked out by the caller saves examining the runs. Inside an existing
    // replacement-text span no second one is opened.
    const bool breaks =
        !insideActualText_ && (known ? *known : BreaksOnlyAtZeroWidthSpaces(request_.Block->Runs()));
    std::optional<std::u16string> text = TryBeginOptionalBreakText(
        content_, breaks, *lines_, insideActualText_, options_, OptionalBreakAnchorAt());
    if (!text) return text;
    // Set only after the span has really been opened, since the call above needs the earlier
    // value. From here on the shows add no span of their own.
    insideActualText_ = true;
    // The anchors show the default family's regular face.
    if (request_.Page) request_.Page->UsedFonts.Add(PdfWriter::ChooseNormal(options_.DefaultFont()));
    return text;
  }

  // Runs after the text, so the lines lie over the glyphs, with strikes drawn after underlines.
  void WriteDecorations() {
    if (underlines_.empty() && strikes_.empty()) return;
    const bool wrapped = request_.DecorationGraphicsState.has_value();
    // The saved state is closed by the Q appended at the end. The builder itself is a temporary,
    // and both conditions hang on the same flag.
    if (wrapped) ContentStreamBuilder(content_).SaveState().GraphicsState(*request_.DecorationGraphicsState);
    for (const TextDecoration& line : underlines_)
      AppendPageTextDecorationLine(content_, line, kDecorationThickness);
    for (const TextDecoration& line : strikes_)
      AppendPageTextDecorationLine(content_, line, kDecorationThickness);
    if (request_.Ink) {
      for (const TextDecoration& line : underlines_)
        request_.Ink->Decoration(line.Style, line.X1, line.X2, line.Y);
      for (const TextDecoration& line : strikes_)
        request_.Ink->Decoration(line.Style, line.X1, line.X2, line.Y);
    }
    if (wrapped) content_.append("Q\n");
  }

  void WriteBarTabs() {
    RichBarTabDecorationRequest bars;
    bars.Content = &content_;
    // The rows as painted, not the request's lines. Heights, gaps and offsets passed below are
    // indexed in step with them, so all must come from the same source.
    bars.Lines = lines_;
    bars.Clip = request_.BarTabClip;
    bars.GraphicsState = request_.DecorationGraphicsState;
    // Beside marked text the rules are layout decoration.
    bars.Artifact = marksText_;
    bars.SpacingBefore = request_.SpacingBefore;
    bars.SpacingAfter = request_.SpacingAfter;
    bars.Font = request_.BaseFont;
    bars.Options = &options_;
    bars.FontSize = request_.FontSize;
    bars.FirstBaseline = request_.FirstBaseline;
    bars.Advances = heights_;
    bars.Leading = request_.DefaultLineHeight;
    bars.VerticalOffsets = gaps_;
    bars.XOffsets = xOffsets_;
    bars.FirstLineX = firstLineX_;
    bars.BodyX = frameX_;
    AppendRichBarTabDecorations(bars);
  }

  // Members are initialised in the order of declaration: language_ and paragraphColor_ read
  // options_, so it has to stay ahead of them.
  const RichParagraphPaintRequest& request_;
  PdfCreateOptions& options_;
  std::string& content_;
  // The shaping language, resolved once for all the paragraph's words.
  const std::optional<std::string> language_;
  double frameX_ = 0;
  double frameWidth_ = 0;
  std::optional<double> firstLineX_;
  std::optional<double> firstLineWidth_;
  // Owns the split rows when there are any; the five pointers below then point into it, otherwise
  // at what the request supplied.
  std::optional<RichPaintRows> rows_;
  const std::vector<RichLine>* lines_ = nullptr;
  // This and the three pointers after it may be null or shorter than the lines; a missing entry
  // means the default height, offset, width or gap.
  const std::vector<double>* heights_ = nullptr;
  const std::vector<double>* xOffsets_ = nullptr;
  const std::vector<double>* widths_ = nullptr;
  const std::vector<double>* gaps_ = nullptr;
  // Starts with the request's answer and turns true once this paragraph opens its own
  // optional-break span.
  bool insideActualText_ = false;
  MarkedTextState marked_;
  bool marksText_ = false;
  const core::OfficeColor paragraphColor_;
  std::vector<LineGeometry> geometry_;
  std::vector<TextBackground> backgrounds_;
  std::vector<TextDecoration> underlines_;
  std::vector<TextDecoration> strikes_;
  double rise_ = 0;
  std::optional<FaceChoice> face_;
  using EncodedByStyle = std::vector<StyleCacheEntry<std::shared_ptr<const core::fonts::PdfTextShowCommand>>>;
  EncodedByStyle encodedSpaces_;
  EncodedByStyle encodedEmptyTexts_;
  std::vector<StyleCacheEntry<double>> spaceWidths_;
  // The outline fonts that measured the ink of captured field text.
  GlyphPaintFontCache formFonts_;
  // The ink sink must be told the text of the current line: it did not
  // settle the line whole.
  bool tellsLineInk_ = true;
};

}  // namespace

// Checked before the painter is built, because its constructor already dereferences the options
// and the content. The other pointers may be null.
void WriteRichParagraph(const RichParagraphPaintRequest& request) {
  if (!request.Content) throw core::ArgumentNullError("sb", "Parameter 'sb' cannot be null.");
  if (!request.Options) throw core::ArgumentNullError("options", "Parameter 'options' cannot be null.");
  if (!request.Lines) throw core::ArgumentNullError("lines", "Parameter 'lines' cannot be null.");
  ParagraphPainter(request).Paint();
}

// True when no font program is embedded for the segment's face. A named font without a program
// does not settle it: the standard font behind it is asked as well.
bool UsesSimpleFontText(const RichSeg& segment, PdfCreateOptions& options) {
  if (segment.Fields().InlineElement) return false;
  if (segment.Fields().NamedFont && options.TryGetNamedFontProgram(*segment.Fields().NamedFont)) return false;
  return !options.TryGetEmbeddedStandardFontProgram(segment.Fields().Font);
}

// Splits lines made of fragments into one row per fragment and copies the others unchanged.
// Returns nothing if no line has fragments, which spares the copies and lets the caller go on with
// its own lists. The line list must not be null.
std::optional<RichPaintRows> ExpandRichPaintRows(const RichPaintRowsRequest& request) {
  const std::vector<RichLine>& lines = *request.Lines;
  bool composed = false;
  for (const RichLine& line : lines) composed = composed || line.Fragments;
  if (!composed) return std::nullopt;
  RichPaintRows rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RichLine& line = lines[i];
    const double height =
        request.Heights && i < request.Heights->size() ? (*request.Heights)[i] : request.DefaultLineHeight;
    if (!line.Fragments) {
      rows.Lines.push_back(line);
      rows.Heights.push_back(height);
      // Stored relative to the frame, whose X is applied again when the row is placed: a first
      // line at 90 in a frame at 72 is kept as 18.
      rows.Offsets.push_back(ResolveRichLineXOrigin(request.XOffsets, i, request.FirstLineX, request.FrameX) -
                             request.FrameX);
      rows.Widths.push_back(
          ResolveRichLineWidth(request.Widths, i, request.FirstLineWidth, request.FrameWidth));
      rows.Gaps.push_back(request.RowGaps && i < request.RowGaps->size() ? (*request.RowGaps)[i] : 0);
      continue;
    }
    const std::vector<RichLineFragment>& fragments = *line.Fragments;
    for (std::size_t j = 0; j < fragments.size(); ++j) {
      const RichLineFragment& fragment = fragments[j];
      RichLine row = line.CopyPlacement();
      row.IsComposedRow = true;
      // A fragment never reaches past the line's segments.
      const std::size_t size = line.Segments.size();
      // Negative values become 0 and the count is cut at the end: with 5 segments, a start of 3
      // and a count of 4 give the segments at 3 and 4.
      const std::size_t start =
          std::min<std::size_t>(static_cast<std::size_t>(std::max(0, fragment.Start)), size);
      const std::size_t count =
          std::min<std::size_t>(static_cast<std::size_t>(std::max(0, fragment.Count)), size - start);
      row.Segments.assign(line.Segments.begin() + start, line.Segments.begin() + start + count);
      // Only the first row keeps the line's bar tabs, so that no rule is drawn once per fragment.
      // Its negative offset cancels the fragment's origin: an origin of 20 gives -20.
      if (j == 0) {
        row.BarTabOffset = -fragment.Origin;
      } else {
        row.BarTabs.reset();
      }
      rows.Lines.push_back(std::move(row));
      // Every fragment but the last has no height: all share one baseline.
      rows.Heights.push_back(j + 1 == fragments.size() ? height : 0);
      rows.Offsets.push_back(fragment.Origin);
      rows.Widths.push_back(fragment.Width);
      rows.Gaps.push_back(line.RowGap);
    }
  }
  return rows;
}

}  // namespace marlune::pdf
