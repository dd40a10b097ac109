#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/PdfArtifactInfo.h"

namespace marlune::pdf {

enum class PdfPipelineStage : std::int32_t { Creation = 0, Output = 3 };

// One step of a document's pipeline: its creation, or one save.
struct PdfPipelineStep {
  std::string Name;
  // The artifact that existed before the step, and the one it produced.
  std::optional<PdfArtifactInfo> Input;
  std::optional<PdfArtifactInfo> Output;
  std::vector<std::string> Diagnostics;
  PdfPipelineStage Stage = PdfPipelineStage::Creation;
  bool Succeeded = false;
  std::optional<std::chrono::nanoseconds> Duration;
};

}  // namespace marlune::pdf
