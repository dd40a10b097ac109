/*
 * Builds HarfBuzz fonts on demand and keeps them in one process-wide list, ordered by last use and
 * guarded by a mutex. A lookup compares the buffer pointer and the face index, not the bytes, so
 * two buffers with equal contents get separate entries.
 */
#include "core/text/shaping/HarfBuzzFonts.h"

#include <list>
#include <mutex>

namespace marlune::core::text {

namespace {

constexpr std::size_t kMaxCachedFonts = 64;

struct CachedFont {
  std::shared_ptr<const std::string> owner;
  unsigned faceIndex;
  std::shared_ptr<hb_font_t> font;
};

}  // namespace

// An entry owns its buffer, so the buffer's address cannot be reused by
// another font while the entry lives.
std::shared_ptr<hb_font_t> HarfBuzzFontFor(const std::shared_ptr<const std::string>& data,
                                           unsigned faceIndex) {
  static std::mutex lock;
  static std::list<CachedFont> fonts;  // most recently used first
  std::lock_guard guard(lock);
  for (auto it = fonts.begin(); it != fonts.end(); ++it) {
    if (it->owner == data && it->faceIndex == faceIndex) {
      fonts.splice(fonts.begin(), fonts, it);
      return it->font;
    }
  }
  hb_blob_t* blob = hb_blob_create(data->data(), static_cast<unsigned>(data->size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, faceIndex);
  // The face keeps its own reference to the blob, as the font does to the face, so the local
  // references can go at once.
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(face);
  hb_face_destroy(face);
  hb_font_make_immutable(font);
  auto owner = data;
  fonts.push_front(
      {data, faceIndex, std::shared_ptr<hb_font_t>(font, [owner](hb_font_t* f) { hb_font_destroy(f); })});
  // A miss adds one entry, so dropping one from the back restores the limit.
  if (fonts.size() > kMaxCachedFonts) fonts.pop_back();
  return fonts.front().font;
}

}  // namespace marlune::core::text
