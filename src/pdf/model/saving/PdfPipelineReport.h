#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/saving/PdfPipelineStep.h"

namespace marlune::pdf {

// The steps of a document's pipeline, in order. Immutable: Append returns a
// new report.
class PdfPipelineReport {
 public:
  PdfPipelineReport() = default;
  explicit PdfPipelineReport(std::vector<PdfPipelineStep> steps) : steps_(std::move(steps)) {}

  // One succeeded creation step "Create" with no artifacts.
  static PdfPipelineReport Created();
  // One failed output step of that name, described by the failure
  // (null: ArgumentNullError "exception").
  static PdfPipelineReport FailedOutput(const std::string& name, const std::exception_ptr& failure);

  const std::vector<PdfPipelineStep>& Steps() const noexcept { return steps_; }
  PdfPipelineReport Append(PdfPipelineStep step) const;
  // The output artifact of the latest step that has one.
  std::optional<PdfArtifactInfo> Output() const;

 private:
  std::vector<PdfPipelineStep> steps_;
};

}  // namespace marlune::pdf
