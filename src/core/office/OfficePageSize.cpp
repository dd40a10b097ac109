/*
 * Builds a page size from two lengths, passing each through Positive before it is stored, so a
 * zero or negative side throws during construction.
 */
#include "core/office/OfficePageSize.h"

#include "core/Errors.h"

namespace marlune::core {

namespace {

OfficeLength Positive(const char* name, OfficeLength length) {
  if (length.Emu() < 1) throw ArgumentOutOfRangeError(name, "Value must be positive.");
  return length;
}

}  // namespace

OfficePageSize::OfficePageSize(OfficeLength width, OfficeLength height)
    : width_(Positive("width", width)), height_(Positive("height", height)) {}

}  // namespace marlune::core
