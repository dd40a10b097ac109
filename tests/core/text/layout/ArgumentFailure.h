#pragma once

#include <functional>
#include <string>

#include "core/Errors.h"

namespace marlune::testing {

// "parameter: message" of the argument error the action raises; "" when it
// raises none.
inline std::string ArgumentFailure(const std::function<void()>& action) {
  try {
    action();
  } catch (const core::ArgumentError& error) {
    return error.ParamName() + ": " + error.what();
  }
  return {};
}

}  // namespace marlune::testing
