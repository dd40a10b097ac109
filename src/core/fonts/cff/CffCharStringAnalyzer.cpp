/*
 * Interprets glyph programs just far enough to follow their subroutine calls. It keeps the
 * operands, since the top one names the subroutine, and the number of stem hints, which sets the
 * length of hint masks; the drawing itself is skipped. Execute reads the bytes and Call recurses
 * into it, both sharing one operand stack. AnalyzeGlyph resets the stack and stems for each glyph,
 * while the operation count and the marks of used global subroutines carry on across glyphs.
 */
#include "core/fonts/cff/CffCharStringAnalyzer.h"

#include <cmath>

namespace marlune::core::fonts::cff {

namespace {

// Type 2 programs store subroutine numbers minus this bias, so that short operands reach more of
// them: among 200 subroutines, operand -107 means number 0.
std::int32_t SubroutineBias(std::int32_t count) {
  if (count < 1240) return 107;
  return count < 33900 ? 1131 : 32768;
}

// The operators that move or draw and use up the whole stack. A one-byte operator that neither
// this list nor the switch in Execute knows is refused.
bool IsPathOperator(int op) {
  switch (op) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
    case 30:
    case 31:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Keeps a view of the font data and a reference to the index, so both must outlive the analyzer.
CffCharStringAnalyzer::CffCharStringAnalyzer(std::string_view cff, const CffIndex& globalSubrs)
    : cff_(cff), globalSubrs_(globalSubrs), globalUsed_(static_cast<std::size_t>(globalSubrs.Count), false) {}

CffCharStringAnalyzer::Outcome CffCharStringAnalyzer::AnalyzeGlyph(const CffIndex& localSubrs,
                                                                   std::vector<bool>& localUsed,
                                                                   std::int64_t start, std::int64_t length) {
  stack_.clear();
  stems_ = 0;
  Step how = Step::Continue;
  return Execute({localSubrs, localUsed}, 0, start, start + length, how);
}

CffCharStringAnalyzer::Outcome CffCharStringAnalyzer::Call(const Locals& locals, const CffIndex& subrs,
                                                           std::vector<bool>& used, int depth, Step& how) {
  // The glyph's own program runs at depth 0, so subroutines can run down to depth 10 and a call
  // from there is refused.
  if (stack_.empty() || depth >= kMaximumNesting) return Outcome::Refused;
  const double operand = stack_.back();
  stack_.pop_back();
  const double rounded = std::round(operand);
  // Operands can carry fractions, but a subroutine number must be whole within a tiny tolerance.
  if (std::fabs(operand - rounded) > 0.00001) return Outcome::Refused;
  const double index = rounded + SubroutineBias(subrs.Count);
  // Compared as a double, before the conversion, so a number out of range never reaches the cast.
  if (index < 0 || index >= subrs.Count) return Outcome::Refused;
  const auto number = static_cast<std::int32_t>(index);
  used[static_cast<std::size_t>(number)] = true;
  const auto [start, length] = subrs.GetObject(number);
  return Execute(locals, depth + 1, start, static_cast<std::int64_t>(start) + length, how);
}

CffCharStringAnalyzer::Outcome CffCharStringAnalyzer::Execute(const Locals& locals, int depth,
                                                              std::int64_t position, std::int64_t end,
                                                              Step& how) {
  const auto byteAt = [this](std::int64_t at) {
    return static_cast<unsigned char>(cff_[static_cast<std::size_t>(at)]);
  };
  while (position < end) {
    // Operands count as well as operators, and the count is not reset between glyphs.
    if (++operations_ > kOperationBudget) return Outcome::Refused;
    const int lead = byteAt(position++);
    if (lead >= 32 || lead == 28) {
      std::int64_t size = 0;
      double value = 0;
      if (lead <= 246) {
        value = lead - 139;
      } else if (lead <= 254) {
        size = 1;
        if (end - position < size) return Outcome::Refused;
        const int next = byteAt(position);
        // Two-byte operands: lead 247 with 0 gives 108, the value after the one-byte range ends at
        // 107; lead 251 with 0 gives -108.
        value = lead <= 250 ? (lead - 247) * 256 + next + 108 : -(lead - 251) * 256 - next - 108;
      } else {
        size = lead == 28 ? 2 : 4;
        if (end - position < size) return Outcome::Refused;
        std::uint32_t bits = 0;
        for (std::int64_t k = 0; k < size; ++k) bits = (bits << 8) | byteAt(position + k);
        // Lead 255 holds a 16.16 fixed-point number: bytes 00 01 80 00 give 1.5.
        value = lead == 28 ? static_cast<std::int16_t>(bits) : static_cast<std::int32_t>(bits) / 65536.0;
      }
      position += size;
      stack_.push_back(value);
      continue;
    }
    switch (lead) {
      case 1:
      case 3:
      case 18:
      case 23:
        // Each stem takes two operands. The halving drops an odd one, which is the glyph width:
        // five operands are two stems.
        stems_ += static_cast<std::int64_t>(stack_.size() / 2);
        stack_.clear();
        break;
      case 19:
      case 20: {
        // Operands still waiting before a mask are stems without an operator of their own, so they
        // must be counted before the mask is measured.
        stems_ += static_cast<std::int64_t>(stack_.size() / 2);
        stack_.clear();
        // One bit per stem, rounded up to bytes: nine stems take two. Unless they are skipped, the
        // mask bytes would be read as operators.
        const std::int64_t maskBytes = (stems_ + 7) / 8;
        if (end - position < maskBytes) return Outcome::Refused;
        position += maskBytes;
        break;
      }
      case 12: {
        if (position >= end) return Outcome::Refused;
        const int second = byteAt(position++);
        // Lets through dotsection (0) and the four flex operators (34 to 37), which leave nothing
        // on the stack.
        if (second != 0 && (second < 34 || second > 37)) return Outcome::Refused;
        stack_.clear();
        break;
      }
      case 10:
      case 29: {
        const Outcome called = lead == 10 ? Call(locals, locals.subrs, locals.used, depth, how)
                                          : Call(locals, globalSubrs_, globalUsed_, depth, how);
        if (called != Outcome::Supported) return called;
        // An endchar inside a subroutine ends the whole glyph, so it passes up through every
        // caller; a return ends only the subroutine, and the caller reads on.
        if (how == Step::EndChar) return Outcome::Supported;
        how = Step::Continue;
        break;
      }
      case 11:
        how = Step::Return;
        return Outcome::Supported;
      case 14:
        // The accented form of endchar takes four operands; fewer can only be a width or
        // leftovers.
        if (stack_.size() > 3) return Outcome::AccentedEndChar;
        how = Step::EndChar;
        return Outcome::Supported;
      default:
        if (!IsPathOperator(lead)) return Outcome::Refused;
        stack_.clear();
        break;
    }
  }
  // Running off the end leaves the step at Continue, which a caller treats like a return.
  return Outcome::Supported;
}

}  // namespace marlune::core::fonts::cff
