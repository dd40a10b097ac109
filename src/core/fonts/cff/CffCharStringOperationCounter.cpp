/*
 * Runs a glyph's program on a small stack machine to count its operators, including those in the
 * subroutines it calls, without building an outline. The constructor locates the font's tables
 * once and throws NotSupportedError for fonts it cannot use. Count then makes a new machine and
 * list of frames per call, so one glyph's count does not affect another's. The machine computes
 * real values because an operand may be the number of the next subroutine. A program that breaks
 * off partway yields the count reached so far.
 */
#include "core/fonts/cff/CffCharStringOperationCounter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/Errors.h"

namespace marlune::core::fonts::cff {

namespace {

constexpr std::int32_t kCharStringsOperator = 17;
constexpr std::size_t kTransientSize = 32;

// The bias added to a stored subroutine number: with 1240 subroutines it is 1131, so operand -1131
// calls number 0.
std::int32_t SubroutineBias(std::int32_t count) noexcept {
  if (count < 1240) return 107;
  return count < 33900 ? 1131 : 32768;
}

// One program being run: its bytes [Position, End).
struct Frame {
  std::int64_t Position = 0;
  std::int64_t End = 0;
};

// The operand stack and transient array of one glyph's run.
class Machine {
 public:
  // False on a full stack, which makes Count stop at an operand that no longer fits.
  bool Push(double value) {
    if (stack_.size() >= CffCharStringOperationCounter::kMaximumStack) return false;
    stack_.push_back(value);
    return true;
  }
  // An empty stack gives 0, so a program with too few operands runs on with a defined value.
  double Pop() {
    if (stack_.empty()) return 0;
    const double value = stack_.back();
    stack_.pop_back();
    return value;
  }
  std::size_t Size() const noexcept { return stack_.size(); }
  void Clear() noexcept { stack_.clear(); }

  // The arithmetic and storage operators (escape 12 x); false for any
  // other x.
  bool Escape(int op) {
    switch (op) {
      case 3: {  // and
        const double b = Pop();
        const double a = Pop();
        return Push(a != 0 && b != 0 ? 1 : 0);
      }
      case 4: {  // or
        const double b = Pop();
        const double a = Pop();
        return Push(a != 0 || b != 0 ? 1 : 0);
      }
      case 5:  // not
        return Push(Pop() == 0 ? 1 : 0);
      case 9:  // abs
        return Push(std::fabs(Pop()));
      case 10: {  // add
        const double b = Pop();
        return Push(Pop() + b);
      }
      case 11: {  // sub
        // The top of the stack is the right-hand operand, so it is popped first: 7 then 2 gives 5.
        const double b = Pop();
        return Push(Pop() - b);
      }
      case 12: {  // div
        const double b = Pop();
        const double a = Pop();
        // Division by zero gives 0 here.
        return Push(b == 0 ? 0 : a / b);
      }
      case 14:  // neg
        return Push(-Pop());
      case 15: {  // eq
        const double b = Pop();
        return Push(Pop() == b ? 1 : 0);
      }
      case 18:  // drop
        Pop();
        return true;
      case 20: {  // put
        // The position lies above the value. A position outside the array stores nothing, yet both
        // operands are still consumed.
        const std::size_t at = Index(Pop());
        const double value = Pop();
        if (at < kTransientSize) transient_[at] = value;
        return true;
      }
      case 21: {  // get
        const std::size_t at = Index(Pop());
        return Push(at < kTransientSize ? transient_[at] : 0);
      }
      case 22: {  // ifelse
        const double v2 = Pop();
        const double v1 = Pop();
        const double s2 = Pop();
        const double s1 = Pop();
        // Operands 1 2 5 7 give 1, because 5 <= 7 picks the first; with 7 5 at the end the result
        // is 2.
        return Push(v1 <= v2 ? s1 : s2);
      }
      case 23:  // random: any value in (0, 1]; the count does not depend on it
        return Push(1);
      case 24: {  // mul
        const double b = Pop();
        return Push(Pop() * b);
      }
      case 26: {  // sqrt
        const double a = Pop();
        return Push(a > 0 ? std::sqrt(a) : 0);
      }
      case 27: {  // dup
        const double a = Pop();
        return Push(a) && Push(a);
      }
      case 28: {  // exch
        const double b = Pop();
        const double a = Pop();
        // Pushed in popping order, which leaves the former second value on top.
        return Push(b) && Push(a);
      }
      case 29: {  // index
        const double i = Pop();
        if (stack_.empty()) return Push(0);
        // Counts back from the top after the index itself is popped. A negative index copies the
        // top, and one too large copies the bottom: with three values, 9 becomes 2.
        const std::size_t back = i < 0 ? 0 : std::min(Index(i), stack_.size() - 1);
        return Push(stack_[stack_.size() - 1 - back]);
      }
      case 30: {  // roll
        const double j = Pop();
        const double n = Pop();
        const std::size_t count = std::min(Index(n), stack_.size());
        // An empty group has nothing to roll and would make the remainder below divide by zero.
        if (count == 0 || !std::isfinite(j)) return true;
        const auto first = stack_.end() - static_cast<std::ptrdiff_t>(count);
        const auto shift = static_cast<std::int64_t>(j) % static_cast<std::int64_t>(count);
        const auto by =
            static_cast<std::ptrdiff_t>(shift < 0 ? shift + static_cast<std::int64_t>(count) : shift);
        // Positive shifts move values towards the top: a b c with count 3 and shift 1 becomes c a
        // b. Shift -1 turns into 2 above and gives b c a.
        std::rotate(first, stack_.end() - by, stack_.end());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  static std::size_t Index(double value) noexcept {
    // Drops the fraction, so 2.7 is 2. Negative, huge and NaN values become the largest size_t,
    // which the callers' bounds tests reject or cut down.
    return value >= 0 && value < 1e9 ? static_cast<std::size_t>(value) : static_cast<std::size_t>(-1);
  }

  std::vector<double> stack_;
  // Starts as zeros for each glyph, so reading a slot before any put gives 0.
  std::array<double, kTransientSize> transient_{};
};

}  // namespace

// In CFF1 the name, Top DICT, string and global subroutine indexes follow the header back to back,
// so each is found from the end of the one before. The strings are read only for that end. The
// reads use cff_, as the parameter has been moved from.
CffCharStringOperationCounter::CffCharStringOperationCounter(std::string cff, std::int32_t glyphCount)
    : cff_(std::move(cff)) {
  if (cff_.size() < 4 || cff_[0] != 1) throw NotSupportedError("Only CFF1 charstrings can be counted.");
  const auto headerSize = static_cast<unsigned char>(cff_[2]);
  const CffIndex names = ReadIndex(cff_, headerSize);
  const CffIndex topDicts = ReadIndex(cff_, names.End);
  if (topDicts.Count < 1) throw NotSupportedError("The CFF data has no Top DICT.");
  const CffIndex strings = ReadIndex(cff_, topDicts.End);
  globalSubrs_ = ReadIndex(cff_, strings.End);
  const auto [topStart, topLength] = topDicts.GetObject(0);
  const std::int64_t charStringsAt =
      FindTopDictionaryInteger(cff_, kCharStringsOperator, topStart, topLength);
  if (charStringsAt <= 0 || charStringsAt >= static_cast<std::int64_t>(cff_.size()))
    throw NotSupportedError("The CFF Top DICT does not expose a valid CharStrings offset.");
  charStrings_ = ReadIndex(cff_, charStringsAt);
  // With equal counts, Count can test a glyph id against the CharStrings index alone before it
  // looks up the glyph's dictionary.
  if (charStrings_.Count != glyphCount)
    throw NotSupportedError("The CFF CharStrings count does not match the glyph count.");
  // Lists each glyph id from 0 up, so that the dictionaries are read for the whole font and not
  // for a subset.
  std::vector<std::int32_t> glyphs(static_cast<std::size_t>(glyphCount));
  std::iota(glyphs.begin(), glyphs.end(), 0);
  dictionaries_ = ReadFontDictionaries(cff_, ReadDict(cff_, topStart, topLength), glyphCount, glyphs);
}

std::int64_t CffCharStringOperationCounter::Count(std::int32_t glyphId, std::int64_t limit) const {
  if (glyphId < 0 || glyphId >= charStrings_.Count) return 0;
  // Local subroutines belong to the glyph's font dictionary, so the same call number can mean
  // different code in two glyphs.
  const CffIndex& localSubrs =
      dictionaries_.Dictionaries[dictionaries_.GlyphDictionary[static_cast<std::size_t>(glyphId)]].Subrs;
  const auto byteAt = [this](std::int64_t at) {
    return static_cast<unsigned char>(cff_[static_cast<std::size_t>(at)]);
  };
  Machine machine;
  std::int64_t stems = 0;
  std::int64_t operations = 0;
  const auto [start, length] = charStrings_.GetObject(glyphId);
  // Calls are kept in this list instead of recursing; the last frame is the one running.
  std::vector<Frame> frames{{start, static_cast<std::int64_t>(start) + length}};
  while (!frames.empty() && operations <= limit) {
    Frame& frame = frames.back();
    if (frame.Position >= frame.End) {
      frames.pop_back();  // a subroutine may end without return
      continue;
    }
    const std::int64_t end = frame.End;
    const int lead = byteAt(frame.Position++);
    if (lead >= 32 || lead == 28) {
      double value = 0;
      std::int64_t size = 0;
      if (lead <= 246) {
        value = lead - 139;
      } else if (lead <= 254) {
        size = 1;
        // Cut-off data leaves the main loop, and the operators counted until then are the result.
        if (end - frame.Position < size) break;
        const int next = byteAt(frame.Position);
        value = lead <= 250 ? (lead - 247) * 256 + next + 108 : -(lead - 251) * 256 - next - 108;
      } else {
        size = lead == 28 ? 2 : 4;
        if (end - frame.Position < size) break;
        std::uint32_t bits = 0;
        for (std::int64_t k = 0; k < size; ++k) bits = (bits << 8) | byteAt(frame.Position + k);
        value = lead == 28 ? static_cast<std::int16_t>(bits) : static_cast<std::int32_t>(bits) / 65536.0;
      }
      frame.Position += size;
      if (!machine.Push(value)) break;
      continue;
    }
    // Only operators count; the operand branch above has already gone back to the loop.
    ++operations;
    // Leaves the loop with callers still listed, since endchar ends the glyph from any depth.
    if (lead == 14) break;  // endchar
    if (lead == 11) {       // return
      // In the glyph's own program this empties the list and so ends the count.
      frames.pop_back();
      continue;
    }
    if (lead == 10 || lead == 29) {  // callsubr, callgsubr
      const CffIndex& subrs = lead == 10 ? localSubrs : globalSubrs_;
      const double index = std::round(machine.Pop()) + SubroutineBias(subrs.Count);
      // The list may hold the glyph's program plus kMaximumNesting calls. A number outside the
      // index ends the count.
      if (frames.size() > static_cast<std::size_t>(kMaximumNesting) || index < 0 || index >= subrs.Count)
        break;
      const auto [subrStart, subrLength] = subrs.GetObject(static_cast<std::int32_t>(index));
      // The caller's position is already past the call, so it resumes there. Adding a frame may
      // move the list, so the frame reference must not be used after this.
      frames.push_back({subrStart, static_cast<std::int64_t>(subrStart) + subrLength});
      continue;
    }
    if (lead == 1 || lead == 3 || lead == 18 || lead == 23 || lead == 19 || lead == 20) {
      stems += static_cast<std::int64_t>(machine.Size() / 2);
      // The stems just added belong to this mask: ten stems take two bytes. If that passes the end
      // of the program, the test at the top of the loop drops the frame.
      if (lead == 19 || lead == 20) frame.Position += (stems + 7) / 8;  // the mask bytes
      machine.Clear();
      continue;
    }
    if (lead == 12) {
      if (frame.Position >= end) break;
      // Arithmetic operators leave their results for later ones, so the stack is cleared only when
      // Escape reports false.
      if (!machine.Escape(byteAt(frame.Position++))) machine.Clear();  // flex and the rest draw
      continue;
    }
    machine.Clear();  // path and reserved operators
  }
  // A result of limit + 1 means more than the limit: with limit 100, a glyph of 5000 operators
  // stops at 101.
  return std::min(operations, limit + 1);
}

}  // namespace marlune::core::fonts::cff
