/*
 * Checks the two guards around saving on dispose: one compares the access mode with the
 * persistence mode, the other inspects the destination stream. Both report through ArgumentError
 * and stay silent for valid combinations.
 */
#include <gtest/gtest.h>

#include "../TestStreams.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/io/OfficeDocumentLifecycle.h"

namespace marlune::core {
namespace {

TEST(OfficeDocumentLifecycle, ReadOnlyDocumentsCannotSaveOnDispose) {
  try {
    OfficeDocumentLifecycle::Validate(DocumentAccessMode::ReadOnly, DocumentPersistenceMode::SaveOnDispose,
                                      "document");
    // Reached when nothing was thrown; without it a missing error would let the test pass.
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "A read-only document cannot use SaveOnDispose persistence.");
  }
  EXPECT_NO_THROW(OfficeDocumentLifecycle::Validate(DocumentAccessMode::ReadWrite,
                                                    DocumentPersistenceMode::SaveOnDispose, "document"));
  EXPECT_NO_THROW(OfficeDocumentLifecycle::Validate(DocumentAccessMode::ReadOnly,
                                                    DocumentPersistenceMode::None, "document"));
}

TEST(OfficeDocumentLifecycle, SaveOnDisposeNeedsAWritableSeekableStream) {
  coretest::TestStream readOnly(coretest::Bytes("x"), true);
  coretest::ForwardOnlySink forwardOnly;
  MemoryStream memory;
  // Turns the outcome into a string so that cases compare in one line; an empty result means the
  // stream was accepted.
  const auto messageFor = [](const Stream& stream) -> std::string {
    try {
      OfficeDocumentLifecycle::EnsureSaveOnDisposeDestination(stream, DocumentPersistenceMode::SaveOnDispose,
                                                              "stream");
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.ParamName(), "stream");
      return error.what();
    }
    return "";
  };
  EXPECT_EQ(messageFor(readOnly), "Stream must be writable when SaveOnDispose is enabled.");
  EXPECT_EQ(messageFor(forwardOnly), "Stream must support seeking when SaveOnDispose is enabled.");
  EXPECT_EQ(messageFor(memory), "");
  // The same stream was refused above, so stream abilities matter just when saving on dispose is
  // requested.
  EXPECT_NO_THROW(OfficeDocumentLifecycle::EnsureSaveOnDisposeDestination(
      readOnly, DocumentPersistenceMode::None, "stream"));
}

}  // namespace
}  // namespace marlune::core
