// The Windows DLL links libheif in: its set-up runs when the host loads the
// DLL, once per host process.
#include "core/images/codecs/HeifLibrary.h"

namespace marlune::core::images {

// Nothing has to be loaded here, so the result is never null and the caller's error text is left
// untouched.
const HeifLibrary* GetHeifLibrary(std::string&) {
  // The initialisers are matched by position and must follow the member order of HeifLibrary. The
  // compiler would not notice a swap of the width and height getters, as their types are the same.
  // The table is static, so the returned pointer stays valid after the call.
  static const HeifLibrary library{&heif_context_alloc,
                                   &heif_context_free,
                                   &heif_context_set_maximum_image_size_limit,
                                   &heif_context_read_from_memory_without_copy,
                                   &heif_context_get_primary_image_handle,
                                   &heif_image_handle_release,
                                   &heif_image_handle_get_width,
                                   &heif_image_handle_get_height,
                                   &heif_decoding_options_alloc,
                                   &heif_decoding_options_free,
                                   &heif_decode_image,
                                   &heif_image_release,
                                   &heif_image_get_plane_readonly,
                                   &heif_image_get_width,
                                   &heif_image_get_height};
  return &library;
}

}  // namespace marlune::core::images
