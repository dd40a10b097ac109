#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fonts/ShapedRunMemo.h"

namespace marlune::core::fonts {

class PdfTrueTypeFontProgram;

// While a log is open on this thread, every glyph usage a program takes in
// (recorded directly or applied from a capture) is also written here with
// the program that took it, so that the same usage can be given to another
// program later. Logs nest: each open log sees every usage.
class GlyphUsageLog {
 public:
  struct Entry {
    const PdfTrueTypeFontProgram* Program = nullptr;
    GlyphUsageRecord Record;
  };

  GlyphUsageLog();
  ~GlyphUsageLog();
  GlyphUsageLog(const GlyphUsageLog&) = delete;
  GlyphUsageLog& operator=(const GlyphUsageLog&) = delete;

  static void Report(const PdfTrueTypeFontProgram* program, std::int32_t glyphId, char32_t scalar);
  static void Report(const PdfTrueTypeFontProgram* program, std::int32_t glyphId, std::u16string_view text);
  static void Report(const PdfTrueTypeFontProgram* program, const std::vector<GlyphUsageRecord>& records);

  const std::vector<Entry>& Entries() const noexcept { return entries_; }

 private:
  void Add(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record);

  std::vector<Entry> entries_;
  GlyphUsageLog* previous_;
};

}  // namespace marlune::core::fonts
