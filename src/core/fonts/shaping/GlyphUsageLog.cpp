/*
 * Keeps the logs open on a thread as a linked list through previous_, with the innermost in a
 * thread-local pointer, and passes each reported usage to all of them. A log must be destroyed on
 * the thread that opened it and in reverse order of opening, because the destructor simply
 * restores the previous pointer.
 */
#include "core/fonts/shaping/GlyphUsageLog.h"

#include <cstdint>
#include <functional>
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

std::size_t GlyphUsageLog::EntryHash::operator()(const Entry& entry) const noexcept {
  constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
  std::uint64_t hash = reinterpret_cast<std::uintptr_t>(entry.Program);
  const auto mix = [&hash](std::uint64_t value) {
    hash = (hash ^ value) * kMultiplier;
    hash ^= hash >> 32;
  };
  // Glyph 5 with scalar 0x41 packs to 0x0000000500000041, so neither value overlaps the other.
  mix(std::uint64_t{static_cast<std::uint32_t>(entry.Record.GlyphId)} << 32 | entry.Record.Scalar);
  if (entry.Record.Text) mix(std::hash<std::u16string>()(*entry.Record.Text));
  return static_cast<std::size_t>(hash);
}

bool GlyphUsageLog::EntryEqual::operator()(const Entry& a, const Entry& b) const noexcept {
  // Programs are compared by address, and a usage with no text differs from one with empty text.
  return a.Program == b.Program && a.Record.GlyphId == b.Record.GlyphId &&
         a.Record.Scalar == b.Record.Scalar && a.Record.Text == b.Record.Text;
}

void GlyphUsageLog::Add(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record) {
  entries_.insert({program, record});
}

void GlyphUsageLog::ReportToOpenLogs(const PdfTrueTypeFontProgram* program, const GlyphUsageRecord& record) {
  for (GlyphUsageLog* log = currentLog; log != nullptr; log = log->previous_) log->Add(program, record);
}

}  // namespace marlune::core::fonts
