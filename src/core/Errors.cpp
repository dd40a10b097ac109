/*
 * Builds the two range errors from a parameter name and turns an exception into a short kind name
 * by testing its dynamic type.
 */
#include "core/Errors.h"

#include <new>
#include <system_error>
#include <typeinfo>

namespace marlune::core {

ArgumentOutOfRangeError NegativeValueError(const std::string& paramName) {
  return ArgumentOutOfRangeError(paramName, "'" + paramName + "' must be a non-negative value.");
}

ArgumentOutOfRangeError AboveLimitError(const std::string& paramName, std::int64_t limit) {
  return ArgumentOutOfRangeError(
      paramName, "'" + paramName + "' must be less than or equal to '" + std::to_string(limit) + "'.");
}

const char* KindNameOf(const std::exception& error) noexcept {
  // The first match wins, so derived types are tested before their bases. Error derives from
  // std::runtime_error and is asked first; std::system_error must likewise precede
  // std::runtime_error, and std::invalid_argument, std::out_of_range and std::length_error must
  // precede std::logic_error.
  if (const auto* own = dynamic_cast<const Error*>(&error)) return own->KindName();
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "OutOfMemoryError";
  if (dynamic_cast<const std::system_error*>(&error)) return "SystemError";
  if (dynamic_cast<const std::invalid_argument*>(&error)) return "ArgumentError";
  if (dynamic_cast<const std::out_of_range*>(&error)) return "ArgumentOutOfRangeError";
  if (dynamic_cast<const std::length_error*>(&error)) return "LengthError";
  if (dynamic_cast<const std::overflow_error*>(&error)) return "OverflowError";
  if (dynamic_cast<const std::logic_error*>(&error)) return "LogicError";
  if (dynamic_cast<const std::runtime_error*>(&error)) return "RuntimeError";
  return "Exception";
}

}  // namespace marlune::core
