#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/fonts/shaping/GlyphUsageLog.h"
#include "pdf/model/options/PdfOptionsFontLog.h"

namespace marlune::pdf {

class PdfCreateOptions;

// What wrapping a paragraph did to the fonts of the options it was wrapped
// in: the programs its look-ups loaded, the fallback families it
// registered and the glyphs it used, which the subsets are made of. Options
// made afresh for a later pass lack all of it; replaying it into them, in
// the state the first options had before the wrap, leaves them as if they
// had wrapped the paragraph themselves.
class ParagraphWrapFontEffects {
 public:
  // The revisions the options had before the wrap.
  std::int64_t FontRevision() const noexcept { return fontRevision_; }
  std::int64_t MeasurementRevision() const noexcept { return measurementRevision_; }

  void ReplayInto(PdfCreateOptions& options) const;

 private:
  friend class ParagraphWrapFontRecording;
  // The glyphs one handed-out program took, by the look-up that handed it out.
  struct ProgramUsage {
    std::size_t Lookup = 0;
    std::vector<core::fonts::GlyphUsageRecord> Records;
  };
  std::int64_t fontRevision_ = 0;
  std::int64_t measurementRevision_ = 0;
  std::vector<PdfOptionsFontLog::Event> events_;
  std::vector<ProgramUsage> usage_;
};

// Records what a wrap does to the fonts of its options from construction on.
class ParagraphWrapFontRecording {
 public:
  explicit ParagraphWrapFontRecording(const PdfCreateOptions& options);

  // None when the wrap gave glyphs to a program its options did not hand
  // out during the wrap: that usage could not be replayed.
  std::shared_ptr<const ParagraphWrapFontEffects> Finish() const;

 private:
  std::int64_t fontRevision_;
  std::int64_t measurementRevision_;
  PdfOptionsFontLog lookups_;
  core::fonts::GlyphUsageLog usage_;
};

}  // namespace marlune::pdf
