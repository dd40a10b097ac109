#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fonts/cff/CffStructures.h"

namespace marlune::core::fonts::cff {

// Walks Type 2 glyph programs to find the subroutines they call, under one
// operation budget for all the glyphs of a font, so a hostile font costs
// bounded time. Programs that compute (arithmetic and storage operators) or
// draw an accented character through endchar are refused: their outlines
// would depend on glyphs or values a subset may not keep.
class CffCharStringAnalyzer {
 public:
  enum class Outcome { Supported, Refused, AccentedEndChar };

  static constexpr std::int64_t kOperationBudget = 20'000'000;
  static constexpr int kMaximumNesting = 10;

  CffCharStringAnalyzer(std::string_view cff, const CffIndex& globalSubrs);

  // One glyph program at [start, start + length), with the local subroutines
  // of its font dictionary; marks every subroutine it reaches as used.
  Outcome AnalyzeGlyph(const CffIndex& localSubrs, std::vector<bool>& localUsed, std::int64_t start,
                       std::int64_t length);
  const std::vector<bool>& GlobalUsed() const noexcept { return globalUsed_; }
  std::int64_t Operations() const noexcept { return operations_; }

 private:
  struct Locals {
    const CffIndex& subrs;
    std::vector<bool>& used;
  };
  enum class Step { Continue, Return, EndChar };

  // Success is Return, EndChar or the end of the range.
  Outcome Execute(const Locals& locals, int depth, std::int64_t position, std::int64_t end, Step& how);
  Outcome Call(const Locals& locals, const CffIndex& subrs, std::vector<bool>& used, int depth, Step& how);

  std::string_view cff_;
  const CffIndex& globalSubrs_;
  std::vector<bool> globalUsed_;
  std::vector<double> stack_;
  std::int64_t stems_ = 0;
  std::int64_t operations_ = 0;
};

}  // namespace marlune::core::fonts::cff
