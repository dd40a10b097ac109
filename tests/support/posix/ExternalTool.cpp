/*
 * Runs a command line through the shell and returns its output, standard error merged in, with the
 * status as pclose gives it.
 */
#include "support/ExternalTool.h"

#include <cstdio>

namespace marlune::testsupport {

ToolRun RunTool(const std::string& commandLine) {
  ToolRun run;
  FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Output.append(buffer, n);
  run.Status = pclose(pipe);
  return run;
}

}  // namespace marlune::testsupport
