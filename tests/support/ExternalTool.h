#pragma once

#include <string>

namespace marlune::testsupport {

struct ToolRun {
  int Status = -1;
  std::string Output;  // standard output and standard error together
};

// Runs a shell command line of the host system and collects what it prints
// (on POSIX read from a pipe, so that tests running side by side never share
// an output file).
ToolRun RunTool(const std::string& commandLine);

// Whether a program of that name is on the PATH (tests skip without it).
inline bool ToolAvailable(const std::string& tool) {
  return RunTool("command -v " + tool + " >/dev/null").Status == 0;
}

}  // namespace marlune::testsupport
