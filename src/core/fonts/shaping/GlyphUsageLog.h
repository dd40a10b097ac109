#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/fonts/shaping/ShapedRunMemo.h"

namespace marlune::core::fonts {

class PdfTrueTypeFontProgram;

// While a log is open on this thread, every glyph usage a program takes in
// (recorded directly or applied from a capture) is also written here with
// the program that took it, so that the same usage can be given to another
// program later. The usage is a set: each distinct usage is kept once, in
// no particular order, however often its glyph is shaped (a paragraph of
// millions of words takes a few hundred). Logs nest: each open log sees
// every usage.
class GlyphUsageLog {
 public:
  struct Entry {
    const PdfTrueTypeFontProgram* Program = nullptr;
    GlyphUsageRecord Record;
  };
  struct EntryHash {
    std::size_t operator()(const Entry& entry) const noexcept;
  };
  struct EntryEqual {
    bool operator()(const Entry& a, const Entry& b) const noexcept;
  };
  using EntrySet = std::unordered_set<Entry, EntryHash, EntryEqual>;

  GlyphUsageLog();
  ~GlyphUsageLog();
  GlyphUsageLog(const GlyphUsageLog&) = delete;
  GlyphUsageLog& operator=(const GlyphUsageLog&) = delete;

  // Usage is recorded glyph by glyph: with no log open anywhere, reporting
  // costs one load.
  static void Report(const PdfTrueTypeFontProgram* program, std::int32_t glyphId, char32_t scalar) {
    if (open_.load(std::memory_order_relaxed) != 0)
      ReportToOpenLogs(program, {std::nullopt, glyphId, scalar});
  }
  static void Report(const PdfTrueTypeFontProgram* program, std::int32_t glyphId, std::u16string_view text) {
    if (open_.load(std::memory_order_relaxed) != 0)
      ReportToOpenLogs(program, {std::u16string(text), glyphId, 0});
  }
  static void Report(const PdfTrueTypeFontProgram* program, const std::vector<GlyphUsageRecord>& records) {
    if (open_.load(std::memory_order_relaxed) != 0)
      for (const GlyphUsageRecord& record : records) ReportToOpenLogs(program, record);
  }

  const EntrySet& Entries() const noexcept { return entries_; }

 private:
  static void ReportToOpenLogs(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record);
  void Add(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record);

  // The logs open on all threads; each thread reports to its own.
  static std::atomic<int> open_;

  EntrySet entries_;
  GlyphUsageLog* previous_;
};

}  // namespace marlune::core::fonts
