#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// The text state a content stream has reached, kept while a text object is
// open. It stands outside the builder so that std::optional can see it is
// default-constructible inside the builder's own definition.
struct ContentStreamTextState {
  double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;
  double LineStartX = 0, LineStartY = 0;
  double HorizontalScale = 1;
  double Leading = 0;
  double WordSpacing = 0;
  double CharacterSpacing = 0;
  double FontSize = 0;
  double ShowFontSize = 0;
  double LastNumberValue = 0;
  std::optional<std::string> FontResourceName;
  std::int64_t SyncPosition = -1;
  std::int64_t ShowStart = -1;
  std::int64_t ShowEnd = -1;
  std::int32_t ShowElementCount = 0;
  std::int64_t LastNumberStart = 0;
  std::int64_t TextObjectStart = 0;
  bool SyntheticOblique = false;
  bool MatrixTracked = false;
  bool LineStartFolded = false;
  bool InTextObject = false;
  bool PositionKnown = false;
  bool WordSpacingKnown = false;
  bool CharacterSpacingKnown = false;
  bool FontSizePrecise = false;
  bool ShowIsArray = false;
  bool LastElementIsNumber = false;
  bool LastNumberPrecise = false;
  bool SyntheticBold = false;
  bool SyntheticBoldGroupOpen = false;
  std::optional<core::OfficeColor> KnownFillColor;
  core::OfficeColor FillColorAtTextStart{0, 0, 0, 255};
};

// Writes the operators of one content stream into its creator's byte
// buffer, which callers may also append to directly: the builder notices
// such writes instead of forbidding them. It tracks the fill colour and the
// text state so that operators already in force can be skipped and saved
// state restored. Numbers go through F ("0.###", halves away from zero, a
// per-thread cache); a non-finite number is refused ("PDF numbers must be
// finite.") because a reader cannot parse the words for NaN or infinity.
class ContentStreamBuilder {
 public:
  using TextState = ContentStreamTextState;

  // What one open "q" restores: the text state's scale, leading, spacings
  // and synthetic styles, and the tracked fill colour. Equal by value (NaN
  // equals NaN, +0 equals -0), with a hash of the same members and a text
  // form naming them in this order.
  struct SavedGraphicsState {
    double HorizontalScale = 1;
    double Leading = 0;
    double WordSpacing = 0;
    double CharacterSpacing = 0;
    bool SyntheticOblique = false;
    bool SyntheticBold = false;
    core::OfficeColor FillColor{0, 0, 0, 255};

    friend bool operator==(const SavedGraphicsState& a, const SavedGraphicsState& b) noexcept;
    std::size_t Hash() const noexcept;
    std::string ToString() const;
  };

  explicit ContentStreamBuilder(std::string& buffer) : buffer_(buffer) {}

  std::string& Buffer() noexcept { return buffer_; }
  std::int32_t Depth() const noexcept { return depth_; }
  const core::OfficeColor& TrackedFillColor() const noexcept { return trackedFillColor_; }
  bool HasTextState() const noexcept { return text_.has_value(); }
  // Created on first access.
  TextState& T() {
    if (!text_) text_.emplace();
    return *text_;
  }

  // Graphics state, colour, lines, paths, painting, transforms.
  ContentStreamBuilder& SaveState();
  ContentStreamBuilder& RestoreState();
  ContentStreamBuilder& GraphicsState(std::string_view resourceName);
  ContentStreamBuilder& FillColor(const core::OfficeColor& color);
  ContentStreamBuilder& FillGray(double gray);
  ContentStreamBuilder& StrokeColor(const core::OfficeColor& color);
  ContentStreamBuilder& LineWidth(double width, bool precise = false);
  ContentStreamBuilder& LineCap(int cap);
  ContentStreamBuilder& LineJoin(int join);
  ContentStreamBuilder& MiterLimit(double limit);
  ContentStreamBuilder& StrokeDash(std::span<const double> pattern, double phase);
  ContentStreamBuilder& MoveTo(double x, double y, bool precise = false);
  ContentStreamBuilder& LineTo(double x, double y, bool precise = false);
  ContentStreamBuilder& CubicTo(double x1, double y1, double x2, double y2, double x3, double y3);
  ContentStreamBuilder& Rectangle(double x, double y, double width, double height, bool precise = false);
  ContentStreamBuilder& StrokePath();
  ContentStreamBuilder& FillPath(bool nonZero = true);
  ContentStreamBuilder& FillStrokePath(bool nonZero = true);
  ContentStreamBuilder& ClipPath(bool nonZero = true);
  ContentStreamBuilder& TransformMatrix(double a, double b, double c, double d, double e, double f);
  ContentStreamBuilder& XObject(std::string_view resourceName);
  ContentStreamBuilder& Shading(std::string_view resourceName);

  // Text objects and the text state.
  ContentStreamBuilder& BeginText();
  ContentStreamBuilder& EndText();
  ContentStreamBuilder& Font(std::string_view resourceName, double fontSize, bool syntheticOblique = false,
                             bool precise = false, bool syntheticBold = false);
  ContentStreamBuilder& TextLeading(double leading);
  ContentStreamBuilder& TextMatrixApplied(double a, double b, double c, double d, double e, double f,
                                          bool precise = false);
  // TextMatrixApplied(1, 0, k, 1, e, f), k slanting the text while the
  // state has synthetic oblique on (1/3, else 0): where a painter moves its
  // pen, the common call, with the upright entries known.
  ContentStreamBuilder& TextMatrixAt(double e, double f);
  ContentStreamBuilder& MoveText(double tx, double ty);
  ContentStreamBuilder& NextTextLine();
  ContentStreamBuilder& WordSpacing(double spacing);
  ContentStreamBuilder& CharacterSpacing(double spacing);
  ContentStreamBuilder& HorizontalTextScaling(double percentage);
  ContentStreamBuilder& TextRise(double rise);
  ContentStreamBuilder& TextRenderingMode(int mode);

  // Text shows. Consecutive shows at one size merge into one TJ array,
  // adjacent strings into one string and adjacent numbers into one number.
  // A command with ActualText gets its own /Span unless the caller wrapped
  // it already. Glyphs shaped cluster by cluster are written in logical
  // order, each cluster whose codes do not carry its text inside its own
  // ActualText span.
  ContentStreamBuilder& ShowText(const core::fonts::PdfTextShowCommand& command, double fontSize,
                                 double rise = 0, bool callerHasActualText = false);
  ContentStreamBuilder& ShowHexText(std::string_view hexText);

  // Number text.
  static void AppendF(std::string& out, double value);
  static std::string F(double value);
  static void AppendMatrixNumber(std::string& out, double value);
  static std::string MatrixNumber(double value);
  static void AppendTransformMatrix(std::string& out, double a, double b, double c, double d, double e,
                                    double f, bool precise = false);

  // The value a reader sees for F's text of `value`. Whole numbers, the
  // usual matrix entries and baselines, read back as themselves and zero as
  // 0; only the others go through their text.
  static double Serialized(double value) {
    if (value > -2147483647.0 && value < 2147483647.0) {
      const auto whole = static_cast<std::int32_t>(value);
      if (whole != 0 && static_cast<double>(whole) == value) return value;
      if (value == 0) return 0;
    }
    return SerializedThroughText(value);
  }

 private:
  static double SerializedThroughText(double value);

  std::int64_t Length() const noexcept { return static_cast<std::int64_t>(buffer_.size()); }
  // The buffer's end is where the tracked state was written.
  void OwnWrite() {
    if (text_ && text_->InTextObject) text_->SyncPosition = Length();
  }
  // True when the tracked text state still describes the buffer: nothing
  // was written since the builder's own last write, or only marked content.
  bool SyncTextState() {
    if (text_ && text_->InTextObject && text_->SyncPosition == Length()) return true;
    return ResyncTextState();
  }
  bool ResyncTextState();
  bool IsMarkedContentOnly(std::int64_t start) const;
  void InvalidateTextStateCache();
  void ApplySyntheticWeight(bool bold, double size);
  void AppendResourceOperator(std::string_view resourceName, std::string_view op);

  // Show machinery.
  bool CanExtendShow(double size) const;
  void OpenShow(double size);
  void ShowHexElement(std::string_view hex);
  void ShowGlyphElement(std::int32_t code);
  // Where a run of positioned glyphs stands: whether a show is open, the
  // vertical offset (1/1000 em) last set as rise, and the command's tracking
  // after a boundary glyph (1/1000 em).
  struct GlyphRunState {
    bool Open = false;
    std::int32_t PreviousY = 0;
    double Tracking1000 = 0;
  };
  static GlyphRunState StartGlyphRun(const core::fonts::PdfTextShowCommand& command, double fontSize);
  // The command's glyph i, written as code: a new vertical offset closes
  // the open show and sets the rise; returns what the glyph adds to its
  // advance, justification and tracking, in 1/1000 em.
  double ShowPositionedGlyph(const core::fonts::PdfTextShowCommand& command,
                             const core::fonts::PdfGlyphInfo& glyph, std::size_t i, std::int32_t code,
                             double rise, double fontSize, GlyphRunState& state);
  // Closes the show and puts the rise back after a run that moved it.
  void EndPositionedGlyphs(const GlyphRunState& state, double rise);
  void AppendPositionedGlyphs(const core::fonts::PdfTextShowCommand& command, double rise, double fontSize);
  void WriteLogicalGlyphs(const core::fonts::PdfTextShowCommand& command, double rise, double fontSize);
  // WriteLogicalGlyphs over the cluster glyphs [first, last), clusters cut
  // at last.
  void WriteLogicalGlyphRange(const core::fonts::PdfTextShowCommand& command, double rise, double fontSize,
                              std::size_t first, std::size_t last);
  // A mixed-direction run the scalar shaper put into visual order, written
  // as one show per run of equal embedding level, so that text extraction
  // reads each direction on its own. Only for glyphs of one scalar each,
  // text of strong letters only (bidi classes L, R and AL) and levels 0 and
  // 1; false, with nothing written, otherwise.
  bool TryWriteScalarBidiGlyphs(const core::fonts::PdfTextShowCommand& command, double rise, double fontSize);
  // WriteLogicalGlyphs for the common run, written at once: no glyph is
  // offset, adjusted or justified and each is pinned to its own text. False
  // (nothing written) for any other run.
  bool TryWritePlainLogicalGlyphs(const core::fonts::PdfTextShowCommand& command, double fontSize);
  void ShowNumberElement(bool precise, double value);
  void CloseShow();
  // OpenShow and CloseShow around a show with no element: the bytes stay as
  // they are, and only the state the pair would leave is set.
  void ShowNothing(double size);
  // OpenShow, ShowHexElement and CloseShow for one non-empty string, the
  // common show, written straight into its final form.
  void ShowOneString(double size, std::string_view hex);
  bool TryFoldTextMatrix(double a, double b, double c, double d, double e, double f);
  // Whether a move can fold at all: a show ends the buffer and the position
  // is known.
  bool CanFoldMove() const;
  // The fold of a move to (e, f) under a matrix equal to the tracked one,
  // whose first entry is `a` and second 0: along the baseline, as a number
  // in the show.
  bool TryFoldAlongBaseline(double a, double e, double f);
  // Writes the Tm operator and tracks its matrix.
  void WriteTextMatrix(double a, double b, double c, double d, double e, double f, bool precise);
  void AdvanceTrackedText(double advance);

  std::string& buffer_;
  std::int32_t depth_ = 0;
  SavedGraphicsState firstSaved_;
  std::vector<SavedGraphicsState> savedStack_;
  core::OfficeColor trackedFillColor_{0, 0, 0, 255};
  std::optional<TextState> text_;
  // The last baseline a fold read back, and what it read: a line's moves
  // share their baseline, and Serialized is a pure function of it.
  double foldBaseline_ = 0;
  double foldBaselineRead_ = 0;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::ContentStreamBuilder::SavedGraphicsState> {
  std::size_t operator()(const marlune::pdf::ContentStreamBuilder::SavedGraphicsState& state) const noexcept {
    return state.Hash();
  }
};
