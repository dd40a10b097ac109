#include <algorithm>
#include <cstdint>
#include <string>

#include "core/Errors.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/layout/breaking/LongTokenSplitting.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"

namespace marlune::pdf {

namespace {

constexpr double kFitTolerance = 1e-7;
constexpr std::size_t kCancellationStride = 256;

// An outside shaping engine kerns, or not, on its own terms.
bool IsKerningInForce(const LongTokenRequest& request) {
  if (!request.Features) return false;
  const auto kern = request.Features->TryGetValue("kern");
  if (!kern || *kern < 1) return false;
  const auto& provider = request.Options ? request.Options->TextShapingProvider : nullptr;
  return !provider || provider == core::text::IOfficeTextShapingProvider::Default();
}

}  // namespace

void AppendScalarLongTokenChunks(LongTokenLineState& state, const LongTokenRequest& request) {
  const std::u16string_view token = request.Token;
  const bool kerned = IsKerningInForce(request);
  // Kerned text is measured as a whole prefix, so that the pairs inside the
  // chunk count; text that needs the full shaper is measured scalar by scalar.
  const bool fastPath = kerned && !core::text::IOfficeTextShapingProvider::RequiresComplexLayout(token);
  std::int64_t budget = std::max<std::int64_t>(
      static_cast<std::int64_t>(kLongTokenMinimumWork),
      static_cast<std::int64_t>(kLongTokenWorkPerUnit) * static_cast<std::int64_t>(token.size()));

  std::size_t start = 0;
  while (start < token.size()) {
    request.Cancellation.ThrowIfCancellationRequested();
    state.PrepareLineFrame(0);
    const double room = state.CurrentMaxWidth() - state.LineWidth();
    const bool lineEmpty = !state.LineHasSegments();
    const bool kernAtLine = kerned && !lineEmpty;
    const std::int64_t stepFactor = (fastPath ? 1 : 0) + (kernAtLine ? 1 : 0);

    std::size_t end = start;
    double width = 0;      // the chunk's candidate width on the line
    double scalarSum = 0;  // its scalars measured one by one
    while (end < token.size()) {
      const std::size_t next = end + static_cast<std::size_t>(GetScalarUtf16Length(token, end));
      if (next % kCancellationStride == 0) request.Cancellation.ThrowIfCancellationRequested();
      const std::u16string_view prefix = token.substr(start, next - start);
      if (stepFactor > 0) {
        const std::int64_t cost = static_cast<std::int64_t>(prefix.size()) * stepFactor;
        if (budget < cost)
          throw core::InvalidDataError("PDF text layout exceeds the kerned token work limit.");
        budget -= cost;
      }
      const double sum = fastPath ? 0 : scalarSum + request.Measure(token.substr(end, next - end));
      double candidate = fastPath ? request.Measure(prefix) : sum;
      if (kernAtLine) candidate += state.MeasureBoundary(prefix);
      if ((end > start || !lineEmpty) && candidate > room + kFitTolerance) break;
      end = next;
      scalarSum = sum;
      width = candidate;
      if (width >= room) break;
    }
    if (end == start) {
      // Not even one scalar fits after the line's content: try a fresh line.
      state.StartNewLine();
      continue;
    }
    const std::u16string_view chunk = token.substr(start, end - start);
    state.AppendChunk(std::u16string(chunk), request.Measure(chunk), width);
    start = end;
    if (start < token.size()) state.StartNewLine();
  }
}

}  // namespace marlune::pdf
