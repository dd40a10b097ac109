/*
 * Links a thread's open buffers into a chain from the innermost outwards, which a reported action
 * climbs until an open buffer collecting for its report takes it. Closing takes a buffer out of
 * the chain, and only then does a commit replay what it held.
 */
#include "pdf/layout/passes/PdfLayoutDiagnosticBuffer.h"

#include "core/Errors.h"

namespace marlune::pdf {
namespace {

thread_local PdfLayoutDiagnosticBuffer* currentBuffer = nullptr;

}  // namespace

PdfLayoutDiagnosticBuffer::PdfLayoutDiagnosticBuffer(const PdfConversionReport* report)
    : previous_(currentBuffer), report_(report) {
  currentBuffer = this;
}

PdfLayoutDiagnosticBuffer::PdfLayoutDiagnosticBuffer(EveryReport)
    : previous_(currentBuffer), report_(nullptr), everyReport_(true) {
  currentBuffer = this;
}

bool PdfLayoutDiagnosticBuffer::TryCapture(const PdfConversionReport* report, Action action) {
  for (PdfLayoutDiagnosticBuffer* buffer = currentBuffer; buffer != nullptr; buffer = buffer->previous_) {
    if (!buffer->closed_ && (buffer->everyReport_ || buffer->report_ == report)) {
      buffer->actions_.push_back(std::move(action));
      return true;
    }
  }
  return false;
}

void PdfLayoutDiagnosticBuffer::Report(const PdfConversionReport* report, const Action& action) {
  // The captured copy calls Report again, so with two nested buffers for one report the action
  // runs only after both commit, inner first.
  if (!TryCapture(report, [report, action] { Report(report, action); })) action();
}

void PdfLayoutDiagnosticBuffer::Close() noexcept {
  // Unlink this buffer wherever it stands, so a buffer closed out of order
  // leaves no later buffer pointing at it.
  if (currentBuffer == this) {
    currentBuffer = previous_;
  } else {
    for (PdfLayoutDiagnosticBuffer* buffer = currentBuffer; buffer != nullptr; buffer = buffer->previous_) {
      if (buffer->previous_ == this) {
        buffer->previous_ = previous_;
        break;
      }
    }
  }
  closed_ = true;
}

void PdfLayoutDiagnosticBuffer::Commit() {
  if (closed_) throw core::ObjectDisposedError("The layout diagnostic buffer is closed.");
  // Must precede the replay: a buffer still open would capture its own actions again.
  Close();
  // Taken into a local first, so Captured() is already empty while the actions run.
  std::vector<Action> actions = std::move(actions_);
  actions_.clear();
  for (const Action& action : actions) action();
}

void PdfLayoutDiagnosticBuffer::Dispose() noexcept {
  if (closed_) return;
  Close();
  actions_.clear();
}

}  // namespace marlune::pdf
