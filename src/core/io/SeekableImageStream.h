#pragma once

#include <functional>

#include "core/io/Stream.h"

namespace marlune::core {

// Runs the action over a stream that can seek, rewound to 0. A seekable
// stream is handed over itself and gets its previous position back, also
// when the action fails; any other stream is copied from where it stands into
// a memory stream the action reads and which is dropped afterwards. A null
// stream or action raises ArgumentNullError ("imageStream", "action").
void UseSeekableImageStream(Stream* imageStream, const std::function<void(Stream&)>& action);

}  // namespace marlune::core
