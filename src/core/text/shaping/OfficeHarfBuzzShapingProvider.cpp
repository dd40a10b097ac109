/*
 * Turns a text request into glyphs, clusters and positions in font units. RunShaper picks the
 * font, fills the thread's buffer, shapes it and repairs missing non-breaking hyphens; Shape and
 * ShapeDefaultLatinTokens convert its outcome into their own result types, and both get the glyph
 * texts from ClusterTexts. The intermediate value points into the per-thread buffer, so it must be
 * converted before the same thread shapes again. The static text tests at the end need no font and
 * look at characters alone.
 */
#include "core/text/shaping/OfficeHarfBuzzShapingProvider.h"

#include <hb.h>
#include <unicode/uchar.h>

#include <algorithm>

#include "core/text/OfficeTextElements.h"
#include "core/text/shaping/HarfBuzzFonts.h"

namespace marlune::core::text {

namespace {

// Reusing one buffer per thread avoids an allocation for every request and needs no lock. Each
// call empties it, which invalidates the glyph arrays handed out before.
hb_buffer_t* ThreadBuffer() {
  thread_local std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(),
                                                                           hb_buffer_destroy);
  hb_buffer_reset(buffer.get());
  return buffer.get();
}

// One shaping run. The font is co-owned, but the buffer belongs to the thread, and infos and
// positions point into it: they hold until the next ThreadBuffer call on this thread.
struct Shaped {
  std::shared_ptr<hb_font_t> font;
  hb_buffer_t* buffer;
  unsigned count;
  hb_glyph_info_t* infos;
  hb_glyph_position_t* positions;
  OfficeTextDirection direction;
};

// Each .notdef glyph standing for a non-breaking hyphen the face lacks
// takes the face's hyphen, U+2010 or else the hyphen-minus, as the font
// programs' own character maps give it; false when some other .notdef
// glyph remains.
bool TakeHyphensForNonBreakingHyphens(Shaped& shaped, std::u16string_view text) {
  hb_font_t* font = shaped.font.get();
  const bool vertical = hb_buffer_get_direction(shaped.buffer) == HB_DIRECTION_TTB;
  for (unsigned i = 0; i < shaped.count; ++i) {
    hb_glyph_info_t& info = shaped.infos[i];
    if (info.codepoint != 0) continue;
    hb_codepoint_t hyphen = 0;
    // The cluster is the UTF-16 index where the glyph's text starts, so it leads back to the
    // character that had no glyph. The bounds test comes first because it protects the index.
    if (info.cluster >= text.size() || text[info.cluster] != u'\u2011' ||
        (!hb_font_get_nominal_glyph(font, 0x2010, &hyphen) &&
         !hb_font_get_nominal_glyph(font, u'-', &hyphen)))
      return false;
    info.codepoint = hyphen;
    // The shaper positioned .notdef, so its advance has to be replaced by the hyphen's along the
    // direction of the line. Offsets stay as they were.
    if (vertical) {
      shaped.positions[i].y_advance = hb_font_get_glyph_v_advance(font, hyphen);
    } else {
      shaped.positions[i].x_advance = hb_font_get_glyph_h_advance(font, hyphen);
    }
  }
  return true;
}

// The request's face (its collection index, 0 for a single font), as an
// instance at the request's variation coordinates when it gives any. The
// instance holds the cached face font, which holds the font bytes.
std::shared_ptr<hb_font_t> FontFor(const OfficeTextShapingRequest::Settings& values) {
  std::shared_ptr<hb_font_t> face =
      HarfBuzzFontFor(values.FontData, static_cast<unsigned>(values.FontCollectionIndex.value_or(0)));
  if (values.VariationCoordinates.empty()) return face;
  std::vector<hb_variation_t> variations;
  variations.reserve(values.VariationCoordinates.size());
  for (const auto& [tag, value] : values.VariationCoordinates)
    variations.push_back({hb_tag_from_string(tag.data(), 4), value});
  // The cached font is immutable and shared, so the coordinates go on a new font made from the
  // same face. This instance is not cached: every request with coordinates builds one.
  hb_font_t* instance = hb_font_create(hb_font_get_face(face.get()));
  hb_font_set_variations(instance, variations.data(), static_cast<unsigned>(variations.size()));
  hb_font_make_immutable(instance);
  return std::shared_ptr<hb_font_t>(instance, [face](hb_font_t* font) { hb_font_destroy(font); });
}

// Shapes the request; none when any glyph is .notdef.
std::optional<Shaped> RunShaper(const OfficeTextShapingRequest& request, bool withFeatures) {
  const auto& values = request.Values();
  // Cancellation is looked at once, before any work; a run that has started goes on to its end.
  values.Cancellation.ThrowIfCancellationRequested();
  if (values.Text.empty()) return std::nullopt;
  Shaped shaped{FontFor(values), ThreadBuffer(), 0, nullptr, nullptr, OfficeTextDirection::LeftToRight};
  const auto length = static_cast<int>(values.Text.size());
  hb_buffer_add_utf16(shaped.buffer, reinterpret_cast<const uint16_t*>(values.Text.data()), length, 0,
                      length);
  if (values.Direction == OfficeTextDirection::LeftToRight)
    hb_buffer_set_direction(shaped.buffer, HB_DIRECTION_LTR);
  if (values.Direction == OfficeTextDirection::RightToLeft)
    hb_buffer_set_direction(shaped.buffer, HB_DIRECTION_RTL);
  if (values.Direction == OfficeTextDirection::TopToBottom)
    hb_buffer_set_direction(shaped.buffer, HB_DIRECTION_TTB);
  if (values.Language)
    hb_buffer_set_language(shaped.buffer, hb_language_from_string(values.Language->data(),
                                                                  static_cast<int>(values.Language->size())));
  // Fills in only what is still unset, so a direction or language given above stays. The script is
  // never set here and thus comes from the text, which is why the text must be in the buffer
  // first.
  hb_buffer_guess_segment_properties(shaped.buffer);
  std::vector<hb_feature_t> features;
  // Without the request's settings HarfBuzz still applies its own default features, such as
  // standard ligatures and kerning.
  if (withFeatures) {
    // The range from 0 to the largest unsigned value makes a feature cover the whole text.
    for (const auto& [tag, value] : values.FeatureSettings->Entries())
      features.push_back({hb_tag_from_string(tag.data(), 4), static_cast<std::uint32_t>(value), 0,
                          static_cast<unsigned>(-1)});
  }
  hb_shape(shaped.font.get(), shaped.buffer, features.data(), static_cast<unsigned>(features.size()));
  shaped.infos = hb_buffer_get_glyph_infos(shaped.buffer, &shaped.count);
  shaped.positions = hb_buffer_get_glyph_positions(shaped.buffer, nullptr);
  if (shaped.count == 0) return std::nullopt;
  // The first .notdef hands over to the hyphen replacement, which goes through the whole run
  // itself; so one call decides and the loop ends.
  for (unsigned i = 0; i < shaped.count; ++i) {
    if (shaped.infos[i].codepoint == 0) {
      if (!TakeHyphensForNonBreakingHyphens(shaped, values.Text)) return std::nullopt;
      break;
    }
  }
  // Read back from the buffer because the direction may have been guessed. Anything but
  // right-to-left and top-to-bottom is reported as left-to-right.
  const hb_direction_t direction = hb_buffer_get_direction(shaped.buffer);
  shaped.direction = direction == HB_DIRECTION_RTL   ? OfficeTextDirection::RightToLeft
                     : direction == HB_DIRECTION_TTB ? OfficeTextDirection::TopToBottom
                                                     : OfficeTextDirection::LeftToRight;
  return shaped;
}

// The text of each glyph: the first glyph met of a cluster carries the text
// up to the next cluster start in logical order; the others carry none.
std::vector<std::u16string> ClusterTexts(const Shaped& shaped, std::u16string_view text) {
  // For "office" with an "ffi" ligature the clusters are 0, 1, 4 and 5, giving "o", "ffi", "c" and
  // "e". A right-to-left run brings them in falling order, so the starts are sorted to find where
  // a cluster ends.
  std::vector<std::uint32_t> starts(shaped.count);
  for (unsigned i = 0; i < shaped.count; ++i) starts[i] = shaped.infos[i].cluster;
  // Left-to-right runs come in logical order already.
  if (!std::is_sorted(starts.begin(), starts.end())) std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  std::vector<std::u16string> texts(shaped.count);
  std::vector<bool> seen(starts.size(), false);
  for (unsigned i = 0; i < shaped.count; ++i) {
    const auto at = std::lower_bound(starts.begin(), starts.end(), shaped.infos[i].cluster) - starts.begin();
    // Two glyphs of one cluster, say a base and its mark, share a start: the first takes the text
    // and the second stays empty.
    if (seen[at]) continue;
    seen[at] = true;
    // The last cluster has no next start and runs to the end of the text.
    const std::size_t end = static_cast<std::size_t>(at) + 1 < starts.size() ? starts[at + 1] : text.size();
    texts[i] = text.substr(starts[at], end - starts[at]);
  }
  return texts;
}

// Copies the run into a result that no longer depends on the thread's buffer.
std::optional<OfficeTextShapingResult> ToResult(const Shaped& shaped, std::u16string_view text) {
  auto texts = ClusterTexts(shaped, text);
  std::vector<OfficeShapedGlyph> glyphs;
  std::vector<std::int32_t> clusters;
  glyphs.reserve(shaped.count);
  clusters.reserve(shaped.count);
  const bool vertical = shaped.direction == OfficeTextDirection::TopToBottom;
  for (unsigned i = 0; i < shaped.count; ++i) {
    const auto& info = shaped.infos[i];
    const auto& position = shaped.positions[i];
    // Must be read before the text is moved into the glyph below; an empty text marks a further
    // glyph of a cluster already met.
    const bool continuation = texts[i].empty();
    glyphs.emplace_back(static_cast<std::int32_t>(info.codepoint), std::move(texts[i]),
                        static_cast<std::int32_t>(info.cluster), position.x_advance,
                        vertical ? std::optional<std::int32_t>(-position.y_advance) : std::nullopt,
                        position.x_offset, position.y_offset, continuation);
    clusters.push_back(static_cast<std::int32_t>(info.cluster));
  }
  return OfficeTextShapingResult(std::move(glyphs), std::move(clusters), shaped.direction, std::nullopt);
}

}  // namespace

std::optional<OfficeTextShapingResult> OfficeHarfBuzzShapingProvider::Shape(
    const OfficeTextShapingRequest& request) const {
  const auto shaped = RunShaper(request, true);
  if (!shaped) return std::nullopt;
  return ToResult(*shaped, request.Values().Text);
}

// Gives the same result as Shape, including none when a glyph is missing.
std::optional<OfficeTextShapingResult> OfficeHarfBuzzShapingProvider::ShapeDiagnosedFallback(
    const OfficeTextShapingRequest& request) const {
  return Shape(request);
}

// Shapes with HarfBuzz's default features, ignoring the request's feature settings, and stores
// advances as differences. The three lists run in parallel, one item per glyph.
std::optional<OfficeDefaultLatinTokens> OfficeHarfBuzzShapingProvider::ShapeDefaultLatinTokens(
    const OfficeTextShapingRequest& request) const {
  const auto shaped = RunShaper(request, false);
  if (!shaped) return std::nullopt;
  auto texts = ClusterTexts(*shaped, request.Values().Text);
  OfficeDefaultLatinTokens tokens;
  tokens.Direction = shaped->direction;
  tokens.Tokens.reserve(shaped->count);
  tokens.PlacementAdjustments.reserve(shaped->count);
  tokens.AdvanceAdjustments.reserve(shaped->count);
  for (unsigned i = 0; i < shaped->count; ++i) {
    const auto& info = shaped->infos[i];
    const auto& position = shaped->positions[i];
    const auto cluster = static_cast<std::int32_t>(info.cluster);
    tokens.Tokens.push_back(
        {std::move(texts[i]), static_cast<std::int32_t>(info.codepoint), cluster, cluster});
    tokens.PlacementAdjustments.push_back(position.x_offset);
    // The nominal advance comes from the font that shaped the run, variations included, so only
    // the shaper's own change remains: 520 against 540 gives -20.
    tokens.AdvanceAdjustments.push_back(position.x_advance -
                                        hb_font_get_glyph_h_advance(shaped->font.get(), info.codepoint));
  }
  return tokens;
}

bool IOfficeTextShapingProvider::RequiresComplexLayout(std::u16string_view text) noexcept {
  if (OfficeTextElements::ContainsRightToLeft(text) || OfficeTextElements::ContainsJoiningScript(text) ||
      OfficeTextElements::ContainsShapingRequiredScript(text) ||
      OfficeTextElements::ContainsCombiningMark(text) || OfficeTextElements::ContainsVariationSelector(text))
    return true;
  // U+200C and U+200D, the zero width non-joiner and joiner, change how their neighbours connect.
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c == 0x200C || c == 0x200D; });
}

bool IOfficeTextShapingProvider::IsNonPaintingControl(char32_t scalar) noexcept {
  // No default-ignorable or bidi control code point lies below the soft
  // hyphen: plain Latin text is answered without a property look-up.
  if (scalar < 0xAD) return false;
  // The joiners and several bidi controls are default-ignorable themselves, so they must be ruled
  // out before the last test. U+00AD thus gives true, U+200E false.
  if (scalar == 0x200C || scalar == 0x200D) return false;
  if (u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_BIDI_CONTROL)) return false;
  return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IOfficeTextShapingProvider::ContainsNonPaintingControl(std::u16string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A surrogate pair is joined before the test: 0xDB40 0xDD00 becomes U+E0100. An unpaired
    // surrogate is tested as it stands.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (IsNonPaintingControl(c)) return true;
  }
  return false;
}

// The local static is created on first use, and the language makes that safe across threads.
const std::shared_ptr<const IOfficeTextShapingProvider>& IOfficeTextShapingProvider::Default() {
  static const std::shared_ptr<const IOfficeTextShapingProvider> provider =
      std::make_shared<OfficeHarfBuzzShapingProvider>();
  return provider;
}

}  // namespace marlune::core::text
