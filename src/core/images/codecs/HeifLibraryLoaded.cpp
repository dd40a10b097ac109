// libheif as a shared library, opened on the first HEIC or AVIF picture.
#include <string>

#include "core/images/codecs/HeifLibrary.h"
#include "platform/SharedLibrary.h"

namespace marlune::core::images {
namespace {

struct Loaded {
  HeifLibrary Library;
  // True only when all the functions were found. Otherwise Library may be filled in part and must
  // not be handed out.
  bool Complete = false;
  std::string Error;
};

// Function is deduced from the table's member, so the looked-up address is cast to exactly the
// type declared in libheif's header. On failure the member is null and the error names the
// function.
template <typename Function>
bool Find(const platform::SharedLibrary& shared, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(shared.Symbol(name));
  if (!function) error = std::string("libheif has no function ") + name;
  return function != nullptr;
}

Loaded Load() {
  Loaded loaded;
  const platform::SharedLibrary shared = platform::SharedLibrary::Open(MARLUNE_HEIF_LIBRARY, loaded.Error);
  if (!shared) return loaded;
  HeifLibrary& l = loaded.Library;
  std::string& e = loaded.Error;
  // The chain stops at the first function that is missing, so the error names that one and the
  // members after it stay null.
  loaded.Complete =
      Find(shared, "heif_context_alloc", l.ContextAlloc, e) &&
      Find(shared, "heif_context_free", l.ContextFree, e) &&
      Find(shared, "heif_context_set_maximum_image_size_limit", l.ContextSetMaximumImageSizeLimit, e) &&
      Find(shared, "heif_context_read_from_memory_without_copy", l.ContextReadFromMemoryWithoutCopy, e) &&
      Find(shared, "heif_context_get_primary_image_handle", l.ContextGetPrimaryImageHandle, e) &&
      Find(shared, "heif_image_handle_release", l.ImageHandleRelease, e) &&
      Find(shared, "heif_image_handle_get_width", l.ImageHandleGetWidth, e) &&
      Find(shared, "heif_image_handle_get_height", l.ImageHandleGetHeight, e) &&
      Find(shared, "heif_decoding_options_alloc", l.DecodingOptionsAlloc, e) &&
      Find(shared, "heif_decoding_options_free", l.DecodingOptionsFree, e) &&
      Find(shared, "heif_decode_image", l.DecodeImage, e) &&
      Find(shared, "heif_image_release", l.ImageRelease, e) &&
      Find(shared, "heif_image_get_plane_readonly", l.ImageGetPlaneReadonly, e) &&
      Find(shared, "heif_image_get_width", l.ImageGetWidth, e) &&
      Find(shared, "heif_image_get_height", l.ImageGetHeight, e);
  return loaded;
}

}  // namespace

// Later calls do not try again: after a failed load each one gets the same null and a copy of the
// same reason. On success the table lives in a static, so callers may keep the pointer without
// owning it.
const HeifLibrary* GetHeifLibrary(std::string& error) {
  // Loaded once, by whichever thread asks first; a failure is kept too.
  static const Loaded loaded = Load();
  if (!loaded.Complete) {
    error = loaded.Error;
    return nullptr;
  }
  return &loaded.Library;
}

}  // namespace marlune::core::images
