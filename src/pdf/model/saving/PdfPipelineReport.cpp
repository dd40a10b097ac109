/*
 * Builds reports as ordered lists of pipeline steps: the factories start a list with one step,
 * Append extends a copy, and Output searches from the end.
 */
#include "pdf/model/saving/PdfPipelineReport.h"

#include "pdf/model/report/PdfOutputDiagnostics.h"

namespace marlune::pdf {

PdfPipelineReport PdfPipelineReport::Created() {
  PdfPipelineStep step;
  step.Name = "Create";
  step.Stage = PdfPipelineStage::Creation;
  step.Succeeded = true;
  return PdfPipelineReport({std::move(step)});
}

PdfPipelineReport PdfPipelineReport::FailedOutput(const std::string& name,
                                                  const std::exception_ptr& failure) {
  PdfPipelineStep step;
  step.Name = name;
  step.Stage = PdfPipelineStage::Output;
  step.Succeeded = false;
  step.Diagnostics = PdfOutputDiagnostics::BuildExceptionDiagnostics(failure);
  return PdfPipelineReport({std::move(step)});
}

PdfPipelineReport PdfPipelineReport::Append(PdfPipelineStep step) const {
  // Copying first leaves reports already handed out unchanged, at the cost of a full copy per
  // step.
  std::vector<PdfPipelineStep> steps = steps_;
  steps.push_back(std::move(step));
  return PdfPipelineReport(std::move(steps));
}

std::optional<PdfArtifactInfo> PdfPipelineReport::Output() const {
  // A later step without an artifact does not hide an earlier one.
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
    if (step->Output) return step->Output;
  }
  return std::nullopt;
}

}  // namespace marlune::pdf
