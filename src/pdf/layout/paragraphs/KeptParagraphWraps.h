#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/paragraphs/ParagraphWrapFontEffects.h"
#include "pdf/layout/passes/PdfLayoutDiagnosticBuffer.h"

namespace marlune::pdf {

class PdfCreateOptions;

// A paragraph wrap is known by its block and options instance ids, the
// style's identity, then the frame and the sizes.
using ParagraphWrapKey =
    std::tuple<std::uint64_t, std::uint64_t, std::uintptr_t, double, double, double, double, double>;

// What a body frame changes of the plain frame of its page options and
// margins: the header or footer it leaves out on one page variant, and the
// header or footer it moves by the space the frame gives it.
struct RunningFrameChanges {
  std::int32_t ClearedVariantPage = 0;
  bool ClearsHeader = false;
  bool ClearsFooter = false;
  bool ProjectsHeader = false;
  bool ProjectsFooter = false;

  auto operator<=>(const RunningFrameChanges&) const = default;
};

// A wrap with what wrapping it reported and, when it was made in options of
// one pass, what it did to their fonts, so that whoever reuses it in
// another pass can report and do that again.
struct RecordedParagraphWrap {
  std::shared_ptr<const RichWrapResult> Wrap;
  std::shared_ptr<const std::vector<PdfLayoutDiagnosticBuffer::Action>> Diagnostics;
  std::shared_ptr<const ParagraphWrapFontEffects> FontEffects;
};

// The plain paragraph wraps of placed blocks, kept from one layout pass for
// the next: a document laid out again (for its table of contents, or for
// the page count its running content shows) wraps its body again in the
// same frames. Wraps made in options that outlive the pass are kept as they
// are. The body under running content is laid out in frame options every
// pass makes afresh: a frame of the same page options, margins and changes
// as one of an earlier pass stands for it, and its wraps are kept only with the
// font effects they had, which the taker replays into its own frame. A
// wrap is handed out again only while its options measure as they did
// (before the wrap, for a frame), and taking it reports its diagnostics to
// the current pass. At most kMaxSegments segments and kMaxRunningFrames
// frames are kept; wraps beyond that are made again.
class KeptParagraphWraps {
 public:
  static constexpr std::size_t kMaxSegments = 16384;
  static constexpr std::size_t kMaxRunningFrames = 64;

  void AddRunningFrame(const PdfCreateOptions& page, double top, double bottom,
                       const RunningFrameChanges& changes, const PdfCreateOptions& frame);
  bool IsRunningFrame(const PdfCreateOptions& options) const;

  void Keep(const ParagraphWrapKey& key, RecordedParagraphWrap wrap, const PdfCreateOptions& options);
  std::optional<RecordedParagraphWrap> Take(const ParagraphWrapKey& key, PdfCreateOptions& options);
  std::size_t Segments() const noexcept { return segments_; }

 private:
  struct Kept {
    RecordedParagraphWrap Recorded;
    std::int64_t FontRevision = 0;
    std::int64_t MeasurementRevision = 0;
    std::size_t Segments = 0;
  };
  // The key a wrap is kept under: a frame's id gives way to its stand-in's.
  ParagraphWrapKey StoredKey(ParagraphWrapKey key) const;

  std::map<ParagraphWrapKey, Kept> wraps_;
  std::size_t segments_ = 0;
  // The first frame of each page options, margins and changes, and the
  // stand-in of every frame of those.
  std::map<std::tuple<std::uint64_t, double, double, RunningFrameChanges>, std::uint64_t> runningFrames_;
  std::map<std::uint64_t, std::uint64_t> standIns_;
};

}  // namespace marlune::pdf
