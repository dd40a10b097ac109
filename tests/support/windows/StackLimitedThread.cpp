#include "support/StackLimitedThread.h"

#include <windows.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace marlune::testsupport {
namespace {

struct Job {
  const std::function<void()>* Work;
  std::exception_ptr Failure;
};

DWORD WINAPI RunJob(LPVOID argument) {
  Job& job = *static_cast<Job*>(argument);
  try {
    (*job.Work)();
  } catch (...) {
    job.Failure = std::current_exception();
  }
  return 0;
}

}  // namespace

// The size reserves the thread's whole stack, as a host's linker setting
// does, rather than only what is committed at first.
void RunOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work) {
  Job job{&work, nullptr};
  const HANDLE thread =
      CreateThread(nullptr, stackBytes, &RunJob, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) throw std::runtime_error("CreateThread failed: " + std::to_string(GetLastError()));
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  if (job.Failure) std::rethrow_exception(job.Failure);
}

}  // namespace marlune::testsupport
