#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::core::fonts {
class PdfTrueTypeFontProgram;
}

namespace marlune::pdf {

class PdfCreateOptions;
class PdfTextRun;

// While a log is open on this thread for one options object, what that
// object does with its fonts is written here in order: the programs its
// face look-ups hand out and the planned fallback runs it resolves (which
// may register fallback families). Doing the same in that order on another
// options object in the same state gives it the same fonts. A look-up that
// hands out what it handed out before for the face adds nothing. Logs nest.
class PdfOptionsFontLog {
 public:
  enum class Action {
    StandardProgram,
    StandardProgramForGeneration,
    NamedProgram,
    NamedProgramForGeneration,
    FallbackRun
  };
  struct Event {
    Action What = Action::StandardProgram;
    PdfStandardFont Standard = PdfStandardFont::Helvetica;
    std::optional<core::fonts::PdfNamedFontFace> Named;
    // What the look-up handed out (null: none).
    const core::fonts::PdfTrueTypeFontProgram* Program = nullptr;
    std::shared_ptr<const PdfTextRun> Run;
  };

  explicit PdfOptionsFontLog(const PdfCreateOptions& options);
  ~PdfOptionsFontLog();
  PdfOptionsFontLog(const PdfOptionsFontLog&) = delete;
  PdfOptionsFontLog& operator=(const PdfOptionsFontLog&) = delete;

  // Faces are looked up for every measurement: with no log open anywhere,
  // reporting costs one load.
  static void ReportStandardProgram(const PdfCreateOptions& options, PdfStandardFont face, bool forGeneration,
                                    const core::fonts::PdfTrueTypeFontProgram* program) {
    if (open_.load(std::memory_order_relaxed) != 0) AddStandardProgram(options, face, forGeneration, program);
  }
  static void ReportNamedProgram(const PdfCreateOptions& options, const core::fonts::PdfNamedFontFace& face,
                                 bool forGeneration, const core::fonts::PdfTrueTypeFontProgram* program) {
    if (open_.load(std::memory_order_relaxed) != 0) AddNamedProgram(options, face, forGeneration, program);
  }
  static void ReportFallbackRun(const PdfCreateOptions& options, const PdfTextRun& run) {
    if (open_.load(std::memory_order_relaxed) != 0) AddFallbackRun(options, run);
  }

  const std::vector<Event>& Events() const noexcept { return events_; }

 private:
  static void AddStandardProgram(const PdfCreateOptions& options, PdfStandardFont face, bool forGeneration,
                                 const core::fonts::PdfTrueTypeFontProgram* program);
  static void AddNamedProgram(const PdfCreateOptions& options, const core::fonts::PdfNamedFontFace& face,
                              bool forGeneration, const core::fonts::PdfTrueTypeFontProgram* program);
  static void AddFallbackRun(const PdfCreateOptions& options, const PdfTextRun& run);

  // The logs open on all threads; each thread reports to its own.
  static std::atomic<int> open_;
  const PdfCreateOptions& options_;
  std::vector<Event> events_;
  PdfOptionsFontLog* previous_;
};

}  // namespace marlune::pdf
