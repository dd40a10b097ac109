#include "support/ExternalTool.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

// Under Wine a Windows program cannot start the host's qpdf and poppler tools
// and read what they print. tools/windows/tool-server, started beside each
// test program by tools/windows/wine-run, runs them instead: a command is a
// file in the spool folder named by MARLUNE_TOOL_SPOOL, its Windows paths are
// turned into host paths there, and the answer comes back as files beside it.
// Without that folder every tool counts as missing and the tests skip.

namespace marlune::testsupport {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A command never answered (the server gone) ends as a failed run, not a hang.
constexpr auto kAnswerTimeout = std::chrono::minutes(5);
constexpr int kRenameAttempts = 100;

}  // namespace

ToolRun RunTool(const std::string& commandLine) {
  ToolRun run;
  const char* spoolValue = std::getenv("MARLUNE_TOOL_SPOOL");
  if (spoolValue == nullptr || *spoolValue == '\0') return run;
  const std::filesystem::path spool(spoolValue);

  static std::atomic<unsigned> counter{0};
  const std::string id = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
  const std::filesystem::path part = spool / (id + ".part");
  const std::filesystem::path request = spool / (id + ".cmd");
  {
    std::ofstream out(part, std::ios::binary);
    out << commandLine;
  }
  // Wine's rename on the host's drive now and then fails on a loaded
  // machine (an input/output error), at times after it moved the file: the
  // request is made once its part file is gone, and tried again otherwise.
  std::error_code error;
  for (int attempt = 0;; ++attempt) {
    std::filesystem::rename(part, request, error);
    if (!error || !std::filesystem::exists(part, error)) break;
    if (attempt == kRenameAttempts) return run;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  const std::filesystem::path done = spool / (id + ".done");
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  while (!std::filesystem::exists(done, error)) {
    if (std::chrono::steady_clock::now() > deadline) return run;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.Output = ReadWhole(spool / (id + ".out"));
  run.Status = std::atoi(ReadWhole(done).c_str());
  std::filesystem::remove(spool / (id + ".out"), error);
  std::filesystem::remove(done, error);
  return run;
}

}  // namespace marlune::testsupport
