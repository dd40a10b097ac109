#pragma once

#include <filesystem>
#include <optional>

namespace marlune::testsupport {

// The shared folder with the document corpus and acceptance cases, taken from
// MARLUNE_SHARED_DIR; none when it is absent (tests then skip).
std::optional<std::filesystem::path> SharedDir();

std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace marlune::testsupport

#define MARLUNE_REQUIRE_SHARED(var)                                              \
  const auto var##Opt = ::marlune::testsupport::SharedDir();                     \
  if (!var##Opt) GTEST_SKIP() << "shared folder absent (set MARLUNE_SHARED_DIR)"; \
  const std::filesystem::path var = *var##Opt
