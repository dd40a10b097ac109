#include <gtest/gtest.h>

#include <random>

#include "core/io/FileStream.h"
#include "core/io/MemoryStream.h"
#include "core/io/OfficeTemporaryFile.h"

namespace marlune::core {
namespace {

// Reads until count bytes arrived or the stream ended; a stream may hand out
// fewer bytes per call than asked.
std::vector<std::uint8_t> ReadUpTo(Stream& stream, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::size_t filled = 0;
  while (filled < count) {
    const std::size_t got = stream.Read(std::span(bytes).subspan(filled));
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

// The one buffer holds reads or writes; whatever the mix of calls and buffer
// sizes, the file must read back like an in-memory stream given the same calls.
TEST(FileStream, BehavesLikeMemoryWhateverTheBufferSize) {
  for (const int bufferSize : {1, 7, 4'096}) {
    SCOPED_TRACE(bufferSize);
    // A free name beside Create's own file, whose name is unique.
    const auto created = OfficeTemporaryFile::Create("Marlune.FileStream-", ".test");
    std::filesystem::path path = created.Path;
    path += ".stream";
    auto file = OfficeTemporaryFile::CreateAtPath(path, bufferSize, {.DeleteOnClose = true});
    MemoryStream model;
    std::mt19937 random(12345);
    for (int step = 0; step < 3'000; ++step) {
      const int action = static_cast<int>(random() % 10);
      if (action < 4) {
        std::vector<std::uint8_t> bytes(random() % 20);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        file->Write(bytes);
        model.Write(bytes);
      } else if (action < 7) {
        const std::size_t count = random() % 20;
        ASSERT_EQ(ReadUpTo(*file, count), ReadUpTo(model, count)) << step;
      } else if (action < 9) {
        const std::int64_t position = static_cast<std::int64_t>(random() % 300);
        file->Seek(position);
        model.Seek(position);
      } else {
        const std::int64_t length = static_cast<std::int64_t>(random() % 300);
        file->SetLength(length);
        model.SetLength(length);
      }
      ASSERT_EQ(file->Length(), model.Length()) << step;
      ASSERT_EQ(file->Position(), model.Position()) << step;
    }
    file->Flush();
    file->Seek(0);
    EXPECT_EQ(ReadUpTo(*file, 1'000), model.Bytes());
  }
}

}  // namespace
}  // namespace marlune::core
