#pragma once

// A page rendered by pdftoppm at 144 dpi, read back for pixel checks.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdf/writer/WriterTestPages.h"

namespace writertest {

// An RGB picture as pdftoppm writes it (binary PPM).
struct Raster {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Pixels;
  // The page height in points: y is measured from the bottom.
  double PageHeight = 792;
  // The pixel under a page point at 144 dpi (2 pixels per point).
  const unsigned char* At(double x, double y) const {
    const int column = static_cast<int>(x * 2);
    const int row = static_cast<int>((PageHeight - y) * 2);
    return &Pixels[(static_cast<std::size_t>(row) * Width + column) * 3];
  }
  bool IsWhite(double x, double y) const {
    const unsigned char* p = At(x, y);
    return p[0] > 235 && p[1] > 235 && p[2] > 235;
  }
  bool IsDark(double x, double y) const {
    const unsigned char* p = At(x, y);
    return p[0] < 80 && p[1] < 80 && p[2] < 80;
  }
  bool IsBlue(double x, double y) const {
    const unsigned char* p = At(x, y);
    return p[2] > 150 && p[0] < 80 && p[1] < 80;
  }
  bool IsRed(double x, double y) const {
    const unsigned char* p = At(x, y);
    return p[0] > 150 && p[1] < 80 && p[2] < 80;
  }
};

inline Raster ReadPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Raster raster;
  in >> magic >> raster.Width >> raster.Height >> maxValue;
  in.get();
  raster.Pixels.assign(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(raster.Pixels.size(), static_cast<std::size_t>(raster.Width) * raster.Height * 3);
  return raster;
}

// Saves the file under the given name, checks it with qpdf and renders its
// single page at 144 dpi into page; both temporary files are removed.
inline void RenderCheckedPage(const std::string& file, const std::string& name, Raster& page) {
  const auto path = SaveTemporary(file, name);
  const auto picture = path.parent_path() / (path.stem().string() + "-page");
  const ToolRun check = RunTool("qpdf --check " + path.string());
  const ToolRun render = RunTool("pdftoppm -r 144 -singlefile " + path.string() + " " + picture.string());
  std::filesystem::remove(path);
  EXPECT_EQ(check.Status, 0) << check.Output;
  ASSERT_EQ(render.Status, 0) << render.Output;
  const auto ppm = picture.string() + ".ppm";
  page = ReadPpm(ppm);
  std::filesystem::remove(ppm);
}

}  // namespace writertest
