#pragma once

#include "support/ImageFixtures.h"

// Small pictures of the codecs that only their libraries write, made once
// with Debian's tools from one 8 x 6 source: the top five rows red
// (220, 20, 20) on the left half and blue (20, 20, 220) on the right, the
// bottom row green (0, 200, 0); the codestream holds a grey ramp instead.
// The tool that wrote each is named at its function.
namespace marlune::testsupport::images {

// A lossless JP2 file (the colour source). `opj_compress -i src.ppm -o rgb.jp2 -n 2`
const Bytes& Jp2Rgb();
// A lossless bare codestream of a grey ramp, 30 levels a column. `opj_compress -i grey.pgm -o grey.j2k -n 2`
const Bytes& J2kGrey();
// A lossless JPEG XR file. `JxrEncApp -i src.bmp -o rgb.jxr -q 1`
const Bytes& JxrRgb();
// A lossless HEIC file (x265). `heif-enc -L src.png -o rgb.heic`
const Bytes& HeicRgb();
// A lossless AVIF file (libaom). `heif-enc -L -A src.png -o rgb.avif`
const Bytes& AvifRgb();

}  // namespace marlune::testsupport::images
