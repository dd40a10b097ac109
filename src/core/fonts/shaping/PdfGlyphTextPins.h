#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/fonts/shaping/PdfCanonicalGlyphText.h"
#include "core/fonts/shaping/PdfGlyphInfo.h"

namespace marlune::core::fonts {

// Per font program instance: the text each used glyph is pinned to, and alias
// codes above the glyph-id range that show the same glyph with another text
// (an Identity-H ToUnicode map gives each code one text only).
class PdfGlyphTextPins {
 public:
  struct Alias {
    std::u16string Text;
    std::int32_t Code;
    std::int32_t GlyphId;
  };

  // A missing canonical map is an ArgumentNullError ("canonical").
  PdfGlyphTextPins(std::shared_ptr<const PdfCanonicalGlyphText> canonical, std::int32_t aliasBase,
                   bool allowAliases);

  // The code under which to write the glyph for the text; none when the glyph
  // is written under its own id while its pin says another text.
  std::optional<std::int32_t> TryResolveCode(std::int32_t glyphId, std::u16string_view text);
  // Whether every glyph is already pinned to its own (logical) text, so that
  // TryResolveCode would give each its own id and change nothing.
  bool PinsEachToItsText(const std::vector<PdfGlyphInfo>& glyphs) const;
  // A number no other pins object or state shares: pins are only ever added
  // until Clear, which takes a new one, so a fact found about the pins at one
  // generation holds while it lasts.
  std::uint64_t Generation() const noexcept { return generation_.load(std::memory_order_acquire); }
  std::optional<std::u16string> TryGetPinned(std::int32_t glyphId) const;
  // In ascending code order.
  std::vector<Alias> GetAliases() const;
  void MergeFrom(const PdfGlyphTextPins& other);
  void Clear();

  std::int32_t AliasBase() const noexcept { return aliasBase_; }

 private:
  std::shared_ptr<const PdfCanonicalGlyphText> canonical_;
  std::int32_t aliasBase_;
  bool allowAliases_;
  // A plain mutex: the reader-writer lock of the Windows build's thread
  // library does not keep readers out while a writer changes the maps.
  mutable std::mutex lock_;
  std::unordered_map<std::int32_t, std::u16string> pins_;
  std::map<std::int32_t, std::int32_t> aliases_;  // code -> glyph id
  std::atomic<std::uint64_t> generation_;
};

}  // namespace marlune::core::fonts
