/*
 * Keeps a per-thread chain of open logs and passes every reported usage to each of them. Opening a
 * log puts it at the head, closing it makes the previous one current again, and the Report
 * overloads walk the chain from the head, so logs must close in reverse order of opening and on
 * the thread that opened them.
 */
#include "core/fonts/GlyphUsageLog.h"

#include <string>

namespace marlune::core::fonts {

namespace {

thread_local GlyphUsageLog* currentLog = nullptr;

}  // namespace

GlyphUsageLog::GlyphUsageLog() : previous_(currentLog) {
  currentLog = this;
}

GlyphUsageLog::~GlyphUsageLog() {
  currentLog = previous_;
}

void GlyphUsageLog::Add(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record) {
  // A record that repeats the program's previous one changes nothing when
  // given again: runs of one glyph (leaders, spaces) stay one entry.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    // Entries of other programs are passed over, so only this program's latest record is compared:
    // glyphs 3, 3, 4, 3 leave three entries, 3, 4, 3.
    if (it->Program != program) continue;
    if (it->Record.GlyphId == record.GlyphId && it->Record.Scalar == record.Scalar &&
        it->Record.Text == record.Text)
      return;
    break;
  }
  entries_.push_back({program, record});
}

void GlyphUsageLog::Report(const PdfTrueTypeFontProgram* program, std::int32_t glyphId, char32_t scalar) {
  if (currentLog == nullptr) return;
  const GlyphUsageRecord record{std::nullopt, glyphId, scalar};
  for (GlyphUsageLog* log = currentLog; log != nullptr; log = log->previous_) log->Add(program, record);
}

void GlyphUsageLog::Report(const PdfTrueTypeFontProgram* program, std::int32_t glyphId,
                           std::u16string_view text) {
  // Returning early also spares the copy of the text when no log is open.
  if (currentLog == nullptr) return;
  const GlyphUsageRecord record{std::u16string(text), glyphId, 0};
  for (GlyphUsageLog* log = currentLog; log != nullptr; log = log->previous_) log->Add(program, record);
}

void GlyphUsageLog::Report(const PdfTrueTypeFontProgram* program,
                           const std::vector<GlyphUsageRecord>& records) {
  if (currentLog == nullptr) return;
  for (GlyphUsageLog* log = currentLog; log != nullptr; log = log->previous_)
    for (const GlyphUsageRecord& record : records) log->Add(program, record);
}

}  // namespace marlune::core::fonts
