#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "pdf/layout/PdfLayoutDiagnosticBuffer.h"
#include "pdf/layout/RichRunLineBreaker.h"

namespace marlune::pdf {

class PdfCreateOptions;

// A paragraph wrap is known by its block and options instance ids, the
// style's identity, then the frame and the sizes.
using ParagraphWrapKey =
    std::tuple<std::uint64_t, std::uint64_t, std::uintptr_t, double, double, double, double, double>;

// A wrap with what wrapping it reported, so that whoever reuses it in
// another pass can report that again.
struct RecordedParagraphWrap {
  std::shared_ptr<const RichWrapResult> Wrap;
  std::shared_ptr<const std::vector<PdfLayoutDiagnosticBuffer::Action>> Diagnostics;
};

// The plain paragraph wraps of placed blocks, kept from one layout pass for
// the next: a document laid out again for its table of contents wraps its
// body again in the same frames. Only wraps
// made in options that outlive the pass are kept (the key holds their
// instance id): wrapping records glyph usage and font fallbacks in its
// options, which a later pass's options of their own would then lack. A
// wrap is handed out again only while its options measure as they did when
// it was made, and taking it reports its diagnostics to the current pass.
// At most kMaxSegments segments are kept; wraps beyond that are made again.
class KeptParagraphWraps {
 public:
  static constexpr std::size_t kMaxSegments = 16384;

  // Every pass makes its running-content frames afresh: a frame of the
  // same base options and margins as one of an earlier pass stands for the
  // earlier one, so the wraps made in it are found again.
  void AddRunningFrame(const PdfCreateOptions& base, double top, double bottom,
                       const PdfCreateOptions& frame);

  void Keep(const ParagraphWrapKey& key, RecordedParagraphWrap wrap, const PdfCreateOptions& options);
  std::optional<RecordedParagraphWrap> Take(const ParagraphWrapKey& key, const PdfCreateOptions& options);
  std::size_t Segments() const noexcept { return segments_; }

 private:
  struct Kept {
    RecordedParagraphWrap Recorded;
    std::int64_t FontRevision = 0;
    std::int64_t MeasurementRevision = 0;
    std::size_t Segments = 0;
  };
  std::map<ParagraphWrapKey, Kept> wraps_;
  std::size_t segments_ = 0;
};

}  // namespace marlune::pdf
