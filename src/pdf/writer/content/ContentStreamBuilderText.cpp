// The text-state half of ContentStreamBuilder: text objects, fonts with
// synthetic weight and slant, positioning and the spacing operators.
#include <charconv>
#include <cmath>

#include "core/Errors.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfNumberFormatter.h"

namespace marlune::pdf {
namespace {

// Writes the text-state operators of a content stream and tracks what a reader would hold after
// them, so that a repeated font or spacing is skipped and the pen position stays known. Setters
// call SyncTextState to learn whether the cached state still matches the buffer, then write and
// report their own bytes through OwnWrite. Moves keep a pen position and a line start and go out
// as a folded TJ number, a Tm or a relative operator. Synthetic slant works through the text
// matrix, synthetic weight through a q and Q pair around the text object.
bool IsSpace(char c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

void AppendInt(std::string& out, int value) {
  // Twelve characters hold any 32-bit int, the 11 of -2147483648 included; to_chars adds no
  // terminator.
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

}  // namespace

// Forgets the settings that other writes may have changed, so that the next Font, WordSpacing or
// CharacterSpacing call writes its operator. The matrix and pen position stay.
void ContentStreamBuilder::InvalidateTextStateCache() {
  if (!text_) return;
  text_->FontResourceName.reset();
  text_->KnownFillColor.reset();
  text_->WordSpacingKnown = false;
  text_->CharacterSpacingKnown = false;
}

// Marked-content operators leave the text state alone, so the cache survives them. Each line is
// judged by its last token; blank lines and an empty rest pass.
bool ContentStreamBuilder::IsMarkedContentOnly(std::int64_t start) const {
  const std::string_view rest = std::string_view(buffer_).substr(static_cast<std::size_t>(start));
  std::size_t lineStart = 0;
  while (lineStart <= rest.size()) {
    std::size_t lineEnd = rest.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = rest.size();
    std::string_view line = rest.substr(lineStart, lineEnd - lineStart);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    if (!line.empty()) {
      bool marked = false;
      for (const std::string_view token : {"BDC", "BMC", "EMC"}) {
        if (!line.ends_with(token)) continue;
        const std::size_t at = line.size() - token.size();
        // A token that begins the whole buffer counts too.
        const std::size_t absolute = static_cast<std::size_t>(start) + lineStart + at;
        // The token must stand by itself: "/P BMC" and "<< >>BDC" count, "XBDC" does not. Testing
        // for 0 first keeps the index absolute - 1 in range.
        if (absolute == 0 || (at > 0 && (IsSpace(line[at - 1]) || line[at - 1] == '>')) ||
            (at == 0 && IsSpace(buffer_[absolute - 1]))) {
          marked = true;
        }
      }
      if (!marked) return false;
    }
    if (lineEnd == rest.size()) break;
    lineStart = lineEnd + 1;
  }
  return true;
}

// Decides whether the cache outlives bytes written since the last sync. Inside a text object the
// sync position moves to the end either way, so the same bytes are not read twice.
bool ContentStreamBuilder::ResyncTextState() {
  if (!text_ || !text_->InTextObject) return false;
  const std::int64_t length = Length();
  // CloseShow can shorten the buffer, so a position past its end is refused before it serves as an
  // offset.
  if (text_->SyncPosition >= 0 && text_->SyncPosition <= length && IsMarkedContentOnly(text_->SyncPosition)) {
    text_->SyncPosition = length;
    return true;
  }
  InvalidateTextStateCache();
  text_->SyncPosition = length;
  return false;
}

ContentStreamBuilder& ContentStreamBuilder::BeginText() {
  TextState& t = T();
  // ApplySyntheticWeight may later insert its q at this offset, in front of BT.
  t.TextObjectStart = Length();
  t.FillColorAtTextStart = trackedFillColor_;
  t.A = 1, t.B = 0, t.C = 0, t.D = 1, t.E = 0, t.F = 0;
  t.LineStartX = 0, t.LineStartY = 0;
  t.MatrixTracked = false;
  t.LineStartFolded = false;
  // Keeps moves from being folded until a matrix has been written in this text object.
  t.PositionKnown = false;
  InvalidateTextStateCache();
  t.ShowEnd = -1;
  buffer_.append("BT\n");
  t.InTextObject = true;
  t.SyncPosition = Length();
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::EndText() {
  TextState& t = T();
  t.InTextObject = false;
  t.ShowEnd = -1;
  InvalidateTextStateCache();
  buffer_.append("ET\n");
  // The q stands before BT, so Q has to follow ET. It restores the rendering mode too, which is
  // why no "0 Tr" is needed, and the tracked fill colour returns to its value at BT.
  if (t.SyntheticBoldGroupOpen) {
    buffer_.append("Q\n");
    trackedFillColor_ = t.FillColorAtTextStart;
    t.SyntheticBoldGroupOpen = false;
  }
  t.SyntheticBold = false;
  return *this;
}

// Imitates bold by filling and stroking the outlines in the fill colour. The line width depends on
// the size, 0.5 at size 12, so it is written again with each new bold font setting.
void ContentStreamBuilder::ApplySyntheticWeight(bool bold, double size) {
  TextState& t = T();
  if (bold && !t.InTextObject)
    throw core::InvalidOperationError("Synthetic font weight requires a text object.");
  if (bold && !t.SyntheticBoldGroupOpen) {
    const std::int64_t at = t.TextObjectStart;
    buffer_.insert(static_cast<std::size_t>(at), "q\n");
    // The inserted "q\n" pushes everything behind it back by two bytes, so stored offsets from BT
    // on move along. An unset offset of -1 lies below the insertion point and stays.
    for (std::int64_t* position : {&t.ShowStart, &t.ShowEnd, &t.LastNumberStart, &t.SyncPosition}) {
      if (*position >= at) *position += 2;
    }
    t.SyntheticBoldGroupOpen = true;
  }
  if (bold) {
    buffer_.append("2 Tr\n");
    LineWidth(size / 24);
    buffer_.append("1 j\n[] 0 d\n");
    StrokeColor(trackedFillColor_);
  } else if (t.SyntheticBold) {
    buffer_.append("0 Tr\n");
  }
  t.SyntheticBold = bold;
}

ContentStreamBuilder& ContentStreamBuilder::Font(std::string_view resourceName, double fontSize,
                                                 bool syntheticOblique, bool precise, bool syntheticBold) {
  // The font in force, the usual call between segments: its name was
  // checked when it was set, and its size is finite.
  if (text_ && text_->InTextObject && text_->SyncPosition == Length()) {
    const TextState& t = *text_;
    if (syntheticOblique == t.SyntheticOblique && syntheticBold == t.SyntheticBold &&
        fontSize == t.FontSize && precise == t.FontSizePrecise && t.FontResourceName &&
        *t.FontResourceName == resourceName) {
      return *this;
    }
  }
  // An empty name leaves blank true and is refused like one made of whitespace. Both checks come
  // before the first write.
  bool blank = true;
  for (const char c : resourceName) blank = blank && IsSpace(c);
  if (blank)
    throw core::ArgumentError("Parameter 'resourceName' cannot be empty or whitespace.", "resourceName");
  if (!std::isfinite(fontSize)) throw core::ArgumentOutOfRangeError("value", "PDF numbers must be finite.");
  const bool inSync = SyncTextState();
  TextState& t = T();
  // In sync only after a resync over marked content.
  if (inSync && syntheticOblique == t.SyntheticOblique && syntheticBold == t.SyntheticBold &&
      fontSize == t.FontSize && precise == t.FontSizePrecise && t.FontResourceName &&
      *t.FontResourceName == resourceName) {
    return *this;
  }
  ApplySyntheticWeight(syntheticBold, fontSize);
  buffer_.push_back('/');
  buffer_.append(resourceName);
  buffer_.push_back(' ');
  if (precise) {
    PdfNumberFormatter::AppendPrecise(buffer_, fontSize);
  } else {
    AppendF(buffer_, fontSize);
  }
  buffer_.append(" Tf\n");
  // Outside a text object the font is written but not remembered, so the first call inside one
  // writes it again.
  if (t.InTextObject) {
    t.FontResourceName = std::string(resourceName);
    t.FontSize = fontSize;
    t.FontSizePrecise = precise;
    OwnWrite();
  }
  if (syntheticOblique != t.SyntheticOblique) {
    // Applies just the change in slant, 1/3 when it is turned on and -1/3 when it is turned off.
    // Adding u * A to C and u * B to D shears the glyphs and leaves the baseline direction A, B as
    // it was.
    const double u = (syntheticOblique ? 1.0 / 3.0 : 0.0) - (t.SyntheticOblique ? 1.0 / 3.0 : 0.0);
    t.SyntheticOblique = syntheticOblique;
    if (t.MatrixTracked) TextMatrixApplied(t.A, t.B, t.C + u * t.A, t.D + u * t.B, t.E, t.F, false);
  }
  return *this;
}

// Takes the matrix as given and adds no slant, unlike TextMatrixAt. Precise matrices are not
// folded into a show.
ContentStreamBuilder& ContentStreamBuilder::TextMatrixApplied(double a, double b, double c, double d,
                                                              double e, double f, bool precise) {
  for (const double value : {a, b, c, d, e, f}) {
    if (!std::isfinite(value)) throw core::ArgumentOutOfRangeError("value", "PDF numbers must be finite.");
  }
  if (!precise && SyncTextState() && TryFoldTextMatrix(a, b, c, d, e, f)) return *this;
  WriteTextMatrix(a, b, c, d, e, f, precise);
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::TextMatrixAt(double e, double f) {
  if (!std::isfinite(e) || !std::isfinite(f))
    throw core::ArgumentOutOfRangeError("value", "PDF numbers must be finite.");
  // T() runs before CanFoldMove, which dereferences text_.
  const double c = T().SyntheticOblique ? 1.0 / 3.0 : 0.0;
  if (SyncTextState() && CanFoldMove()) {
    // The tracked matrix holds what a reader read of the written entries.
    static const double kSlantRead = Serialized(1.0 / 3.0);
    const TextState& t = *text_;
    if (t.A == 1 && t.B == 0 && t.D == 1 && t.C == (c == 0 ? 0.0 : kSlantRead) &&
        TryFoldAlongBaseline(1, e, f))
      return *this;
  }
  WriteTextMatrix(1, 0, c, 1, e, f, false);
  return *this;
}

// Tracks the entries as rounded on output, because a reader computes from the printed digits. Like
// Tm itself it resets the line start, and it makes the position known again after a show of
// unknown width.
void ContentStreamBuilder::WriteTextMatrix(double a, double b, double c, double d, double e, double f,
                                           bool precise) {
  TextState& t = T();
  t.A = Serialized(a), t.B = Serialized(b), t.C = Serialized(c), t.D = Serialized(d);
  t.E = precise ? e : Serialized(e);
  t.F = precise ? f : Serialized(f);
  t.LineStartX = t.E;
  t.LineStartY = t.F;
  t.MatrixTracked = true;
  t.PositionKnown = true;
  if (a == 1 && b == 0 && c == 0 && d == 1) {
    buffer_.append("1 0 0 1 ");
  } else {
    for (const double value : {a, b, c, d}) {
      AppendF(buffer_, value);
      buffer_.push_back(' ');
    }
  }
  if (precise) {
    PdfNumberFormatter::AppendPrecise(buffer_, e);
    buffer_.push_back(' ');
    PdfNumberFormatter::AppendPrecise(buffer_, f);
  } else {
    AppendF(buffer_, e);
    buffer_.push_back(' ');
    AppendF(buffer_, f);
  }
  buffer_.append(" Tm\n");
  OwnWrite();
}

// Moves by ty along the y axis without the synthetic slant. With A 1, C 1/3 and D 1, a plain Td of
// 0 -12 would also shift the line by -4 in x; subtracting s * A brings that to about 0.
ContentStreamBuilder& ContentStreamBuilder::MoveText(double tx, double ty) {
  TextState& t = T();
  const double s = t.SyntheticOblique ? 1.0 / 3.0 : 0.0;
  const double dx = (t.C - s * t.A) * ty + tx * t.A;
  const double dy = (t.D - s * t.B) * ty + tx * t.B;
  // Td starts from the reader's line start, which a folded move left behind, and follows the
  // slanted axis. In both cases an absolute position is used instead.
  if (t.LineStartFolded || t.SyntheticOblique) {
    return TextMatrixApplied(t.A, t.B, t.C, t.D, t.LineStartX + dx, t.LineStartY + dy);
  }
  t.LineStartX += dx;
  t.LineStartY += dy;
  t.E = t.LineStartX;
  t.F = t.LineStartY;
  SyncTextState();
  AppendF(buffer_, tx);
  buffer_.push_back(' ');
  AppendF(buffer_, ty);
  buffer_.append(" Td\n");
  OwnWrite();
  return *this;
}

// T* acts like Td with 0 and -Leading, so the tracked line start moves the same way: with D 1 and
// a leading of 14, 700 becomes 686.
ContentStreamBuilder& ContentStreamBuilder::NextTextLine() {
  TextState& t = T();
  if (t.LineStartFolded || t.SyntheticOblique) return MoveText(0, -t.Leading);
  t.LineStartX -= t.C * t.Leading;
  t.LineStartY -= t.D * t.Leading;
  t.E = t.LineStartX;
  t.F = t.LineStartY;
  SyncTextState();
  buffer_.append("T*\n");
  OwnWrite();
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::WordSpacing(double spacing) {
  const bool inSync = SyncTextState();
  TextState& t = T();
  // Tracked as written, so that positions follow what a reader computes.
  const double written = Serialized(spacing);
  if (inSync && t.WordSpacingKnown && t.WordSpacing == written) return *this;
  // Writing moves the buffer's end past ShowEnd, so text under the new spacing cannot merge into a
  // show under the old one. An unchanged value writes nothing and leaves merging possible.
  AppendF(buffer_, spacing);
  buffer_.append(" Tw\n");
  t.WordSpacing = written;
  if (t.InTextObject) {
    t.WordSpacingKnown = true;
    OwnWrite();
  }
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::CharacterSpacing(double spacing) {
  if (!std::isfinite(spacing)) {
    throw core::ArgumentOutOfRangeError("spacing", "PDF character spacing must be finite.");
  }
  const bool inSync = SyncTextState();
  TextState& t = T();
  const double written = Serialized(spacing);
  if (inSync && t.CharacterSpacingKnown && t.CharacterSpacing == written) return *this;
  AppendF(buffer_, spacing);
  buffer_.append(" Tc\n");
  t.CharacterSpacing = written;
  // Outside a text object the value is tracked but not marked as known, so the first call inside
  // one writes it again.
  if (t.InTextObject) {
    t.CharacterSpacingKnown = true;
    OwnWrite();
  }
  return *this;
}

// Kept as a factor, 0.8 for 80 percent. Zero and negative values are refused because the show code
// divides by it.
ContentStreamBuilder& ContentStreamBuilder::HorizontalTextScaling(double percentage) {
  if (!std::isfinite(percentage) || percentage <= 0) {
    throw core::ArgumentOutOfRangeError("percentage",
                                        "PDF horizontal text scaling must be positive and finite.");
  }
  SyncTextState();
  T().HorizontalScale = percentage / 100;
  AppendF(buffer_, percentage);
  buffer_.append(" Tz\n");
  OwnWrite();
  return *this;
}

// NextTextLine moves the tracked line start by this value, so it has to match the TL in force.
ContentStreamBuilder& ContentStreamBuilder::TextLeading(double leading) {
  SyncTextState();
  T().Leading = leading;
  AppendF(buffer_, leading);
  buffer_.append(" TL\n");
  OwnWrite();
  return *this;
}

// The rise is not tracked: ShowText receives it as an argument and returns to it after shifted
// glyphs.
ContentStreamBuilder& ContentStreamBuilder::TextRise(double rise) {
  SyncTextState();
  AppendF(buffer_, rise);
  buffer_.append(" Ts\n");
  OwnWrite();
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::TextRenderingMode(int mode) {
  if (mode < 0 || mode > 7) {
    throw core::ArgumentOutOfRangeError("mode", "PDF text rendering mode must be between 0 and 7.");
  }
  SyncTextState();
  AppendInt(buffer_, mode);
  buffer_.append(" Tr\n");
  OwnWrite();
  return *this;
}

}  // namespace marlune::pdf
