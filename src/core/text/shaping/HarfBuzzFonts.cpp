#include "core/text/shaping/HarfBuzzFonts.h"

#include <list>
#include <mutex>

namespace marlune::core::text {

namespace {

constexpr std::size_t kMaxCachedFonts = 64;
constexpr hb_codepoint_t kNonBreakingHyphen = 0x2011;

struct CachedFont {
  std::shared_ptr<const std::string> owner;
  std::shared_ptr<hb_font_t> font;
};

// A non-breaking hyphen the face lacks takes the face's hyphen, U+2010 or
// else the hyphen-minus, as the font programs' own character maps give it,
// so that shaping and measuring agree on its glyph.
hb_bool_t HyphenFallback(hb_font_t* parent, hb_codepoint_t* glyph) {
  return hb_font_get_nominal_glyph(parent, 0x2010, glyph) || hb_font_get_nominal_glyph(parent, u'-', glyph);
}

hb_bool_t NominalGlyph(hb_font_t* font, void*, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*) {
  hb_font_t* parent = hb_font_get_parent(font);
  if (hb_font_get_nominal_glyph(parent, unicode, glyph)) return true;
  return unicode == kNonBreakingHyphen && HyphenFallback(parent, glyph);
}

// As NominalGlyph, in the parent's batches between the characters it lacks.
unsigned NominalGlyphs(hb_font_t* font, void*, unsigned count, const hb_codepoint_t* firstUnicode,
                       unsigned unicodeStride, hb_codepoint_t* firstGlyph, unsigned glyphStride, void*) {
  hb_font_t* parent = hb_font_get_parent(font);
  const auto unicodeAt = [&](unsigned i) {
    return reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(firstUnicode) +
                                                   std::size_t{i} * unicodeStride);
  };
  const auto glyphAt = [&](unsigned i) {
    return reinterpret_cast<hb_codepoint_t*>(reinterpret_cast<char*>(firstGlyph) +
                                             std::size_t{i} * glyphStride);
  };
  unsigned done = 0;
  while (done < count) {
    done += hb_font_get_nominal_glyphs(parent, count - done, unicodeAt(done), unicodeStride, glyphAt(done),
                                       glyphStride);
    if (done == count || *unicodeAt(done) != kNonBreakingHyphen || !HyphenFallback(parent, glyphAt(done)))
      break;
    ++done;
  }
  return done;
}

hb_font_funcs_t* HyphenFallbackFuncs() {
  static hb_font_funcs_t* const funcs = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(made, NominalGlyph, nullptr, nullptr);
    hb_font_funcs_set_nominal_glyphs_func(made, NominalGlyphs, nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  return funcs;
}

}  // namespace

// An entry owns its buffer, so the buffer's address cannot be reused by
// another font while the entry lives.
std::shared_ptr<hb_font_t> HarfBuzzFontFor(const std::shared_ptr<const std::string>& data) {
  static std::mutex lock;
  static std::list<CachedFont> fonts;  // most recently used first
  std::lock_guard guard(lock);
  for (auto it = fonts.begin(); it != fonts.end(); ++it) {
    if (it->owner == data) {
      fonts.splice(fonts.begin(), fonts, it);
      return it->font;
    }
  }
  hb_blob_t* blob = hb_blob_create(data->data(), static_cast<unsigned>(data->size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  hb_font_t* base = hb_font_create(face);
  hb_face_destroy(face);
  hb_font_t* font = hb_font_create_sub_font(base);
  hb_font_destroy(base);
  hb_font_set_funcs(font, HyphenFallbackFuncs(), nullptr, nullptr);
  hb_font_make_immutable(font);
  auto owner = data;
  fonts.push_front({data, std::shared_ptr<hb_font_t>(font, [owner](hb_font_t* f) { hb_font_destroy(f); })});
  if (fonts.size() > kMaxCachedFonts) fonts.pop_back();
  return fonts.front().font;
}

}  // namespace marlune::core::text
