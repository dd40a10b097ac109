/*
 * Finds what kerning does to a glyph sequence that is already chosen, by passing it through
 * HarfBuzz again with the other listed features switched off. Glyph ids are disguised as
 * private-use characters, a sub-font maps them back, and the shaped advances are compared with
 * those of the parent font. A result is given only if the same glyphs come back in the same order.
 */
#include "core/text/shaping/OfficeGlyphKerning.h"

#include <hb.h>

#include "core/text/shaping/HarfBuzzFonts.h"

namespace marlune::core::text {

namespace {

// The glyphs go in as private-use characters that stand for their ids: the
// shaper maps each back to its glyph and, as the characters neither compose
// nor decompose, keeps the sequence as given.
constexpr hb_codepoint_t kGlyphCharacterBase = 0xF0000;

hb_bool_t GlyphOfCharacter(hb_font_t*, void*, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*) {
  // Character 0xF0005 gives glyph 5; anything below the base has no glyph here.
  if (unicode < kGlyphCharacterBase) return false;
  *glyph = unicode - kGlyphCharacterBase;
  return true;
}

// Built once and then immutable, so threads can share it. Callbacks not set here, such as the
// advances, fall through to the parent font.
hb_font_funcs_t* GlyphCharacterFuncs() {
  static hb_font_funcs_t* funcs = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(made, GlyphOfCharacter, nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  return funcs;
}

// Everything the shaper would do to a Latin run besides kerning; tracking
// is added by the text encoder itself.
constexpr const char* kOtherFeatures[] = {"ccmp", "locl", "rlig", "liga", "clig", "calt", "rclt",
                                          "mark", "mkmk", "curs", "dist", "abvm", "blwm", "trak"};

// Takes the first code point with a script of its own: "1, a" gives Latin, because digits,
// punctuation and spaces are common. With no such code point the script stays unset.
hb_script_t ScriptOf(std::span<const char32_t> codePoints) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  for (const char32_t codePoint : codePoints) {
    const hb_script_t script = hb_unicode_script(unicode, codePoint);
    if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN)
      return script;
  }
  return HB_SCRIPT_INVALID;
}

// The thread owns the buffer and the next call empties it, so an early return may leave it half
// filled.
hb_buffer_t* ThreadBuffer() {
  thread_local std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(),
                                                                           hb_buffer_destroy);
  hb_buffer_reset(buffer.get());
  return buffer.get();
}

}  // namespace

std::optional<std::vector<OfficeGlyphKerning>> PositionGlyphKerning(
    const std::shared_ptr<const std::string>& fontData, std::span<const std::int32_t> glyphIds,
    std::span<const char32_t> codePoints, const std::optional<std::string>& language) {
  if (!fontData || glyphIds.empty()) return std::nullopt;
  const std::shared_ptr<hb_font_t> parent = HarfBuzzFontFor(fontData);
  // The cached parent is immutable and shared, so the glyph mapping is set on a private sub-font.
  std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> font(hb_font_create_sub_font(parent.get()),
                                                        hb_font_destroy);
  hb_font_set_funcs(font.get(), GlyphCharacterFuncs(), nullptr, nullptr);

  hb_buffer_t* buffer = ThreadBuffer();
  for (std::size_t i = 0; i < glyphIds.size(); ++i) {
    // Ids up to 0xFFFF keep the characters within 0xF0000 to 0xFFFFF.
    if (glyphIds[i] < 0 || glyphIds[i] > 0xFFFF) return std::nullopt;
    hb_buffer_add(buffer, kGlyphCharacterBase + static_cast<hb_codepoint_t>(glyphIds[i]),
                  static_cast<unsigned>(i));
  }
  // hb_buffer_add leaves the content type unset, and hb_shape needs Unicode input.
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, ScriptOf(codePoints));
  if (language)
    hb_buffer_set_language(buffer,
                           hb_language_from_string(language->data(), static_cast<int>(language->size())));
  std::vector<hb_feature_t> features;
  features.push_back({HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
  for (const char* tag : kOtherFeatures)
    features.push_back({hb_tag_from_string(tag, 4), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
  hb_shape(font.get(), buffer, features.data(), static_cast<unsigned>(features.size()));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  if (count != glyphIds.size()) return std::nullopt;
  std::vector<OfficeGlyphKerning> kerning(count);
  for (unsigned i = 0; i < count; ++i) {
    // Equal counts could still hide a substitution or a reordering, so the ids are compared one by
    // one.
    if (infos[i].codepoint != static_cast<hb_codepoint_t>(glyphIds[i])) return std::nullopt;
    const hb_position_t natural = hb_font_get_glyph_h_advance(parent.get(), infos[i].codepoint);
    // An advance of 560 against a natural 600 gives -40.
    kerning[i].AdvanceDelta = positions[i].x_advance - natural;
    kerning[i].Placement = positions[i].x_offset;
  }
  return kerning;
}

}  // namespace marlune::core::text
