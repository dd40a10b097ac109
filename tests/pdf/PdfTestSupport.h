#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/office/OfficeLength.h"

namespace pdftest {

inline marlune::core::OfficeLength Pt(double points) {
  using marlune::core::OfficeLength;
  return OfficeLength::Scale(OfficeLength(OfficeLength::kEmuPerPoint), points);
}

// Runs action and expects an Error naming param (and with message, when
// one is given).
template <typename Error, typename Action>
void ExpectError(Action action, const std::string& param, const std::string& message = {}) {
  try {
    action();
    ADD_FAILURE() << "no error for " << param << " " << message;
  } catch (const Error& error) {
    EXPECT_EQ(error.ParamName(), param) << message;
    if (!message.empty()) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace pdftest
