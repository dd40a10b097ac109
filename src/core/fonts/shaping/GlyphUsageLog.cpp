#include "core/fonts/shaping/GlyphUsageLog.h"

#include <string>

namespace marlune::core::fonts {

namespace {

thread_local GlyphUsageLog* currentLog = nullptr;

}  // namespace

std::atomic<int> GlyphUsageLog::open_{0};

GlyphUsageLog::GlyphUsageLog() : previous_(currentLog) {
  currentLog = this;
  open_.fetch_add(1, std::memory_order_relaxed);
}

GlyphUsageLog::~GlyphUsageLog() {
  open_.fetch_sub(1, std::memory_order_relaxed);
  currentLog = previous_;
}

void GlyphUsageLog::Add(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record) {
  // A record that repeats the program's previous one changes nothing when
  // given again: runs of one glyph (leaders, spaces) stay one entry.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->Program != program) continue;
    if (it->Record.GlyphId == record.GlyphId && it->Record.Scalar == record.Scalar &&
        it->Record.Text == record.Text)
      return;
    break;
  }
  entries_.push_back({program, record});
}

void GlyphUsageLog::ReportToOpenLogs(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record) {
  for (GlyphUsageLog* log = currentLog; log != nullptr; log = log->previous_) log->Add(program, record);
}

}  // namespace marlune::core::fonts
