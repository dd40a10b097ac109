/*
 * Appends PDF graphics operators to a byte buffer owned by the caller and mirrors the few values
 * that later calls compare or restore. Numbers pass a finiteness check and then become text with
 * three decimals, six for matrices, or through the precise formatter; two per-thread tables spare
 * repeated formatting and reading back. SaveState and RestoreState must pair up, since each
 * restore takes back the record of its matching save. Path calls build one line of text that a
 * painting call ends. Inside a text object, a colour change also records the buffer position, so
 * that writes made by others can be told apart from the builder's own.
 */
#include "pdf/writer/content/ContentStreamBuilder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "core/Errors.h"
#include "pdf/writer/content/PdfNumberFormatter.h"

namespace marlune::pdf {
namespace {

constexpr std::size_t kCacheSlots = 1024;
// Longest text a slot can hold; lengths must also fit the one-byte length field.
constexpr std::size_t kSlotChars = 24;

// One per thread: the F cache of 1,024 slots of 24 characters.
struct NumberCache {
  double keys[kCacheSlots] = {};
  // Zero marks an empty slot. The keys start as 0.0, so without this test a lookup of zero would
  // match a slot that was never filled.
  std::uint8_t lengths[kCacheSlots] = {};
  char text[kCacheSlots][kSlotChars] = {};
};

NumberCache& Cache() {
  thread_local NumberCache cache;
  return cache;
}

// One per thread: what a reader sees for F's text of a number, in 1,024
// slots; the text positions repeat (baselines, line starts).
struct SerializedCache {
  double keys[kCacheSlots] = {};
  double values[kCacheSlots] = {};
  bool known[kCacheSlots] = {};
};

SerializedCache& ReadBackCache() {
  thread_local SerializedCache cache;
  return cache;
}

// Keeps the top 10 bits of the 64-bit product (64 - 54), which gives 0 to 1023. The shift and
// kCacheSlots must change together. Two values may share a slot, so callers compare the stored key
// as well.
std::size_t CacheSlot(double value) noexcept {
  return static_cast<std::size_t>((std::bit_cast<std::uint64_t>(value) * 0x9E3779B97F4A7C15ull) >> 54);
}

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw core::ArgumentOutOfRangeError("value", "PDF numbers must be finite.");
}

void AppendInt(std::string& out, int value) {
  // The longest int, -2147483648, takes 11 characters, and to_chars adds no terminator.
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

// True for an empty name too, as the loop then finds nothing to reject. 9 to 13 are tab, line
// feed, vertical tab, form feed and carriage return.
bool IsBlankName(std::string_view name) {
  for (const char c : name) {
    if (!(c == ' ' || (c >= 9 && c <= 13))) return false;
  }
  return true;
}

void RequireResourceName(std::string_view name) {
  if (IsBlankName(name)) {
    throw core::ArgumentError("Parameter 'resourceName' cannot be empty or whitespace.", "resourceName");
  }
}

}  // namespace

void ContentStreamBuilder::AppendF(std::string& out, double value) {
  RequireFinite(value);
  // Anything that would round to zero becomes +0 before the lookup: -0.0004 is written as 0, not
  // -0. It also gives both zeros one bit pattern and so one slot.
  if (std::fabs(value) < 0.0005) value = 0.0;
  NumberCache& cache = Cache();
  const std::size_t slot = CacheSlot(value);
  if (cache.lengths[slot] != 0 && cache.keys[slot] == value) {
    out.append(cache.text[slot], cache.lengths[slot]);
    return;
  }
  // Room for the largest double in fixed notation: 309 digits, a sign, the point and three
  // decimals.
  char text[400];
  const std::size_t length = value == 0.0
                                 ? (text[0] = '0', 1)
                                 : PdfNumberFormatter::FormatFixedDecimals(text, sizeof text, 3, value);
  if (length <= kSlotChars) {
    std::copy_n(text, length, cache.text[slot]);
    cache.keys[slot] = value;
    cache.lengths[slot] = static_cast<std::uint8_t>(length);
  } else {
    // Text too long for a slot is not cached, and the slot is left empty.
    cache.lengths[slot] = 0;
  }
  out.append(text, length);
}

std::string ContentStreamBuilder::F(double value) {
  std::string text;
  AppendF(text, value);
  return text;
}

void ContentStreamBuilder::AppendMatrixNumber(std::string& out, double value) {
  RequireFinite(value);
  if (std::fabs(value) < 0.0000005) {
    out.push_back('0');
  } else if (value == 1) {
    out.push_back('1');
  } else {
    char text[400];
    out.append(text, PdfNumberFormatter::FormatFixedDecimals(text, sizeof text, 6, value));
  }
}

std::string ContentStreamBuilder::MatrixNumber(double value) {
  std::string text;
  AppendMatrixNumber(text, value);
  return text;
}

double ContentStreamBuilder::SerializedThroughText(double value) {
  // Must use the same threshold as AppendF, which writes such values as 0.
  if (std::fabs(value) < 0.0005) return 0;
  // Doubles this large have no fractional part, so there are no decimals to round off.
  if (std::fabs(value) >= 1e16) return value;
  // Whole numbers of up to 15 digits print and read back as themselves.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return value;
  SerializedCache& cache = ReadBackCache();
  const std::size_t slot = CacheSlot(value);
  if (cache.known[slot] && cache.keys[slot] == value) return cache.values[slot];
  // Formats and parses again, so 12.34567 becomes 12.346. NaN fails every comparison above and is
  // refused here, before the slot is changed.
  std::string text;
  AppendF(text, value);
  double parsed = 0;
  std::from_chars(text.data(), text.data() + text.size(), parsed);
  cache.keys[slot] = value;
  cache.values[slot] = parsed;
  cache.known[slot] = true;
  return parsed;
}

void ContentStreamBuilder::AppendTransformMatrix(std::string& out, double a, double b, double c, double d,
                                                 double e, double f, bool precise) {
  const double values[] = {a, b, c, d, e, f};
  // All six are checked before the first is appended, so a refused matrix leaves no partial
  // operands behind.
  for (const double value : values) RequireFinite(value);
  for (int i = 0; i < 6; ++i) {
    if (i > 0) out.push_back(' ');
    if (precise) {
      PdfNumberFormatter::AppendPrecise(out, values[i]);
    } else {
      AppendMatrixNumber(out, values[i]);
    }
  }
  out.append(" cm\n");
}

ContentStreamBuilder& ContentStreamBuilder::SaveState() {
  // Without a text state the record keeps its defaults, which are the values a new text state
  // starts with.
  SavedGraphicsState saved;
  if (text_) {
    saved.HorizontalScale = text_->HorizontalScale;
    saved.Leading = text_->Leading;
    saved.WordSpacing = text_->WordSpacing;
    saved.CharacterSpacing = text_->CharacterSpacing;
    saved.SyntheticOblique = text_->SyntheticOblique;
    saved.SyntheticBold = text_->SyntheticBold;
  }
  saved.FillColor = trackedFillColor_;
  // The outermost record sits in a member, so unnested saves need no heap allocation. While depth_
  // is above 0, savedStack_ holds depth_ - 1 records.
  if (depth_ == 0) {
    firstSaved_ = saved;
  } else {
    savedStack_.push_back(saved);
  }
  ++depth_;
  InvalidateTextStateCache();
  buffer_.append("q\n");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::RestoreState() {
  if (depth_ > 0) {
    --depth_;
    SavedGraphicsState saved = firstSaved_;
    // depth_ is already lowered here. Going from 2 to 1 pops the stack; going from 1 to 0 uses
    // firstSaved_.
    if (depth_ > 0) {
      saved = savedStack_.back();
      savedStack_.pop_back();
    }
    const SavedGraphicsState defaults;
    const bool isDefault = saved.HorizontalScale == defaults.HorizontalScale &&
                           saved.Leading == defaults.Leading && saved.WordSpacing == defaults.WordSpacing &&
                           saved.CharacterSpacing == defaults.CharacterSpacing && !saved.SyntheticOblique &&
                           !saved.SyntheticBold;
    // A text state created after the matching save must be set back even to defaults. Only when
    // none exists and the record is all defaults can this be skipped, which avoids creating one.
    if (text_ || !isDefault) {
      TextState& t = T();
      t.HorizontalScale = saved.HorizontalScale;
      t.Leading = saved.Leading;
      t.WordSpacing = saved.WordSpacing;
      t.CharacterSpacing = saved.CharacterSpacing;
      t.SyntheticOblique = saved.SyntheticOblique;
      t.SyntheticBold = saved.SyntheticBold;
    }
    trackedFillColor_ = saved.FillColor;
  }
  InvalidateTextStateCache();
  buffer_.append("Q\n");
  return *this;
}

void ContentStreamBuilder::AppendResourceOperator(std::string_view resourceName, std::string_view op) {
  RequireResourceName(resourceName);
  // The slash is optional in the argument: GS1 and /GS1 both give /GS1. The check above rules out
  // an empty name, which front() requires.
  if (resourceName.front() != '/') buffer_.push_back('/');
  buffer_.append(resourceName);
  buffer_.push_back(' ');
  buffer_.append(op);
  buffer_.push_back('\n');
}

ContentStreamBuilder& ContentStreamBuilder::GraphicsState(std::string_view resourceName) {
  // Checked here as well as in AppendResourceOperator, so that a bad name throws before the text
  // state is invalidated. That step is needed because a graphics state dictionary can set the
  // font.
  RequireResourceName(resourceName);
  InvalidateTextStateCache();
  AppendResourceOperator(resourceName, "gs");
  return *this;
}

// Leaves the tracked state alone: a reader saves and restores the graphics state around a form, so
// Do changes nothing for the operators after it.
ContentStreamBuilder& ContentStreamBuilder::XObject(std::string_view resourceName) {
  AppendResourceOperator(resourceName, "Do");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::Shading(std::string_view resourceName) {
  AppendResourceOperator(resourceName, "sh");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::FillColor(const core::OfficeColor& color) {
  // The operator is skipped only if the tracked text state still matches the buffer; after a
  // foreign write the known colour may no longer be in force.
  if (SyncTextState() && text_->KnownFillColor && *text_->KnownFillColor == color) return *this;
  const core::OfficeColor::NormalizedRgb rgb = color.ToNormalizedRgb();
  trackedFillColor_ = color;
  AppendF(buffer_, rgb.red);
  buffer_.push_back(' ');
  AppendF(buffer_, rgb.green);
  buffer_.push_back(' ');
  AppendF(buffer_, rgb.blue);
  buffer_.append(" rg\n");
  // While synthetic bold is on, the stroke colour follows the fill colour.
  if (text_ && text_->SyntheticBold) StrokeColor(color);
  if (text_ && text_->InTextObject) {
    text_->KnownFillColor = color;
    // Comes last so that the recorded position covers both rg and the RG that may follow it.
    OwnWrite();
  }
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::FillGray(double gray) {
  const core::OfficeColor color = core::OfficeColor::FromNormalizedRgb(gray, gray, gray, 255);
  trackedFillColor_ = color;
  AppendF(buffer_, gray);
  buffer_.append(" g\n");
  if (text_) {
    // Forgets the known colour, so the next FillColor is not skipped by matching the colour in
    // force before this g.
    text_->KnownFillColor.reset();
    if (text_->SyntheticBold) StrokeColor(color);
  }
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::StrokeColor(const core::OfficeColor& color) {
  const core::OfficeColor::NormalizedRgb rgb = color.ToNormalizedRgb();
  AppendF(buffer_, rgb.red);
  buffer_.push_back(' ');
  AppendF(buffer_, rgb.green);
  buffer_.push_back(' ');
  AppendF(buffer_, rgb.blue);
  buffer_.append(" RG\n");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::LineWidth(double width, bool precise) {
  if (precise) {
    PdfNumberFormatter::AppendPrecise(buffer_, width);
  } else {
    AppendF(buffer_, width);
  }
  buffer_.append(" w\n");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::LineCap(int cap) {
  AppendInt(buffer_, cap);
  buffer_.append(" J\n");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::LineJoin(int join) {
  AppendInt(buffer_, join);
  buffer_.append(" j\n");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::MiterLimit(double limit) {
  AppendF(buffer_, limit);
  buffer_.append(" M\n");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::StrokeDash(std::span<const double> pattern, double phase) {
  // Checked up front because a throw from AppendF midway would leave an unclosed bracket in the
  // buffer. A pattern of 3 and 1.5 with phase 0 gives [3 1.5] 0 d; an empty one gives [] 0 d, a
  // solid line.
  for (const double value : pattern) RequireFinite(value);
  RequireFinite(phase);
  buffer_.push_back('[');
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (i > 0) buffer_.push_back(' ');
    AppendF(buffer_, pattern[i]);
  }
  buffer_.append("] ");
  AppendF(buffer_, phase);
  buffer_.append(" d\n");
  return *this;
}

namespace {

void AppendNumbers(std::string& out, std::initializer_list<double> values, bool precise) {
  // Checks the whole list first, so no operand is written when one is not finite.
  for (const double value : values) RequireFinite(value);
  bool first = true;
  for (const double value : values) {
    if (!first) out.push_back(' ');
    first = false;
    if (precise) {
      PdfNumberFormatter::AppendPrecise(out, value);
    } else {
      ContentStreamBuilder::AppendF(out, value);
    }
  }
}

}  // namespace

// Writes no space before its operands and no newline after m; the buffer must already end in white
// space or be empty. MoveTo(0, 0), LineTo(10, 5) and StrokePath give 0 0 m 10 5 l S.
ContentStreamBuilder& ContentStreamBuilder::MoveTo(double x, double y, bool precise) {
  AppendNumbers(buffer_, {x, y}, precise);
  buffer_.append(" m");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::LineTo(double x, double y, bool precise) {
  buffer_.push_back(' ');
  AppendNumbers(buffer_, {x, y}, precise);
  buffer_.append(" l");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::CubicTo(double x1, double y1, double x2, double y2, double x3,
                                                    double y3) {
  buffer_.push_back(' ');
  AppendNumbers(buffer_, {x1, y1, x2, y2, x3, y3}, false);
  buffer_.append(" c");
  return *this;
}

// Starts without a separating space, like MoveTo.
ContentStreamBuilder& ContentStreamBuilder::Rectangle(double x, double y, double width, double height,
                                                      bool precise) {
  AppendNumbers(buffer_, {x, y, width, height}, precise);
  buffer_.append(" re");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::StrokePath() {
  buffer_.append(" S\n");
  return *this;
}

// Nonzero winding by default; the starred operator selects the even-odd rule.
ContentStreamBuilder& ContentStreamBuilder::FillPath(bool nonZero) {
  buffer_.append(nonZero ? " f\n" : " f*\n");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::FillStrokePath(bool nonZero) {
  buffer_.append(nonZero ? " B\n" : " B*\n");
  return *this;
}

// W only marks the path; the clip takes effect with the painting operator that must follow, so the
// line stays open here.
ContentStreamBuilder& ContentStreamBuilder::ClipPath(bool nonZero) {
  buffer_.append(nonZero ? " W" : " W*");
  return *this;
}

ContentStreamBuilder& ContentStreamBuilder::TransformMatrix(double a, double b, double c, double d, double e,
                                                            double f) {
  AppendTransformMatrix(buffer_, a, b, c, d, e, f, false);
  return *this;
}

}  // namespace marlune::pdf
