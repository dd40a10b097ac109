#include "core/fonts/MetricTwinLineMetrics.h"

#include <array>

namespace marlune::core::fonts {

namespace {

struct Twin {
  std::u16string_view PostScriptPrefix;
  // The original's ascent and descent in its own units per em.
  double Ascent;
  double Descent;
  double UnitsPerEm;
};

// Caladea stands in for Cambria (ascent 1,946 and descent 455 of 2,048
// units, no line gap); its own tables give 1.15 em against Cambria's 1.17.
constexpr std::array kTwins{Twin{u"Caladea", 1946, 455, 2048}};

}  // namespace

std::optional<OfficeOpenTypeLineMetrics> FindMetricTwinLineMetrics(std::u16string_view postScriptName) {
  for (const Twin& twin : kTwins) {
    if (!postScriptName.starts_with(twin.PostScriptPrefix)) continue;
    const std::u16string_view rest = postScriptName.substr(twin.PostScriptPrefix.size());
    if (!rest.empty() && rest.front() != u'-') continue;
    return OfficeOpenTypeLineMetrics{true, (twin.Ascent + twin.Descent) / twin.UnitsPerEm,
                                     twin.Ascent / twin.UnitsPerEm, twin.Descent / twin.UnitsPerEm};
  }
  return std::nullopt;
}

}  // namespace marlune::core::fonts
