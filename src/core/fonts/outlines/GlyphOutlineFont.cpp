/*
 * Opens a font's bytes with FreeType and answers questions about its glyphs: contours, advances,
 * character mapping, colour layers and CFF operator counts. ForData hands out shared fonts from a
 * process-wide table guarded by its own mutex, while queries that touch the face take the font's
 * mutex, since FreeType keeps the loaded glyph and selected palette inside the face. Outlines and
 * their operator counts are remembered per glyph, and a budget is charged before an outline is
 * loaded. Contours and layers are returned by value, so they stay valid after the lock is
 * released.
 */
#include "core/fonts/outlines/GlyphOutlineFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_COLOR_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>

#include "core/Errors.h"
#include "core/fonts/cff/CffCharStringOperationCounter.h"

namespace marlune::core::fonts {

namespace {

// As long as an entry exists its font holds the data, so the weak reference cannot expire and
// serves for the identity test and the use count.
struct Entry {
  std::weak_ptr<const std::string> data;
  int faceIndex = 0;
  std::shared_ptr<const GlyphOutlineFont> font;
};

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<Entry>& Table() {
  static std::vector<Entry> table;
  return table;
}

}  // namespace

GlyphOutlineFont::GlyphOutlineFont(FontBytes data, int faceIndex) : data_(std::move(data)) {
  const auto fail = [] {
    throw NotSupportedError("The selected PDF font has no inspectable outline program.");
  };
  if (!data_ || FT_Init_FreeType(&library_) != 0) fail();
  // FreeType reads from this buffer for the life of the face and does not copy it, which is why
  // data_ is kept as a member.
  if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(data_->data()),
                         static_cast<FT_Long>(data_->size()), faceIndex, &face_) != 0 ||
      !FT_IS_SCALABLE(face_)) {
    // The destructor does not run when a constructor throws, so what was already opened is
    // released here before fail is called.
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
    fail();
  }
  unitsPerEm_ = face_->units_per_EM;
  FT_ULong cffLength = 0;
  // With a null buffer and a length of 0 the call only reports the table's size.
  hasCff_ = FT_Load_Sfnt_Table(face_, TTAG_CFF, 0, nullptr, &cffLength) == 0 && cffLength > 0;
  fontBounds_ = {static_cast<double>(face_->bbox.xMin), static_cast<double>(face_->bbox.yMin),
                 static_cast<double>(face_->bbox.xMax), static_cast<double>(face_->bbox.yMax)};
}

GlyphOutlineFont::~GlyphOutlineFont() {
  // The face goes before the library that owns it, and both before data_, which is destroyed after
  // this body.
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

std::shared_ptr<const GlyphOutlineFont> GlyphOutlineFont::ForData(const FontBytes& data, int faceIndex) {
  if (!data) throw ArgumentNullError("data");
  {
    const std::lock_guard lock(TableMutex());
    for (const Entry& entry : Table())
      if (entry.faceIndex == faceIndex && entry.data.lock() == data) return entry.font;
  }
  // Loaded outside the lock; a font another thread added meanwhile wins.
  std::shared_ptr<const GlyphOutlineFont> font(new GlyphOutlineFont(data, faceIndex));
  const std::lock_guard lock(TableMutex());
  std::vector<Entry>& table = Table();
  for (const Entry& entry : table)
    if (entry.faceIndex == faceIndex && entry.data.lock() == data) return entry.font;
  // A font whose data no one else holds (its own reference is the last one)
  // has outlived its document.
  std::erase_if(table, [](const Entry& entry) { return entry.data.use_count() <= 1; });
  table.push_back({data, faceIndex, font});
  return font;
}

std::vector<GlyphOutlineFont::Contour> GlyphOutlineFont::Outline(std::int32_t glyphId,
                                                                 OfficeCffOperationBudget* budget) const {
  const std::lock_guard lock(mutex_);
  if (const auto found = outlines_.find(glyphId); found != outlines_.end()) {
    if (budget) {
      // Counted on the first outline charged, not before.
      if (found->second.CffOperations < 0) found->second.CffOperations = CountCffOperations(glyphId);
      budget->Charge(found->second.CffOperations);
    }
    return found->second.Contours;
  }
  // -1 marks an outline loaded without a budget, whose operators are counted only if someone asks
  // later.
  const std::int64_t operations = budget ? CountCffOperations(glyphId) : -1;
  // A charge that throws leaves here with nothing loaded or remembered.
  if (budget) budget->Charge(operations);
  std::vector<Contour> contours = LoadOutline(glyphId);
  // The whole memory is dropped at the limit rather than one entry; callers hold copies, not
  // references into it.
  if (outlines_.size() >= kMaxRememberedOutlines) outlines_.clear();
  outlines_.emplace(glyphId, Remembered{contours, operations});
  return contours;
}

std::int64_t GlyphOutlineFont::CffOperations(std::int32_t glyphId) const {
  const std::lock_guard lock(mutex_);
  const auto found = outlines_.find(glyphId);
  if (found == outlines_.end()) return CountCffOperations(glyphId);
  if (found->second.CffOperations < 0) found->second.CffOperations = CountCffOperations(glyphId);
  return found->second.CffOperations;
}

std::int64_t GlyphOutlineFont::CountCffOperations(std::int32_t glyphId) const {
  if (!hasCff_) return 0;
  if (!cffCounterRead_) {
    // Set before the attempt, so a table that failed to parse is not read again for each glyph.
    cffCounterRead_ = true;
    FT_ULong length = 0;
    FT_Load_Sfnt_Table(face_, TTAG_CFF, 0, nullptr, &length);
    std::string table(length, '\0');
    if (FT_Load_Sfnt_Table(face_, TTAG_CFF, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) == 0) {
      try {
        cffCounter_ = std::make_unique<const cff::CffCharStringOperationCounter>(
            std::move(table), static_cast<std::int32_t>(face_->num_glyphs));
      } catch (const std::exception& error) {
        // Charstrings this reader cannot walk still cost one operation
        // each, so the budget bounds how many are outlined.
        if (!cff::IsCffDataException(error)) throw;
      }
    }
  }
  return cffCounter_ ? cffCounter_->Count(glyphId, kMaxCountedOperations) : 1;
}

std::vector<GlyphOutlineFont::Contour> GlyphOutlineFont::LoadOutline(std::int32_t glyphId) const {
  // Unscaled loading gives points in font units and needs no size set on the face. A failed load
  // and a glyph that is not an outline both come back as no contours.
  if (glyphId < 0 || glyphId >= face_->num_glyphs ||
      FT_Load_Glyph(face_, static_cast<FT_UInt>(glyphId),
                    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return {};
  const FT_Outline& outline = face_->glyph->outline;
  std::vector<Contour> contours;
  contours.reserve(static_cast<std::size_t>(outline.n_contours));
  int first = 0;
  // FreeType stores the index of each contour's last point: ends of 3 and 7 give points 0 to 3,
  // then 4 to 7.
  for (int c = 0; c < outline.n_contours; ++c) {
    Contour contour;
    for (int p = first; p <= outline.contours[c]; ++p)
      contour.push_back({static_cast<double>(outline.points[p].x), static_cast<double>(outline.points[p].y)});
    first = outline.contours[c] + 1;
    contours.push_back(std::move(contour));
  }
  return contours;
}

std::int32_t GlyphOutlineFont::GlyphIndex(char32_t character) const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::int32_t>(FT_Get_Char_Index(face_, character));
}

std::int32_t GlyphOutlineFont::AdvanceWidth(std::int32_t glyphId) const {
  const std::lock_guard lock(mutex_);
  // With FT_LOAD_NO_SCALE the value is in whole font units rather than 16.16 fixed point, so a
  // plain cast is enough.
  FT_Fixed advance = 0;
  if (glyphId < 0 || glyphId >= face_->num_glyphs ||
      FT_Get_Advance(face_, static_cast<FT_UInt>(glyphId), FT_LOAD_NO_SCALE, &advance) != 0)
    return 0;
  return static_cast<std::int32_t>(advance);
}

bool GlyphOutlineFont::HasColorGlyphs() const {
  const std::lock_guard lock(mutex_);
  return FT_HAS_COLOR(face_);
}

bool GlyphOutlineFont::IsColorGlyph(std::int32_t glyphId) const {
  const std::lock_guard lock(mutex_);
  if (glyphId < 0 || glyphId >= face_->num_glyphs) return false;
  FT_UInt layerGlyph = 0;
  FT_UInt layerColor = 0;
  // A zeroed iterator tells FreeType to start at the first layer; one successful step is enough to
  // answer.
  FT_LayerIterator iterator{};
  return FT_Get_Color_Glyph_Layer(face_, static_cast<FT_UInt>(glyphId), &layerGlyph, &layerColor,
                                  &iterator) != 0;
}

std::vector<GlyphOutlineFont::ColorLayer> GlyphOutlineFont::ColorLayers(std::int32_t glyphId) const {
  const std::lock_guard lock(mutex_);
  std::vector<ColorLayer> layers;
  if (glyphId < 0 || glyphId >= face_->num_glyphs) return layers;
  FT_Color* palette = nullptr;
  FT_Palette_Data paletteData{};
  // Palette 0 is the default one. Without a usable palette the layers are still returned, each
  // with no colour of its own.
  const bool hasPalette = FT_Palette_Data_Get(face_, &paletteData) == 0 && paletteData.num_palettes > 0 &&
                          FT_Palette_Select(face_, 0, &palette) == 0 && palette;
  FT_UInt layerGlyph = 0;
  FT_UInt colorIndex = 0;
  FT_LayerIterator iterator{};
  while (
      FT_Get_Color_Glyph_Layer(face_, static_cast<FT_UInt>(glyphId), &layerGlyph, &colorIndex, &iterator)) {
    ColorLayer& layer = layers.emplace_back();
    layer.GlyphId = static_cast<std::int32_t>(layerGlyph);
    // 0xFFFF names the text colour; so does an index the palette lacks.
    if (hasPalette && colorIndex != 0xFFFF && colorIndex < paletteData.num_palette_entries) {
      const FT_Color& c = palette[colorIndex];
      layer.Rgba = std::array<std::uint8_t, 4>{c.red, c.green, c.blue, c.alpha};
    }
  }
  return layers;
}

}  // namespace marlune::core::fonts
