#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "report/RaporHatasi.h"

namespace pdfraportest {

// The status code a call raises, 0 when it returns.
int KodOf(auto&& call) {
  try {
    call();
  } catch (const marlune::report::RaporHatasi& hata) {
    return hata.Kod();
  }
  return 0;
}

// An empty folder of that name in the temporary folder.
inline std::filesystem::path FreshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("marlune-pdfrapor-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace pdfraportest
