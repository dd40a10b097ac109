#pragma once

#include <cstddef>
#include <functional>

namespace marlune::testsupport {

// The stack a host's thread has on 32-bit Windows unless its program asks
// for more.
inline constexpr std::size_t kHostThreadStackBytes = 1024 * 1024;

// Runs work on a new thread whose stack holds stackBytes, waits for it and
// rethrows what work threw: deep input then meets the stack a host's
// thread has, not the test runner's larger main stack. Under
// AddressSanitizer the stack is made larger by the factor its frames grow.
void RunOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work);

}  // namespace marlune::testsupport
