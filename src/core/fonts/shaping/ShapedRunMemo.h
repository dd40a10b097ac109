#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfTextShapingOptions.h"

namespace marlune::core::fonts {

// One glyph usage recorded while shaping: a text record, or a scalar record
// when Text is none.
// A run reported to the shaped-run recorder while shaping: its text, and
// whether only Latin ligatures were applied to it.
struct RecordedRun {
  std::u16string Text;
  bool LigatureOnly;
};

struct GlyphUsageRecord {
  std::optional<std::u16string> Text;
  std::int32_t GlyphId = 0;
  char32_t Scalar = 0;
};

class PdfTrueTypeFontProgram;

// While one program shapes a text on this thread, the glyph usage it records
// is captured here instead (so a memo hit can replay it) and applied when the
// shaping ends. One capture is current per thread; scopes nest.
class GlyphUsageCapture {
 public:
  explicit GlyphUsageCapture(const PdfTrueTypeFontProgram* program);
  ~GlyphUsageCapture();
  GlyphUsageCapture(const GlyphUsageCapture&) = delete;
  GlyphUsageCapture& operator=(const GlyphUsageCapture&) = delete;

  // The current capture when it belongs to the program, else none.
  static GlyphUsageCapture* CurrentFor(const PdfTrueTypeFontProgram* program) noexcept;
  // Ends the capture early (the destructor then does nothing more).
  void Restore() noexcept;
  // Adds a usage unless it repeats the glyph's previous record: applying
  // the same record twice in a row changes nothing, and a run of repeated
  // glyphs (a leader, a rule of dashes) would otherwise replay one record per
  // glyph on every memo hit.
  void Add(GlyphUsageRecord record);

  std::vector<GlyphUsageRecord> Usage;
  std::vector<RecordedRun> ProviderRuns;

 private:
  const PdfTrueTypeFontProgram* program_;
  GlyphUsageCapture* previous_;
  bool active_ = true;
};

// Shaped runs of texts up to 1024 units per parsed font, with the glyph usage
// and provider-run reports made while shaping them, so that a hit can record
// the same usage again. The runs are kept in two generations of at most 1024
// entries and 16,384 glyphs each: new runs go into the recent one, and a hit
// in the older one moves the run back into the recent one. When the recent
// generation is full it becomes the older one and the runs still in the
// older one are dropped. The texts a document keeps showing stay, however
// many one-off texts (numbers, names) pass through, and every look-up and
// addition costs the same whatever the memo holds.
class ShapedRunMemo {
 public:
  static constexpr std::size_t kMaxEntries = 1024;
  static constexpr std::size_t kMaxGlyphs = 0x4000;

  struct Entry {
    std::shared_ptr<const PdfGlyphRun> Run;
    std::vector<GlyphUsageRecord> Usage;
    std::vector<RecordedRun> ProviderRuns;
  };

  std::shared_ptr<const Entry> TryGet(std::u16string_view text, const PdfTextShapingOptions& options) const;
  void Add(std::u16string_view text, const PdfTextShapingOptions& options,
           std::shared_ptr<const Entry> entry);

 private:
  // The diagnostic context is not part of the key: it only names the source
  // in findings, and a run with findings is never kept.
  struct Key {
    std::u16string text;
    std::string fontName;
    std::optional<std::string> language;
    std::shared_ptr<const text::OfficeTextFeatureSettings> features;
    const void* provider;
    std::int32_t mode;
    std::int32_t direction;
    std::int32_t switches;
  };
  // A lookup by the text and the options themselves, so that a hit copies
  // no strings.
  struct Probe {
    std::u16string_view text;
    const PdfTextShapingOptions& options;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& key) const noexcept;
    std::size_t operator()(const Probe& probe) const noexcept;
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const;
    bool operator()(const Probe& a, const Key& b) const;
    bool operator()(const Key& a, const Probe& b) const { return (*this)(b, a); }
  };
  using Entries = std::unordered_map<Key, std::shared_ptr<const Entry>, KeyHash, KeyEqual>;
  struct Generation {
    Entries entries;
    std::size_t glyphs = 0;
  };
  static std::int32_t Switches(const PdfTextShapingOptions& options) noexcept;
  static Key MakeKey(std::u16string_view text, const PdfTextShapingOptions& options);
  static std::size_t GlyphsOf(const Entry& entry) noexcept { return entry.Run->Glyphs().size(); }
  // Makes the recent generation the older one when a run of this many
  // glyphs does not fit into it. Called under the lock.
  void MakeRoomInRecent(std::size_t glyphs) const;

  mutable std::mutex lock_;
  // A look-up may move a run between the generations.
  mutable Generation recent_;
  mutable Generation older_;
};

// Texts proven fully covered by a font: at most 256 printable-ASCII texts of
// at most 16,384 characters in all.
class ScalarCoverageProofs {
 public:
  bool Contains(std::u16string_view text) const;
  void Add(std::u16string_view text);

 private:
  mutable std::mutex lock_;
  std::vector<std::u16string> texts_;
  std::size_t totalLength_ = 0;
};

}  // namespace marlune::core::fonts
