// The show half of ContentStreamBuilder: Tj and TJ operators, merging of
// consecutive shows, adjacent strings and adjacent numbers, and the folding
// of a pen move along the baseline into the previous show.
#include <cmath>

#include "core/Errors.h"
#include "pdf/writer/ContentStreamBuilder.h"
#include "pdf/writer/PdfNumberFormatter.h"

namespace marlune::pdf {

// Extending works only while the earlier operator is the very last thing in the buffer. Any byte
// written after it makes ShowEnd differ from the length, and the next show starts afresh.
bool ContentStreamBuilder::CanExtendShow(double size) const {
  return text_ && text_->InTextObject && text_->ShowEnd >= 0 && text_->ShowEnd == Length() &&
         text_->ShowFontSize == size;
}

// Reopens the previous show by cutting off its operator, or starts a new array. Either way the
// buffer is left with an open "[", which CloseShow must end.
void ContentStreamBuilder::OpenShow(double size) {
  TextState& t = T();
  if (CanExtendShow(size)) {
    if (t.ShowIsArray) {
      buffer_.resize(buffer_.size() - 5);  // "] TJ\n"
    } else {
      buffer_.resize(buffer_.size() - 4);  // " Tj\n"
      // CloseShow dropped the bracket of a lone string, so it goes back in at ShowStart. The shift
      // by one byte harms no stored number position, since that form ends in a string.
      buffer_.insert(static_cast<std::size_t>(t.ShowStart), 1, '[');
      t.ShowIsArray = true;
    }
    return;
  }
  t.ShowStart = Length();
  buffer_.push_back('[');
  t.ShowIsArray = true;
  t.ShowElementCount = 0;
  t.LastElementIsNumber = false;
  t.ShowFontSize = size;
}

void ContentStreamBuilder::ShowHexElement(std::string_view hex) {
  if (hex.empty()) return;
  TextState& t = T();
  if (t.ShowElementCount == 0 || t.LastElementIsNumber) {
    buffer_.push_back('<');
    ++t.ShowElementCount;
  } else {
    // "<41>" followed by 42 becomes "<4142>", still one element.
    buffer_.pop_back();  // the previous string's ">": the two strings merge
  }
  buffer_.append(hex);
  buffer_.push_back('>');
  t.LastElementIsNumber = false;
}

void ContentStreamBuilder::ShowNumberElement(bool precise, double value) {
  TextState& t = T();
  if (t.LastElementIsNumber) {
    // Cutting back to LastNumberStart also removes the space before the number. The buffer then
    // ends in ">" or "[", which ShowHexElement relies on if the sum vanishes: -120 and then 120
    // leave nothing.
    buffer_.resize(static_cast<std::size_t>(t.LastNumberStart));
    value += t.LastNumberValue;
    precise = precise || t.LastNumberPrecise;
    --t.ShowElementCount;
    t.LastElementIsNumber = false;
  }
  // The precise limit is half a unit of the fifth decimal, so a value that would print as zero is
  // dropped.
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

void ContentStreamBuilder::CloseShow() {
  TextState& t = T();
  if (t.ShowElementCount == 0) {
    // Nothing was shown, so the bracket goes too, and -1 keeps later calls from extending a show
    // that is not there.
    buffer_.resize(static_cast<std::size_t>(t.ShowStart));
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

void ContentStreamBuilder::AdvanceTrackedText(double advance) {
  TextState& t = T();
  t.E += advance * t.A * t.HorizontalScale;
  t.F += advance * t.B * t.HorizontalScale;
}

// Returns false with nothing changed when the move cannot become a TJ number. On true the move is
// already in the buffer and in the tracked position.
bool ContentStreamBuilder::TryFoldTextMatrix(double a, double b, double c, double d, double e, double f) {
  TextState& t = T();
  if (!t.PositionKnown || !t.InTextObject || t.ShowEnd < 0 || t.ShowEnd != Length() ||
      !(t.ShowFontSize > 0)) {
    return false;
  }
  const double sa = Serialized(a), sb = Serialized(b), sc = Serialized(c), sd = Serialized(d);
  if (sa != t.A || sb != t.B || sc != t.C || sd != t.D) return false;
  // A TJ number moves the pen along the baseline only, so the baseline must be horizontal and,
  // below, the height unchanged.
  if (b != 0 || std::fabs(a) < 0.000001) return false;
  const double sf = Serialized(f);
  if (std::fabs(sf - t.F) > 0.0000005 || !(t.HorizontalScale > 0)) return false;
  // TJ numbers are thousandths of the font size and are subtracted, hence the minus. With a = 1,
  // size 10 and scale 1, a move from 100 to 102 gives -200.
  const double w = -(e - t.E) / a * 1000 / (t.ShowFontSize * t.HorizontalScale);
  if (!std::isfinite(w) || std::fabs(w) > 1000) return false;
  if (std::fabs(w) >= 0.000005) {
    OpenShow(t.ShowFontSize);
    ShowNumberElement(true, w);
    CloseShow();
  }
  // The tracked line start moves as well, though a TJ leaves the real line start where it was.
  // LineStartFolded records that difference.
  t.E = e;
  t.LineStartX = e;
  t.F = sf;
  t.LineStartY = sf;
  t.LineStartFolded = true;
  return true;
}

ContentStreamBuilder& ContentStreamBuilder::ShowHex(std::string_view hex, double fontSize,
                                                    std::optional<double> advance) {
  if (!std::isfinite(fontSize) || fontSize <= 0) {
    throw core::ArgumentOutOfRangeError("fontSize", "PDF text font size must be positive and finite.");
  }
  // This runs before OpenShow, so any operator it writes ends the merging with the earlier show.
  SyncTextState();
  OpenShow(fontSize);
  ShowHexElement(hex);
  CloseShow();
  if (advance) {
    AdvanceTrackedText(*advance);
  } else {
    // Without an advance the end of the text is unknown, which makes TryFoldTextMatrix refuse
    // until the position is known again.
    T().PositionKnown = false;
  }
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::ShowHexText(std::string_view hexText) {
  TextState& t = T();
  // This show bypasses the element tracking, so it must be neither extended nor folded into.
  t.ShowEnd = -1;
  t.PositionKnown = false;
  buffer_.push_back('<');
  buffer_.append(hexText);
  buffer_.append("> Tj\n");
  return *this;
}

}  // namespace marlune::pdf
