/*
 * Writes the font look-ups and fallback runs of an options object into the logs open on the
 * current thread. The logs form a stack linked through previous_, with currentLog on top, so they
 * must be closed in reverse order on the thread that opened them. Each Add method walks the whole
 * stack and writes to every log opened for that same options object, compared by address.
 */
#include "pdf/model/options/PdfOptionsFontLog.h"

#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

namespace {

thread_local PdfOptionsFontLog* currentLog = nullptr;

// Whether the face's latest look-up handed out the same program already.
bool Repeats(const std::vector<PdfOptionsFontLog::Event>& events, PdfOptionsFontLog::Action what,
             PdfStandardFont standard, const core::fonts::PdfNamedFontFace* named,
             const core::fonts::PdfTrueTypeFontProgram* program) {
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->What != what) continue;
    // A given named face is compared by value and standard is ignored, which is why
    // AddNamedProgram can pass Helvetica as a filler.
    if (named != nullptr ? !(it->Named && *it->Named == *named) : it->Standard != standard) continue;
    // Only the latest entry for the face counts. Programs A, B, A handed out in turn give three
    // events, while A, A, B give two.
    return it->Program == program;
  }
  return false;
}

}  // namespace

std::atomic<int> PdfOptionsFontLog::open_{0};

PdfOptionsFontLog::PdfOptionsFontLog(const PdfCreateOptions& options)
    : options_(options), previous_(currentLog) {
  currentLog = this;
  // Relaxed order is enough, because the count guards no other data and the list itself belongs to
  // one thread.
  open_.fetch_add(1, std::memory_order_relaxed);
}

PdfOptionsFontLog::~PdfOptionsFontLog() {
  open_.fetch_sub(1, std::memory_order_relaxed);
  currentLog = previous_;
}

void PdfOptionsFontLog::AddStandardProgram(const PdfCreateOptions& options, PdfStandardFont face,
                                           bool forGeneration,
                                           const core::fonts::PdfTrueTypeFontProgram* program) {
  for (PdfOptionsFontLog* log = currentLog; log != nullptr; log = log->previous_) {
    if (&log->options_ != &options) continue;
    const Action what = forGeneration ? Action::StandardProgramForGeneration : Action::StandardProgram;
    if (Repeats(log->events_, what, face, nullptr, program)) continue;
    Event event;
    event.What = what;
    event.Standard = face;
    event.Program = program;
    log->events_.push_back(std::move(event));
  }
}

void PdfOptionsFontLog::AddNamedProgram(const PdfCreateOptions& options,
                                        const core::fonts::PdfNamedFontFace& face, bool forGeneration,
                                        const core::fonts::PdfTrueTypeFontProgram* program) {
  for (PdfOptionsFontLog* log = currentLog; log != nullptr; log = log->previous_) {
    if (&log->options_ != &options) continue;
    const Action what = forGeneration ? Action::NamedProgramForGeneration : Action::NamedProgram;
    if (Repeats(log->events_, what, PdfStandardFont::Helvetica, &face, program)) continue;
    Event event;
    event.What = what;
    event.Named = face;
    event.Program = program;
    log->events_.push_back(std::move(event));
  }
}

void PdfOptionsFontLog::AddFallbackRun(const PdfCreateOptions& options, const PdfTextRun& run) {
  for (PdfOptionsFontLog* log = currentLog; log != nullptr; log = log->previous_) {
    if (&log->options_ != &options) continue;
    Event event;
    event.What = Action::FallbackRun;
    // Shares ownership, so the run lives as long as the event. The run must already be owned by a
    // shared_ptr, or this throws. Runs are not checked for repeats.
    event.Run = run.shared_from_this();
    log->events_.push_back(std::move(event));
  }
}

}  // namespace marlune::pdf
