#include "support/StackLimitedThread.h"

#include <pthread.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace marlune::testsupport {
namespace {

// AddressSanitizer's redzones make every frame several times larger than in
// the build a host runs, so a sanitized test gives its thread that many times
// the stack: the depth it checks is the code's, not the instrumentation's.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARLUNE_ADDRESS_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MARLUNE_ADDRESS_SANITIZED)
constexpr std::size_t kInstrumentedFrameFactor = 4;
#else
constexpr std::size_t kInstrumentedFrameFactor = 1;
#endif

struct Job {
  const std::function<void()>* Work;
  std::exception_ptr Failure;
};

void* RunJob(void* argument) {
  Job& job = *static_cast<Job*>(argument);
  try {
    (*job.Work)();
  } catch (...) {
    job.Failure = std::current_exception();
  }
  return nullptr;
}

void Check(int result, const char* call) {
  if (result != 0) throw std::runtime_error(std::string(call) + " failed: " + std::to_string(result));
}

}  // namespace

void RunOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work) {
  Job job{&work, nullptr};
  pthread_attr_t attributes;
  Check(pthread_attr_init(&attributes), "pthread_attr_init");
  const int sized = pthread_attr_setstacksize(&attributes, stackBytes * kInstrumentedFrameFactor);
  pthread_t thread{};
  const int created = sized == 0 ? pthread_create(&thread, &attributes, &RunJob, &job) : sized;
  pthread_attr_destroy(&attributes);
  Check(created, "pthread_create");
  Check(pthread_join(thread, nullptr), "pthread_join");
  if (job.Failure) std::rethrow_exception(job.Failure);
}

}  // namespace marlune::testsupport
