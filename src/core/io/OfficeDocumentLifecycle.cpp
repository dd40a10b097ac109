/*
 * Stateless checks that raise an ArgumentError when SaveOnDispose is combined with read-only
 * access or with a stream that cannot be both written and repositioned.
 */
#include "core/io/OfficeDocumentLifecycle.h"

#include "core/Errors.h"

namespace marlune::core::OfficeDocumentLifecycle {

void Validate(DocumentAccessMode accessMode, DocumentPersistenceMode persistenceMode,
              std::string_view documentKind) {
  if (accessMode == DocumentAccessMode::ReadOnly &&
      persistenceMode == DocumentPersistenceMode::SaveOnDispose) {
    throw ArgumentError("A read-only " + std::string(documentKind) +
                        " cannot use SaveOnDispose persistence.");
  }
}

void EnsureSaveOnDisposeDestination(const Stream& stream, DocumentPersistenceMode persistenceMode,
                                    const std::string& paramName) {
  // Without SaveOnDispose no demand is put on the stream, so a read-only or forward-only one
  // passes.
  if (persistenceMode != DocumentPersistenceMode::SaveOnDispose) return;
  // Writability is tested first, so a stream lacking both abilities gets this message.
  if (!stream.CanWrite())
    throw ArgumentError("Stream must be writable when SaveOnDispose is enabled.", paramName);
  if (!stream.CanSeek()) {
    throw ArgumentError("Stream must support seeking when SaveOnDispose is enabled.", paramName);
  }
}

}  // namespace marlune::core::OfficeDocumentLifecycle
