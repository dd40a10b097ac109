/*
 * Keeps shaped runs for reuse and collects the glyph usage reported while shaping. Captures form a
 * stack on each thread: the constructor makes a capture current, and Restore or the destructor
 * brings back the one before. The run memo hashes stored keys and look-up probes alike, searches
 * the recent generation before the older one, and touches both only under its lock. The coverage
 * proofs are a small list with a lock of its own that takes no more texts once full.
 */
#include "core/fonts/shaping/ShapedRunMemo.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace marlune::core::fonts {

namespace {

constexpr std::size_t kMaxProofs = 256;
constexpr std::size_t kMaxProofLength = 256;
constexpr std::size_t kMaxProofTotal = 0x4000;

thread_local GlyphUsageCapture* currentCapture = nullptr;

// Both KeyHash overloads come through here, because a probe finds a stored key only if the two
// hash alike. Font name, features and provider are left out; keys that differ just in those
// collide and are told apart by KeyEqual.
std::size_t HashKey(std::u16string_view text, std::int32_t mode, std::int32_t direction,
                    std::int32_t switches, const std::optional<std::string>& language) noexcept {
  std::size_t hash = std::hash<std::u16string_view>{}(text);
  hash = hash * 31 + static_cast<std::size_t>(mode);
  hash = hash * 31 + static_cast<std::size_t>(direction);
  hash = hash * 31 + static_cast<std::size_t>(switches);
  return hash * 31 + (language ? std::hash<std::string>{}(*language) : 0);
}

}  // namespace

GlyphUsageCapture::GlyphUsageCapture(const PdfTrueTypeFontProgram* program)
    : program_(program), previous_(currentCapture) {
  currentCapture = this;
}

GlyphUsageCapture::~GlyphUsageCapture() {
  Restore();
}

// Puts back the previous capture whatever is current now, so nested captures must end innermost
// first and on the thread that made them.
void GlyphUsageCapture::Restore() noexcept {
  if (!active_) return;
  currentCapture = previous_;
  active_ = false;
}

void GlyphUsageCapture::Add(GlyphUsageRecord record) {
  // The records stay few (one per glyph and text), so the glyph's previous
  // record is found by looking back.
  for (auto it = Usage.rbegin(); it != Usage.rend(); ++it) {
    // Only the glyph's latest record counts: glyph 5 recorded as a, b, a keeps three records,
    // while glyphs 5, 7, 5 with equal contents for 5 keep two.
    if (it->GlyphId != record.GlyphId) continue;
    if (it->Scalar == record.Scalar && it->Text == record.Text) return;
    break;
  }
  Usage.push_back(std::move(record));
}

GlyphUsageCapture* GlyphUsageCapture::CurrentFor(const PdfTrueTypeFontProgram* program) noexcept {
  return currentCapture && currentCapture->program_ == program ? currentCapture : nullptr;
}

bool ShapedRunMemo::KeyEqual::operator()(const Key& a, const Key& b) const {
  return a.text == b.text && a.fontName == b.fontName && a.language == b.language &&
         *a.features == *b.features && a.provider == b.provider && a.mode == b.mode &&
         a.direction == b.direction && a.switches == b.switches;
}

bool ShapedRunMemo::KeyEqual::operator()(const Probe& a, const Key& b) const {
  const PdfTextShapingOptions& o = a.options;
  return a.text == b.text && o.FontName() == b.fontName &&
         o.Language() == b.language && *o.Values().FeatureSettings == *b.features &&
         o.ShapingProvider().get() == b.provider && static_cast<std::int32_t>(o.ShapingMode()) == b.mode &&
         static_cast<std::int32_t>(o.Direction()) == b.direction && Switches(o) == b.switches;
}

std::size_t ShapedRunMemo::KeyHash::operator()(const Key& key) const noexcept {
  return HashKey(key.text, key.mode, key.direction, key.switches, key.language);
}

std::size_t ShapedRunMemo::KeyHash::operator()(const Probe& probe) const noexcept {
  const PdfTextShapingOptions& o = probe.options;
  return HashKey(probe.text, static_cast<std::int32_t>(o.ShapingMode()),
                 static_cast<std::int32_t>(o.Direction()), Switches(o), o.Language());
}

// Packs the flags into one number, such as 1 | 4 = 5 for usage recording with line controls
// skipped. An option that changes the run but is missing from the key would let different runs
// share an entry.
std::int32_t ShapedRunMemo::Switches(const PdfTextShapingOptions& options) noexcept {
  return (options.RecordUsage() ? 1 : 0) | (options.ThrowOnMissingGlyph() ? 2 : 0) |
         (options.SkipLineControls() ? 4 : 0) | (options.ReportControlCharacters() ? 8 : 0) |
         (options.PreserveLogicalOrder() ? 16 : 0);
}

ShapedRunMemo::Key ShapedRunMemo::MakeKey(std::u16string_view text, const PdfTextShapingOptions& options) {
  return Key{std::u16string(text),
             options.FontName(),
             options.Language(),
             options.Values().FeatureSettings,
             options.ShapingProvider().get(),
             static_cast<std::int32_t>(options.ShapingMode()),
             static_cast<std::int32_t>(options.Direction()),
             Switches(options)};
}

std::shared_ptr<const ShapedRunMemo::Entry> ShapedRunMemo::TryGet(
    std::u16string_view text, const PdfTextShapingOptions& options) const {
  const Probe probe{text, options};
  std::lock_guard guard(lock_);
  if (const auto it = recent_.entries.find(probe); it != recent_.entries.end()) return it->second;
  const auto it = older_.entries.find(probe);
  if (it == older_.entries.end()) return nullptr;
  std::shared_ptr<const Entry> entry = it->second;
  const std::size_t glyphs = GlyphsOf(*entry);
  // The node leaves the older generation before room is made, because MakeRoomInRecent may
  // overwrite that generation and destroy what it holds. Moving the node also spares copying the
  // key.
  Entries::node_type node = older_.entries.extract(it);
  older_.glyphs -= glyphs;
  MakeRoomInRecent(glyphs);
  recent_.entries.insert(std::move(node));
  recent_.glyphs += glyphs;
  return entry;
}

void ShapedRunMemo::Add(std::u16string_view text, const PdfTextShapingOptions& options,
                        std::shared_ptr<const Entry> entry) {
  const std::size_t glyphs = GlyphsOf(*entry);
  if (glyphs > kMaxGlyphs) return;
  Key key = MakeKey(text, options);
  std::lock_guard guard(lock_);
  // Another thread may have shaped the same text meanwhile. The first entry stays, and returning
  // here keeps its glyphs from being counted twice.
  if (recent_.entries.contains(key) || older_.entries.contains(key)) return;
  MakeRoomInRecent(glyphs);
  recent_.entries.emplace(std::move(key), std::move(entry));
  recent_.glyphs += glyphs;
}

void ShapedRunMemo::MakeRoomInRecent(std::size_t glyphs) const {
  // With 16,000 glyphs held, a run of 384 still fits at exactly 16,384, while one of 385 starts a
  // new generation.
  if (recent_.entries.size() < kMaxEntries && recent_.glyphs + glyphs <= kMaxGlyphs) return;
  older_ = std::move(recent_);
  // A moved-from map has unspecified contents and the glyph count is merely copied, so both are
  // reset.
  recent_ = Generation{};
}

bool ScalarCoverageProofs::Contains(std::u16string_view text) const {
  if (text.empty() || text.size() > kMaxProofLength) return false;
  std::lock_guard guard(lock_);
  return std::find(texts_.begin(), texts_.end(), text) != texts_.end();
}

void ScalarCoverageProofs::Add(std::u16string_view text) {
  if (text.empty() || text.size() > kMaxProofLength) return;
  if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c > 0x7E; })) return;
  std::lock_guard guard(lock_);
  if (texts_.size() >= kMaxProofs || std::find(texts_.begin(), texts_.end(), text) != texts_.end()) return;
  // This limit can bind before the count does: 64 texts of 256 units already reach 16,384. A
  // shorter text may still fit later.
  if (totalLength_ + text.size() > kMaxProofTotal) return;
  texts_.emplace_back(text);
  totalLength_ += text.size();
}

}  // namespace marlune::core::fonts
