/*
 * Decides under which code a glyph is written so that each code stands for one text. A glyph's
 * first resolve pins it to its canonical text; a request for another text can then only get an
 * alias code, made by adding the scalar to the alias base. Pins and aliases share one mutex, and a
 * pin's text stays unchanged until Clear.
 */
#include "core/fonts/shaping/PdfGlyphTextPins.h"

#include <mutex>

#include "core/Errors.h"
#include "core/fonts/shaping/LogicalText.h"

namespace marlune::core::fonts {

namespace {

// The scalar of a text that is exactly one scalar.
std::optional<char32_t> SingleScalar(std::u16string_view text) {
  if (text.size() == 1 && (text[0] < 0xD800 || text[0] > 0xDFFF)) return text[0];
  // A surrogate pair is joined into one scalar: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
  // 0x1F600.
  if (text.size() == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
    return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (text[1] - 0xDC00);
  return std::nullopt;
}

std::uint64_t NextGeneration() noexcept {
  static std::atomic<std::uint64_t> counter{0};
  // Relaxed order is enough because only the uniqueness of the number counts; the first one handed
  // out is 1.
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

PdfGlyphTextPins::PdfGlyphTextPins(std::shared_ptr<const PdfCanonicalGlyphText> canonical,
                                   std::int32_t aliasBase, bool allowAliases)
    : canonical_(std::move(canonical)),
      aliasBase_(aliasBase),
      allowAliases_(allowAliases),
      generation_(NextGeneration()) {
  if (!canonical_) throw ArgumentNullError("canonical");
}

std::optional<std::int32_t> PdfGlyphTextPins::TryResolveCode(std::int32_t glyphId, std::u16string_view text) {
  if (glyphId <= 0 || text.empty()) return std::nullopt;
  // Most texts are their own logical text: no copy is made for them.
  std::optional<std::u16string> unshaped;
  if (!IsLogicalText(text)) unshaped = ToLogicalText(text);
  const std::u16string_view logical = unshaped ? std::u16string_view(*unshaped) : text;
  {
    std::lock_guard read(lock_);
    const auto it = pins_.find(glyphId);
    if (it != pins_.end() && it->second == logical) return glyphId;
  }
  std::lock_guard write(lock_);
  // The lock was released after the first lookup, so another thread may have pinned or cleared
  // meanwhile; the lookup must be repeated.
  auto it = pins_.find(glyphId);
  if (it == pins_.end()) {
    auto canonical = canonical_->TryGet(glyphId);
    if (!canonical) return std::nullopt;
    // The pin takes the canonical text, not the requested one, so the result does not depend on
    // which text came first.
    it = pins_.emplace(glyphId, std::move(*canonical)).first;
  }
  if (it->second == logical) return glyphId;
  if (!allowAliases_) return std::nullopt;
  const auto scalar = SingleScalar(logical);
  // An alias needs a single scalar that the cmap maps to this very glyph; ligature texts get none.
  if (!scalar || canonical_->Cmap().CoveringGlyph(*scalar) != glyphId) return std::nullopt;
  // With a base of 1000, "A" (65) gets code 1065. The 64-bit sum cannot overflow, and codes past
  // 65535 would not fit four hex digits.
  const std::int64_t code = static_cast<std::int64_t>(aliasBase_) + *scalar;
  if (code >= 65536) return std::nullopt;
  aliases_[static_cast<std::int32_t>(code)] = glyphId;
  return static_cast<std::int32_t>(code);
}

bool PdfGlyphTextPins::PinsEachToItsText(const std::vector<PdfGlyphInfo>& glyphs) const {
  std::lock_guard read(lock_);
  for (const PdfGlyphInfo& glyph : glyphs) {
    if (glyph.GlyphId <= 0 || glyph.Text.empty() || !IsLogicalText(glyph.Text)) return false;
    const auto it = pins_.find(glyph.GlyphId);
    if (it == pins_.end() || it->second != glyph.Text) return false;
  }
  return true;
}

std::optional<std::u16string> PdfGlyphTextPins::TryGetPinned(std::int32_t glyphId) const {
  std::lock_guard read(lock_);
  const auto it = pins_.find(glyphId);
  if (it == pins_.end()) return std::nullopt;
  return it->second;
}

std::vector<PdfGlyphTextPins::Alias> PdfGlyphTextPins::GetAliases() const {
  std::lock_guard read(lock_);
  std::vector<Alias> result;
  result.reserve(aliases_.size());
  for (const auto& [code, glyph] : aliases_)
    result.push_back({ToLogicalText(ScalarToUtf16(static_cast<char32_t>(code - aliasBase_))), code, glyph});
  return result;
}

void PdfGlyphTextPins::MergeFrom(const PdfGlyphTextPins& other) {
  if (&other == this) return;
  std::unordered_map<std::int32_t, std::u16string> pins;
  std::map<std::int32_t, std::int32_t> aliases;
  {
    // Copying under the other object's lock first means the two locks are never held together, so
    // opposite merges cannot deadlock.
    std::lock_guard read(other.lock_);
    pins = other.pins_;
    aliases = other.aliases_;
  }
  std::lock_guard write(lock_);
  // Existing pins win over merged ones, whereas a merged alias replaces an entry with the same
  // code.
  for (auto& [glyph, text] : pins) pins_.try_emplace(glyph, std::move(text));
  for (const auto& [code, glyph] : aliases) aliases_[code] = glyph;
}

void PdfGlyphTextPins::Clear() {
  std::lock_guard write(lock_);
  pins_.clear();
  aliases_.clear();
  generation_.store(NextGeneration(), std::memory_order_release);
}

}  // namespace marlune::core::fonts
