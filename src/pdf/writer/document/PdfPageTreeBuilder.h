#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::pdf::PdfPageTreeBuilder {

// The flat page tree root: every page is a kid of the one /Pages node.
std::string BuildPagesDictionary(const std::vector<std::int32_t>& pageObjectIds,
                                 const core::CancellationToken& token = {});

}  // namespace marlune::pdf::PdfPageTreeBuilder
