#pragma once

#include <libheif/heif.h>

#include <string>

namespace marlune::core::images {

// The libheif functions the HEIF codec calls. libheif sets up its decoders
// (libde265's tables among them) when it is loaded, about 25 million
// instructions; where it is a shared library it is therefore opened when
// the first HEIC or AVIF picture needs it, not at every process start.
struct HeifLibrary {
  decltype(&heif_context_alloc) ContextAlloc = nullptr;
  decltype(&heif_context_free) ContextFree = nullptr;
  decltype(&heif_context_set_maximum_image_size_limit) ContextSetMaximumImageSizeLimit = nullptr;
  decltype(&heif_context_read_from_memory_without_copy) ContextReadFromMemoryWithoutCopy = nullptr;
  decltype(&heif_context_get_primary_image_handle) ContextGetPrimaryImageHandle = nullptr;
  decltype(&heif_image_handle_release) ImageHandleRelease = nullptr;
  decltype(&heif_image_handle_get_width) ImageHandleGetWidth = nullptr;
  decltype(&heif_image_handle_get_height) ImageHandleGetHeight = nullptr;
  decltype(&heif_decoding_options_alloc) DecodingOptionsAlloc = nullptr;
  decltype(&heif_decoding_options_free) DecodingOptionsFree = nullptr;
  decltype(&heif_decode_image) DecodeImage = nullptr;
  decltype(&heif_image_release) ImageRelease = nullptr;
  decltype(&heif_image_get_plane_readonly) ImageGetPlaneReadonly = nullptr;
  decltype(&heif_image_get_width) ImageGetWidth = nullptr;
  decltype(&heif_image_get_height) ImageGetHeight = nullptr;
};

// The library, ready on every thread once it returns; the first call loads
// it. Null when it cannot be loaded, with the reason in `error`.
const HeifLibrary* GetHeifLibrary(std::string& error);

}  // namespace marlune::core::images
