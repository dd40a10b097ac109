#pragma once

#include <string>

namespace marlune::testsupport {

struct ToolRun {
  int Status = -1;
  std::string Output;  // standard output and standard error together
};

// Runs a shell command line and collects what it prints, read from a pipe so
// that tests running side by side never share an output file.
ToolRun RunTool(const std::string& commandLine);

// Whether a program of that name is on the PATH (tests skip without it).
bool ToolAvailable(const std::string& tool);

}  // namespace marlune::testsupport
