#pragma once

#include <string>
#include <string_view>

#include "core/io/Stream.h"

namespace marlune::core {

// How a document's package is opened.
enum class DocumentAccessMode { ReadOnly = 0, ReadWrite = 1 };
// Whether a document is saved back to its source stream when it is disposed.
enum class DocumentPersistenceMode { None = 0, SaveOnDispose = 1 };

// The load-time rules on SaveOnDispose persistence.
namespace OfficeDocumentLifecycle {

// A read-only document cannot save itself on dispose; documentKind names it
// in the message ("document").
void Validate(DocumentAccessMode accessMode, DocumentPersistenceMode persistenceMode,
              std::string_view documentKind);
// With SaveOnDispose the source stream must be writable and seekable.
void EnsureSaveOnDisposeDestination(const Stream& stream, DocumentPersistenceMode persistenceMode,
                                    const std::string& paramName);

}  // namespace OfficeDocumentLifecycle
}  // namespace marlune::core
