// The show half of ContentStreamBuilder: Tj and TJ operators, merging of
// consecutive shows, adjacent strings and adjacent numbers, and the folding
// of a pen move along the baseline into the previous show.
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/fonts/shaping/PdfGlyphClusters.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfGlyphTextPins.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfNumberFormatter.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {
namespace {

// Turns text show commands into Tj and TJ operators at the end of the content buffer, reopening
// the show just closed where it can. ShowText picks a route from the command's data: pieces by
// bidi level, logical glyph clusters, or one show over the whole text. The routes build on
// OpenShow, string and number elements and CloseShow, or on the shortcuts ShowOneString and
// ShowNothing. They share a text state that records where the last show ends and where the pen
// stands; a show can grow only while the buffer still ends at ShowEnd.
bool HoldsSeveralScalars(std::u16string_view text) noexcept {
  if (text.size() != 2) return text.size() > 2;
  return !(text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF);
}

// Text extraction reads a right-to-left run left to right and reverses what
// it finds, the characters of one glyph's text included: a glyph that stands
// for several characters (a lam-alef ligature, a letter with its marks)
// carries them in visual order, so that they read back in logical order.
std::u16string ToVisualOrder(std::u16string_view text) {
  std::u16string reversed;
  reversed.reserve(text.size());
  // Walks back from the end and takes a surrogate pair as one unit, since swapping its halves
  // would break the character: the units A, high, low come out as high, low, A.
  for (std::size_t end = text.size(); end > 0;) {
    std::size_t start = end - 1;
    if (start > 0 && text[start] >= 0xDC00 && text[start] <= 0xDFFF && text[start - 1] >= 0xD800 &&
        text[start - 1] <= 0xDBFF)
      --start;
    reversed.append(text.substr(start, end - start));
    end = start;
  }
  return reversed;
}

// A show begun at `start`: a text array until its close finds one string.
void BeginShow(ContentStreamTextState& t, std::int64_t start, double size) {
  t.ShowStart = start;
  t.ShowIsArray = true;
  t.ShowElementCount = 0;
  t.LastElementIsNumber = false;
  t.ShowFontSize = size;
}

}  // namespace

// ShowEnd equal to the buffer length means nothing was appended since the last show, so no
// operator between the two is passed over; -1 marks a show that must not grow. The size has to
// match because TJ numbers are thousandths of it.
bool ContentStreamBuilder::CanExtendShow(double size) const {
  return text_ && text_->InTextObject && text_->ShowEnd >= 0 && text_->ShowEnd == Length() &&
         text_->ShowFontSize == size;
}

// Leaves the buffer inside an open array, so CloseShow must come before any other operator. An
// extended show keeps its element count and last number, which lets the next element merge with
// them.
void ContentStreamBuilder::OpenShow(double size) {
  TextState& t = T();
  if (CanExtendShow(size)) {
    if (t.ShowIsArray) {
      buffer_.resize(buffer_.size() - 5);  // "] TJ\n"
    } else {
      buffer_.resize(buffer_.size() - 4);  // " Tj\n"
      // A closed Tj has no bracket, so one goes in at its start: "<0012> Tj" becomes "[<0012>" and
      // can take more elements.
      buffer_.insert(static_cast<std::size_t>(t.ShowStart), 1, '[');
      t.ShowIsArray = true;
    }
    return;
  }
  BeginShow(t, Length(), size);
  buffer_.push_back('[');
}

// Adjacent strings become one element: <0012> followed by 0034 gives <00120034>, so that CloseShow
// can still choose the shorter Tj. Empty input changes nothing.
void ContentStreamBuilder::ShowHexElement(std::string_view hex) {
  if (hex.empty()) return;
  TextState& t = T();
  if (t.ShowElementCount == 0 || t.LastElementIsNumber) {
    buffer_.push_back('<');
    ++t.ShowElementCount;
  } else {
    buffer_.pop_back();  // the previous string's ">": the two strings merge
  }
  buffer_.append(hex);
  buffer_.push_back('>');
  t.LastElementIsNumber = false;
}

// Adjacent numbers become one: the earlier is cut from the buffer and its unrounded value added,
// so -20 and then 20 leave nothing. The sum is precise if either part was.
void ContentStreamBuilder::ShowNumberElement(bool precise, double value) {
  TextState& t = T();
  if (t.LastElementIsNumber) {
    // LastNumberStart lies before the separating space, so the cut removes the space along with
    // the digits.
    buffer_.resize(static_cast<std::size_t>(t.LastNumberStart));
    value += t.LastNumberValue;
    precise = precise || t.LastNumberPrecise;
    --t.ShowElementCount;
    // The array now is empty or ends in a string. If the sum is dropped below, the next string
    // merges with that one.
    t.LastElementIsNumber = false;
  }
  if (std::fabs(value) < (precise ? 0.000005 : 0.0005)) return;
  t.LastNumberStart = Length();
  if (t.ShowElementCount > 0) buffer_.push_back(' ');
  if (precise) {
    PdfNumberFormatter::AppendFixedDecimals(buffer_, 5, value);
  } else {
    AppendF(buffer_, value);
  }
  t.LastNumberValue = value;
  t.LastNumberPrecise = precise;
  t.LastElementIsNumber = true;
  ++t.ShowElementCount;
}

// Without elements the opening bracket is taken back, a lone string becomes a Tj, and the rest, a
// lone number included, stays an array.
void ContentStreamBuilder::CloseShow() {
  TextState& t = T();
  if (t.ShowElementCount == 0) {
    buffer_.resize(static_cast<std::size_t>(t.ShowStart));
    // A reopened show whose single number cancelled out also ends here, so its old end must not be
    // kept.
    t.ShowEnd = -1;
    return;
  }
  if (t.ShowElementCount == 1 && !t.LastElementIsNumber) {
    buffer_.erase(static_cast<std::size_t>(t.ShowStart), 1);
    t.ShowIsArray = false;
    buffer_.append(" Tj\n");
  } else {
    buffer_.append("] TJ\n");
  }
  t.ShowEnd = Length();
  OwnWrite();
}

// Has the effect of OpenShow followed at once by CloseShow without touching the buffer: a show
// that could be extended still can be, otherwise the state describes an empty one.
void ContentStreamBuilder::ShowNothing(double size) {
  TextState& t = T();
  if (CanExtendShow(size)) {
    OwnWrite();
    return;
  }
  BeginShow(t, Length(), size);
  t.ShowEnd = -1;
}

// Writes in one step what OpenShow, ShowHexElement and CloseShow would give. The hex must not be
// empty; the callers here send that case to ShowNothing.
void ContentStreamBuilder::ShowOneString(double size, std::string_view hex) {
  TextState& t = T();
  if (!CanExtendShow(size)) {
    BeginShow(t, Length(), size);
    t.ShowIsArray = false;
    t.ShowElementCount = 1;
    buffer_.push_back('<');
    buffer_.append(hex);
    buffer_.append(std::string_view("> Tj\n"));
  } else if (t.ShowIsArray && t.LastElementIsNumber) {
    // A closed array ending in a number: the string is its next element.
    buffer_.resize(buffer_.size() - 5);  // "] TJ\n"
    buffer_.push_back('<');
    ++t.ShowElementCount;
    buffer_.append(hex);
    buffer_.append(std::string_view(">] TJ\n"));
  } else {
    // The show's last string goes on, before its ">] TJ\n" or "> Tj\n".
    buffer_.insert(buffer_.size() - (t.ShowIsArray ? 6 : 5), hex);
  }
  t.LastElementIsNumber = false;
  t.ShowEnd = Length();
  OwnWrite();
}

// The advance is in text space before horizontal scaling and follows the matrix's x axis: with A
// 1, B 0 and a scale of 0.5, an advance of 10 moves E by 5. The line start stays.
void ContentStreamBuilder::AdvanceTrackedText(double advance) {
  TextState& t = T();
  t.E += advance * t.A * t.HorizontalScale;
  t.F += advance * t.B * t.HorizontalScale;
}

// Dereferences text_ without a test, so callers go through T() first. The size must be positive
// because TryFoldAlongBaseline divides by it.
bool ContentStreamBuilder::CanFoldMove() const {
  const TextState& t = *text_;
  return t.PositionKnown && t.InTextObject && t.ShowEnd >= 0 && t.ShowEnd == Length() && t.ShowFontSize > 0;
}

bool ContentStreamBuilder::TryFoldTextMatrix(double a, double b, double c, double d, double e, double f) {
  TextState& t = T();
  if (!CanFoldMove()) return false;
  // The tracked entries hold values as written, so the new ones are rounded the same way before
  // the comparison; a raw 1/3 would not match.
  const double sa = Serialized(a), sb = Serialized(b), sc = Serialized(c), sd = Serialized(d);
  if (sa != t.A || sb != t.B || sc != t.C || sd != t.D) return false;
  if (b != 0) return false;
  return TryFoldAlongBaseline(a, e, f);
}

// Expresses the move as a TJ number, where negative means forward. At size 10, scale 1 and a 1,
// going from a tracked E of 100 to 103 gives -3 * 1000 / 10 = -300. On false the buffer is
// untouched and the caller writes a Tm.
bool ContentStreamBuilder::TryFoldAlongBaseline(double a, double e, double f) {
  TextState& t = T();
  if (std::fabs(a) < 0.000001) return false;
  if (f != foldBaseline_) {
    foldBaseline_ = f;
    foldBaselineRead_ = Serialized(f);
  }
  const double sf = foldBaselineRead_;
  if (std::fabs(sf - t.F) > 0.0000005 || !(t.HorizontalScale > 0)) return false;
  const double w = -(e - t.E) / a * 1000 / (t.ShowFontSize * t.HorizontalScale);
  // Moves longer than one font size, forward or back, are left to a matrix; the finite test
  // catches an overflowing division.
  if (!std::isfinite(w) || std::fabs(w) > 1000) return false;
  if (std::fabs(w) >= 0.000005) {
    // CanFoldMove has established that the last show ends the buffer, and the size is that show's
    // own, so this reopens it.
    OpenShow(t.ShowFontSize);
    ShowNumberElement(true, w);
    CloseShow();
  }
  t.E = e;
  t.LineStartX = e;
  t.F = sf;
  t.LineStartY = sf;
  // TJ moves the pen but not the reader's line start, while the tracked one has moved. The flag
  // makes MoveText and NextTextLine avoid the relative Td and T*.
  t.LineStartFolded = true;
  return true;
}

void ContentStreamBuilder::ShowGlyphElement(std::int32_t code) {
  char hex[4];
  core::fonts::PdfGlyphRun::WriteGlyphHex(hex, code);
  ShowHexElement(std::string_view(hex, sizeof hex));
}

ContentStreamBuilder::GlyphRunState ContentStreamBuilder::StartGlyphRun(
    const core::fonts::PdfTextShowCommand& command, double fontSize) {
  GlyphRunState state;
  state.Tracking1000 = command.GetIntrinsicGlyphTrackingAdvance(fontSize) * 1000 / fontSize;
  return state;
}

// Moves the pen by Advance1000 plus the returned extra, whatever nominal width the reader adds.
// With an x offset of 50, a nominal width of 600 and an advance of 580, the elements are -50, the
// glyph and 70: 50 + 600 - 70 = 580.
double ContentStreamBuilder::ShowPositionedGlyph(const core::fonts::PdfTextShowCommand& command,
                                                 const core::fonts::PdfGlyphInfo& glyph, std::size_t i,
                                                 std::int32_t code, double rise, double fontSize,
                                                 GlyphRunState& state) {
  // Ts cannot stand inside an array, so an open show is closed first. The offset adds to the
  // caller's rise: rise 1, offset 200 and size 12 give 1 + 2.4 = 3.4.
  if (glyph.YOffset1000 != state.PreviousY) {
    if (state.Open) CloseShow();
    state.Open = false;
    AppendF(buffer_, rise + glyph.YOffset1000 * fontSize / 1000);
    buffer_.append(" Ts\n");
    state.PreviousY = glyph.YOffset1000;
  }
  if (!state.Open) {
    OpenShow(fontSize);
    state.Open = true;
  }
  const double x = glyph.XOffset1000;
  if (x != 0) ShowNumberElement(false, -x);
  ShowGlyphElement(code);
  // A reader multiplies TJ numbers by the horizontal scale, so the justification is divided by it
  // to come out at its given width. Tracking is not divided and scales with the glyphs.
  const double extra = command.GetJustificationAdvance(i) * 1000 / fontSize / T().HorizontalScale +
                       (command.IsTrackingBoundary(i) ? state.Tracking1000 : 0);
  ShowNumberElement(false, x + glyph.NominalAdvance1000 - glyph.Advance1000 - extra);
  return extra;
}

// Puts the caller's rise back if the last glyph was shifted, or later shows would stay off the
// baseline.
void ContentStreamBuilder::EndPositionedGlyphs(const GlyphRunState& state, double rise) {
  if (state.Open) CloseShow();
  if (state.PreviousY != 0) {
    AppendF(buffer_, rise);
    buffer_.append(" Ts\n");
    OwnWrite();
  }
}

// Glyph ids serve as codes here, and the returned extras are ignored because ShowText adds up the
// whole advance itself.
void ContentStreamBuilder::AppendPositionedGlyphs(const core::fonts::PdfTextShowCommand& command, double rise,
                                                  double fontSize) {
  const std::vector<core::fonts::PdfGlyphInfo>& glyphs = *command.PositionedGlyphs();
  GlyphRunState state = StartGlyphRun(command, fontSize);
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    ShowPositionedGlyph(command, glyphs[i], i, glyphs[i].GlyphId, rise, fontSize, state);
  EndPositionedGlyphs(state, rise);
}

// Writes the run as one string when no glyph needs an adjustment and each code carries its own
// text. Refusals come before the first write, so WriteLogicalGlyphs can start over cluster by
// cluster.
bool ContentStreamBuilder::TryWritePlainLogicalGlyphs(const core::fonts::PdfTextShowCommand& command,
                                                      double fontSize) {
  TextState& t = T();
  if (command.JustificationAdvances() || command.TrackingBoundaryCount() > 0 || !(t.HorizontalScale > 0) ||
      !std::isfinite(t.HorizontalScale))
    return false;
  const core::fonts::PdfTextShowCommand::ClusterRun& run = command.PlainClusterRun();
  const std::shared_ptr<core::fonts::PdfGlyphTextPins>& pins = command.TextPins();
  if (!run.Plain || !pins) return false;
  // Such a glyph needs a span with its characters in visual order, which WriteLogicalGlyphRange
  // writes.
  if (command.IsReversedRun() &&
      std::any_of(command.ClusterGlyphs()->begin(), command.ClusterGlyphs()->end(),
                  [](const core::fonts::PdfGlyphInfo& glyph) { return HoldsSeveralScalars(glyph.Text); }))
    return false;
  // Pins only grow while their generation lasts: a run found pinned stays so.
  const std::uint64_t generation = pins->Generation();
  if (command.ClusterPinsGeneration() != generation) {
    if (!pins->PinsEachToItsText(*command.ClusterGlyphs())) return false;
    command.SetClusterPinsGeneration(generation);
  }
  // Glyph by glyph, the codes would merge into this one string and every
  // adjustment after them would be zero, which writes nothing.
  if (run.Hex.empty()) {
    ShowNothing(fontSize);
  } else {
    ShowOneString(fontSize, run.Hex);
  }
  AdvanceTrackedText(fontSize * run.Advance1000 / 1000 +
                     static_cast<double>(command.ClusterGlyphs()->size()) * t.CharacterSpacing);
  return true;
}

void ContentStreamBuilder::WriteLogicalGlyphs(const core::fonts::PdfTextShowCommand& command, double rise,
                                              double fontSize) {
  if (TryWritePlainLogicalGlyphs(command, fontSize)) return;
  WriteLogicalGlyphRange(command, rise, fontSize, 0, command.ClusterGlyphs()->size());
}

// Writes the glyphs from first up to, not including, last. A cluster whose codes all carry its
// text joins the running show; another is shown by glyph ids inside a span. Indexes count from the
// start of the full run, as justification and tracking boundaries do.
void ContentStreamBuilder::WriteLogicalGlyphRange(const core::fonts::PdfTextShowCommand& command, double rise,
                                                  double fontSize, std::size_t first, std::size_t last) {
  TextState& t = T();
  const std::vector<core::fonts::PdfGlyphInfo>& glyphs = *command.ClusterGlyphs();
  const std::shared_ptr<core::fonts::PdfGlyphTextPins>& pins = command.TextPins();
  GlyphRunState state = StartGlyphRun(command, fontSize);
  double accumulated = 0;
  std::vector<std::int32_t> codes;
  for (std::size_t start = first; start < last;) {
    // Takes at least one glyph, so that the loop advances whatever End returns.
    const std::size_t end = std::max(start + 1, core::fonts::PdfGlyphClusters::End(glyphs, start, last));
    codes.clear();
    const bool visual =
        command.IsReversedRun() &&
        std::any_of(glyphs.begin() + static_cast<std::ptrdiff_t>(start),
                    glyphs.begin() + static_cast<std::ptrdiff_t>(end),
                    [](const core::fonts::PdfGlyphInfo& glyph) { return HoldsSeveralScalars(glyph.Text); });
    bool pinned = pins != nullptr && !visual;
    // One unresolved glyph is enough: the codes found so far are dropped and the whole cluster
    // uses glyph ids.
    for (std::size_t i = start; i < end && pinned; ++i) {
      const std::optional<std::int32_t> code = pins->TryResolveCode(glyphs[i].GlyphId, glyphs[i].Text);
      pinned = code.has_value();
      if (pinned) codes.push_back(*code);
    }
    // Codes that do not carry the cluster's text get it from a span.
    std::u16string text;
    if (!pinned) {
      codes.clear();
      std::vector<std::size_t> order;
      for (std::size_t i = start; i < end; ++i) {
        codes.push_back(glyphs[i].GlyphId);
        order.push_back(i);
      }
      // The text is joined by TextIndex, not glyph order: indexes 4 and 3 put the second glyph's
      // text first. Equal indexes keep their glyph order.
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glyphs[a].TextIndex < glyphs[b].TextIndex;
      });
      for (const std::size_t i : order) text += glyphs[i].Text;
      if (command.IsReversedRun()) text = ToVisualOrder(text);
    }
    // BDC cannot stand inside an array, so the running show is closed. An unresolved cluster
    // without text gets no span and stays in that show.
    if (!text.empty()) {
      if (state.Open) CloseShow();
      state.Open = false;
      buffer_.append("/Span << /ActualText ");
      PdfSyntaxEscaper::AppendTextStringCancellable(buffer_, text, {});
      buffer_.append(" >> BDC\n");
    }
    for (std::size_t i = start; i < end; ++i) {
      accumulated += glyphs[i].Advance1000 +
                     ShowPositionedGlyph(command, glyphs[i], i, codes[i - start], rise, fontSize, state);
    }
    if (!text.empty()) {
      if (state.Open) CloseShow();
      state.Open = false;
      buffer_.append("EMC\n");
      t.ShowEnd = -1;
      OwnWrite();
    }
    start = end;
  }
  EndPositionedGlyphs(state, rise);
  // Word spacing is left out: Tw acts on the single-byte code 32, and these codes take two bytes.
  AdvanceTrackedText(fontSize * accumulated / 1000 + static_cast<double>(last - first) * t.CharacterSpacing);
}

// Splits a run of mixed directions into pieces of one level each. Spaces and digits are not strong
// characters, so "ab12" is refused at the 1. All tests come before the first write, which lets
// ShowText fall back to a span.
bool ContentStreamBuilder::TryWriteScalarBidiGlyphs(const core::fonts::PdfTextShowCommand& command,
                                                    double rise, double fontSize) {
  const std::vector<core::fonts::PdfGlyphInfo>& glyphs = *command.ClusterGlyphs();
  const std::u16string_view text = *command.ActualText();
  if (std::any_of(glyphs.begin(), glyphs.end(), [](const core::fonts::PdfGlyphInfo& glyph) {
        return glyph.Text.empty() || HoldsSeveralScalars(glyph.Text);
      }))
    return false;
  // A lone surrogate is read as itself, not refused: this test only picks
  // one of two ways to write the show and never fails it.
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 scalar = 0;
    U16_NEXT(text.data(), i, length, scalar);
    const auto direction = u_charDirection(scalar);
    if (direction != U_LEFT_TO_RIGHT && direction != U_RIGHT_TO_LEFT && direction != U_RIGHT_TO_LEFT_ARABIC)
      return false;
  }
  const std::vector<std::uint8_t> levels =
      core::fonts::PdfUnicodeScalarTextShaper::ResolveGlyphLevels(text, glyphs);
  if (std::any_of(levels.begin(), levels.end(), [](std::uint8_t level) { return level > 1; })) return false;
  TextState& t = T();
  for (std::size_t start = 0; start < glyphs.size();) {
    std::size_t end = start + 1;
    while (end < glyphs.size() && levels[end] == levels[start]) ++end;
    // Clearing ShowEnd on both sides keeps the pieces in separate shows: levels 0 0 1 1 0 give
    // three.
    t.ShowEnd = -1;
    WriteLogicalGlyphRange(command, rise, fontSize, start, end);
    t.ShowEnd = -1;
    start = end;
  }
  return true;
}

// The first two routes follow the pen themselves and return early; the last one does so at its
// end. With callerHasActualText both early routes are skipped and no span is written here.
ContentStreamBuilder& ContentStreamBuilder::ShowText(const core::fonts::PdfTextShowCommand& command,
                                                     double fontSize, double rise, bool callerHasActualText) {
  if (!std::isfinite(fontSize) || fontSize <= 0) {
    throw core::ArgumentOutOfRangeError("fontSize", "PDF text font size must be positive and finite.");
  }
  SyncTextState();
  TextState& t = T();
  if (!callerHasActualText && command.ScalarBidiOrder() && command.ClusterGlyphs() &&
      !command.ClusterGlyphs()->empty() && command.ActualText() &&
      TryWriteScalarBidiGlyphs(command, rise, fontSize))
    return *this;
  // Other visual-order runs fall back to one span over the whole show.
  if (!callerHasActualText && !command.ScalarBidiOrder() && command.ClusterGlyphs() &&
      !command.ClusterGlyphs()->empty()) {
    // A reversed run gets shows of its own: this keeps it from joining the text before, and the
    // second reset keeps later text out.
    if (command.IsReversedRun()) t.ShowEnd = -1;
    WriteLogicalGlyphs(command, rise, fontSize);
    if (command.IsReversedRun()) t.ShowEnd = -1;
    return *this;
  }
  const bool span = !callerHasActualText && command.ActualText().has_value();
  if (span) {
    buffer_.append("/Span << /ActualText ");
    PdfSyntaxEscaper::AppendTextStringCancellable(buffer_, *command.ActualText(), {});
    buffer_.append(" >> BDC\n");
  }
  if (command.HasPositioning()) {
    AppendPositionedGlyphs(command, rise, fontSize);
  } else if (command.GlyphHex().empty() && !(command.HasJustification() && command.GlyphCount() >= 1)) {
    // The separators between words: no code, often a leading space only.
    ShowNothing(fontSize);
  } else if (!command.HasJustification() && !command.CodeAdjustments()) {
    ShowOneString(fontSize, command.GlyphHex());
  } else {
    OpenShow(fontSize);
    const std::string& hex = command.GlyphHex();
    const auto& adjustments = command.CodeAdjustments();
    if (command.HasJustification() && command.GlyphCount() >= 1) {
      // Each glyph gets an equal share of the digits: 8 digits for 2 glyphs make pieces of 4.
      // Empty hex makes empty pieces, which ShowHexElement skips, so that just the numbers are
      // written.
      const std::size_t piece = hex.size() / static_cast<std::size_t>(command.GlyphCount());
      for (std::int32_t i = 0; i < command.GlyphCount(); ++i) {
        ShowHexElement(std::string_view(hex).substr(static_cast<std::size_t>(i) * piece, piece));
        const double a =
            adjustments && static_cast<std::size_t>(i) < adjustments->size() ? (*adjustments)[i] : 0;
        const double sum = command.GetJustificationAdvance(static_cast<std::size_t>(i)) * 1000 / fontSize /
                               t.HorizontalScale +
                           a;
        if (sum != 0) ShowNumberElement(false, -sum);
      }
    } else if (adjustments) {
      // A code takes two digits here. With 8 digits and 3 adjustments the loop shows 3 codes and
      // leaves the last 2 digits to the call after it.
      const std::size_t count = std::min(adjustments->size(), hex.size() / 2);
      for (std::size_t i = 0; i < count; ++i) {
        ShowHexElement(std::string_view(hex).substr(i * 2, 2));
        if ((*adjustments)[i] != 0) ShowNumberElement(false, -(*adjustments)[i]);
      }
      // Codes beyond the adjustments are still shown, never dropped.
      ShowHexElement(std::string_view(hex).substr(count * 2));
    } else {
      ShowHexElement(hex);
    }
    CloseShow();
  }
  if (span) {
    buffer_.append("EMC\n");
    t.ShowEnd = -1;
    OwnWrite();
  }
  if (!command.AdvanceWidth1000()) {
    // Without a width the pen cannot be followed, so no move is folded until WriteTextMatrix sets
    // a known position.
    t.PositionKnown = false;
  } else {
    // The justification is divided by the scale because AdvanceTrackedText multiplies by it: 4 at
    // a scale of 0.8 becomes 5, then 4 again.
    const double advance =
        fontSize * *command.AdvanceWidth1000() / 1000 +
        command.TrackingBoundaryCount() * command.GetIntrinsicGlyphTrackingAdvance(fontSize) +
        command.WordSpacingCount() * t.WordSpacing + command.GlyphCount() * t.CharacterSpacing +
        command.TotalJustificationAdvance() / t.HorizontalScale;
    AdvanceTrackedText(advance);
  }
  return *this;
}

// The width of these digits is unknown, so the pen position is given up, and clearing ShowEnd
// keeps later shows from merging into this one.
ContentStreamBuilder& ContentStreamBuilder::ShowHexText(std::string_view hexText) {
  TextState& t = T();
  t.ShowEnd = -1;
  t.PositionKnown = false;
  buffer_.push_back('<');
  buffer_.append(hexText);
  buffer_.append("> Tj\n");
  return *this;
}

}  // namespace marlune::pdf
