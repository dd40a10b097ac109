/*
 * Passes the bytes to Little CMS as an in-memory profile and reports whether it opened.
 */
#include "core/images/metadata/IccProfileValidator.h"

#include <lcms2.h>

#include <climits>

namespace marlune::core::images {
namespace {

void IgnoreLcmsError(cmsContext, cmsUInt32Number, const char*) {}

}  // namespace

bool IsValidIccProfile(ByteSpan profile) {
  // The upper bound keeps the size cast below from truncating.
  if (profile.size() < 132 || profile.size() > UINT_MAX) return false;
  cmsContext context = cmsCreateContext(nullptr, nullptr);
  if (!context) return false;
  cmsSetLogErrorHandlerTHR(context, IgnoreLcmsError);
  cmsHPROFILE handle =
      cmsOpenProfileFromMemTHR(context, profile.data(), static_cast<cmsUInt32Number>(profile.size()));
  const bool valid = handle != nullptr;
  // The profile must be closed before the context it was opened in.
  if (handle) cmsCloseProfile(handle);
  cmsDeleteContext(context);
  return valid;
}

}  // namespace marlune::core::images
