/*
 * Turns a variable font into a static one with HarfBuzz's subsetter, used here to pin axes while
 * keeping the glyphs. The axes read from the font drive the work: each is pinned to a given or
 * default position, and the subset is then run and its bytes copied out. A failed step gives null,
 * and small owner structs release the HarfBuzz objects on each way out.
 */
#include "core/fonts/variations/OfficeFontVariationInstance.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>

#include "core/fonts/truetype/SfntTables.h"
#include "core/fonts/variations/OfficeFontVariationAxes.h"

namespace marlune::core::fonts {
namespace {

// Owners of the HarfBuzz objects of one instancing.
struct Blob {
  // An owner holds one reference and gives it back once; copying an owner would release it twice,
  // so they stay const locals.
  hb_blob_t* Value;
  ~Blob() { hb_blob_destroy(Value); }
};
struct Face {
  hb_face_t* Value;
  ~Face() { hb_face_destroy(Value); }
};
struct Input {
  hb_subset_input_t* Value;
  ~Input() { hb_subset_input_destroy(Value); }
};

hb_tag_t TagOf(const std::string& tag) {
  return hb_tag_from_string(tag.data(), static_cast<int>(tag.size()));
}

// Everything of a kind kept, not only the subsetter's defaults.
void KeepAll(hb_subset_input_t* input, hb_subset_sets_t kind) {
  // The set belongs to the input and is not released here. Inverting an emptied set makes it
  // contain every value.
  hb_set_t* set = hb_subset_input_set(input, kind);
  hb_set_clear(set);
  hb_set_invert(set);
}

}  // namespace

std::shared_ptr<const std::string> InstantiateFontVariation(
    const std::string& font, const std::map<std::string, double>& coordinates) {
  const std::vector<OfficeFontVariationAxis> axes = ReadFontVariationAxes(font);
  if (axes.empty()) return nullptr;
  // The blob reads the font's own buffer without copying it, so the string must stay unchanged
  // until the faces built on it are gone.
  const Blob blob{hb_blob_create(font.data(), static_cast<unsigned>(font.size()), HB_MEMORY_MODE_READONLY,
                                 nullptr, nullptr)};
  const Face face{hb_face_create(blob.Value, 0)};
  const Input input{hb_subset_input_create_or_fail()};
  if (!input.Value) return nullptr;
  const unsigned glyphs = hb_face_get_glyph_count(face.Value);
  // Without this test, glyphs - 1 would wrap around to the largest unsigned value.
  if (glyphs == 0) return nullptr;
  hb_set_add_range(hb_subset_input_glyph_set(input.Value), 0, glyphs - 1);
  KeepAll(input.Value, HB_SUBSET_SETS_UNICODE);
  KeepAll(input.Value, HB_SUBSET_SETS_LAYOUT_FEATURE_TAG);
  KeepAll(input.Value, HB_SUBSET_SETS_NAME_ID);
  KeepAll(input.Value, HB_SUBSET_SETS_NAME_LANG_ID);
  hb_subset_input_set_flags(input.Value, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NAME_LEGACY |
                                             HB_SUBSET_FLAGS_GLYPH_NAMES | HB_SUBSET_FLAGS_NOTDEF_OUTLINE |
                                             HB_SUBSET_FLAGS_PASSTHROUGH_UNRECOGNIZED);
  // The loop follows the font's axes, so coordinates for tags the font lacks have no effect. On an
  // axis from 100 to 900, a given 1000 is pinned at 900. The clamp relies on minimum <= maximum,
  // which the axis reader has checked.
  for (const OfficeFontVariationAxis& axis : axes) {
    const auto given = coordinates.find(axis.Tag);
    const bool pinned = given == coordinates.end()
                            ? hb_subset_input_pin_axis_to_default(input.Value, face.Value, TagOf(axis.Tag))
                            : hb_subset_input_pin_axis_location(
                                  input.Value, face.Value, TagOf(axis.Tag),
                                  static_cast<float>(std::clamp(given->second, axis.Minimum, axis.Maximum)));
    if (!pinned) return nullptr;
  }
  const Face instance{hb_subset_or_fail(face.Value, input.Value)};
  if (!instance.Value) return nullptr;
  const Blob bytes{hb_face_reference_blob(instance.Value)};
  unsigned length = 0;
  const char* data = hb_blob_get_data(bytes.Value, &length);
  // The data belongs to the blob, which is released on return, hence the copy.
  auto result = std::make_shared<const std::string>(data, length);
  // An instance that still varies is no static instance.
  if (FindSfntTable(*result, 0, "fvar")) return nullptr;
  return result;
}

}  // namespace marlune::core::fonts
