/*
 * Checks the encoder's output against zlib, used here as an independent decoder and checksum. Each
 * stream must start with the two header bytes 78 9C, end with the Adler-32 of the uncompressed
 * data and inflate back to the input. One encoder serves a run of differing inputs, so state left
 * over from an earlier call would show as a wrong stream.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "core/compression/PdfFlateEncoder.h"

using marlune::core::compression::PdfFlateEncoder;

namespace {

// The expected size must be at least the true one, or uncompress reports Z_BUF_ERROR. It writes
// back the real length, so a stream that holds too little gives a shorter string and fails the
// comparison.
std::string Inflate(const std::string& compressed, std::size_t expected) {
  std::string out(expected, '\0');
  uLongf length = static_cast<uLongf>(expected);
  const int status =
      uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                 reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size()));
  EXPECT_EQ(status, Z_OK);
  out.resize(length);
  return out;
}

std::string BigEndianAdler(const std::string& data) {
  const uLong adler =
      adler32(1L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  return {static_cast<char>(adler >> 24), static_cast<char>(adler >> 16), static_cast<char>(adler >> 8),
          static_cast<char>(adler)};
}

}  // namespace

TEST(PdfFlateEncoder, EmptyInputGivesTheFixedStream) {
  PdfFlateEncoder encoder;
  // The explicit length 8 is needed because the literal holds NUL bytes, at which the string would
  // otherwise end after three bytes.
  EXPECT_EQ(encoder.Compress("", {}), std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8));
}

TEST(PdfFlateEncoder, RoundTripsThroughZlibAndReusesItsState) {
  PdfFlateEncoder encoder;
  std::string large;
  for (int i = 0; i < 200'000; ++i) large += static_cast<char>((i * 7919) % 251);
  // Bytes that do not compress come out larger than they went in.
  std::string noise;
  std::uint32_t seed = 1;
  for (int i = 0; i < 100'000; ++i) {
    // The unsigned product wraps modulo 2^32 by definition, so the noise is the same on every run.
    seed = seed * 1'664'525u + 1'013'904'223u;
    noise += static_cast<char>(seed >> 24);
  }
  const std::string content("BT /F1 11 Tf (Hello) Tj ET\n");
  for (const std::string& data : {content, large, noise, std::string("x")}) {
    const std::string compressed = encoder.Compress(data, {});
    // Two header bytes and four checksum bytes make 6. The check is fatal because size() - 4 below
    // would wrap on a shorter result.
    ASSERT_GE(compressed.size(), 6u);
    EXPECT_EQ(compressed.substr(0, 2), "\x78\x9C");
    EXPECT_EQ(compressed.substr(compressed.size() - 4), BigEndianAdler(data));
    EXPECT_EQ(Inflate(compressed, data.size()), data);
  }
  // Same input, same bytes: the output is deterministic.
  EXPECT_EQ(encoder.Compress(large, {}), PdfFlateEncoder().Compress(large, {}));
}

TEST(PdfFlateEncoder, HonoursCancellation) {
  marlune::core::CancellationSource source;
  source.Cancel();
  PdfFlateEncoder encoder;
  EXPECT_THROW(encoder.Compress("abc", source.Token()), marlune::core::OperationCanceledError);
}
