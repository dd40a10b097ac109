#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The input files the benchmarks read: the examples and the shared folder
// beside the project (MARLUNE_SHARED_DIR overrides the configured default).
namespace marlune::bench {

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path SharedDir() {
  const char* shared = std::getenv("MARLUNE_SHARED_DIR");
  return shared ? shared : MARLUNE_DEFAULT_SHARED_DIR;
}

}  // namespace marlune::bench
