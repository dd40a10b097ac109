#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/report/PdfConversionWarning.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

namespace marlune::pdf {

// How a failed save is described in its result and pipeline report.
namespace PdfOutputDiagnostics {

// A preflight failure: its message, then each finding's message; any other
// failure: its message, or nothing when that is blank. A null failure is an
// ArgumentNullError ("exception").
std::vector<std::string> BuildExceptionDiagnostics(const std::exception_ptr& failure);
// The findings a preflight failure carries, or the one finding of a
// PdfTextEncodingException; nothing for other failures.
std::vector<PdfTextEncodingDiagnostic> ExtractTextEncodingDiagnostics(const std::exception_ptr& failure);
// The same findings without a copy: the preflight failure's own list.
std::shared_ptr<const std::vector<PdfTextEncodingDiagnostic>> SharedTextEncodingDiagnostics(
    const std::exception_ptr& failure);
// Each finding's warning under the source "Vantrelox.Pdf".
std::vector<PdfConversionWarning> ToConversionWarnings(
    const std::vector<PdfTextEncodingDiagnostic>& diagnostics);
// The failure's message; empty for a failure that is no std::exception.
std::string MessageOf(const std::exception_ptr& failure);

}  // namespace PdfOutputDiagnostics
}  // namespace marlune::pdf
