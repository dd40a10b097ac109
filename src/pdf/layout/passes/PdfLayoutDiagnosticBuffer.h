#pragma once

#include <functional>
#include <vector>

namespace marlune::pdf {

class PdfConversionReport;

// Holds back the diagnostics a layout pass reports until the pass is
// accepted. Buffers stack per thread: a new buffer becomes the innermost one,
// and Commit or Dispose (or the destructor) makes the enclosing one current
// again. A buffer closed out of order is unlinked from the stack, so the
// buffers opened after it stay usable.
class PdfLayoutDiagnosticBuffer {
 public:
  using Action = std::function<void()>;

  explicit PdfLayoutDiagnosticBuffer(const PdfConversionReport* report);
  // A buffer that collects for every report: it records what a piece of
  // layout reports, so that a later pass reusing that piece's result can
  // report it again (each recorded action reports to its own report).
  struct EveryReport {};
  explicit PdfLayoutDiagnosticBuffer(EveryReport);
  ~PdfLayoutDiagnosticBuffer() { Dispose(); }
  PdfLayoutDiagnosticBuffer(const PdfLayoutDiagnosticBuffer&) = delete;
  PdfLayoutDiagnosticBuffer& operator=(const PdfLayoutDiagnosticBuffer&) = delete;

  // Appends the action to the innermost open buffer that collects for the
  // report; false when none does (the caller then reports at once).
  static bool TryCapture(const PdfConversionReport* report, Action action);
  // Runs the action now unless a buffer captures it; a captured action
  // goes through capture again when its buffer commits.
  static void Report(const PdfConversionReport* report, const Action& action);

  // Restores the enclosing buffer, then runs the captured actions in order
  // (so an enclosing buffer of the same report may capture them again).
  // A closed buffer is an ObjectDisposedError.
  void Commit();
  // Drops the captured actions; nothing when already closed.
  void Dispose() noexcept;
  // What was captured so far, in order; empty once committed or disposed.
  const std::vector<Action>& Captured() const noexcept { return actions_; }

 private:
  void Close() noexcept;

  PdfLayoutDiagnosticBuffer* previous_;
  const PdfConversionReport* report_;
  std::vector<Action> actions_;
  bool everyReport_ = false;
  bool closed_ = false;
};

}  // namespace marlune::pdf
