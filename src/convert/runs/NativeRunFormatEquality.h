#pragma once

#include <optional>
#include <string>

#include "pdf/model/text/PdfTextRun.h"

namespace marlune::convert {

// Two font family names that name one family: both absent, or equal
// ignoring ASCII case.
bool SameNativeFontFamily(const std::optional<std::u16string>& a, const std::optional<std::u16string>& b);
// Two feature settings that set the same features: both absent, or equal.
bool SameNativeFeatureSettings(const pdf::PdfTextRun::FeatureSettingsPtr& a,
                               const pdf::PdfTextRun::FeatureSettingsPtr& b);

}  // namespace marlune::convert
