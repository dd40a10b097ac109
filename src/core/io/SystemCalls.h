#pragma once

#include <utility>

#include "core/Errors.h"
#include "platform/SystemError.h"

namespace marlune::core {

// Runs a call into the operating-system layer; its failure is raised as an
// IoError with the system's message and code.
template <class Call>
decltype(auto) CallingTheSystem(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (const platform::SystemError& error) {
    throw IoError(error.what(), error.Code());
  }
}

}  // namespace marlune::core
