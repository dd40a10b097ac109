#pragma once

#include <string_view>
#include <vector>

namespace marlune::word {

class WordDocument;
class WordSection;

// Which sections show a header or footer part. Each section inherits the
// header and footer references of the one before unless it names its own.
namespace WordStoryLayoutResolver {

// The sections showing the header (footer) part of the main part's
// relationship id, in document order.
std::vector<WordSection*> GetOwners(WordDocument& document, std::string_view relationshipId, bool header);

}  // namespace WordStoryLayoutResolver
}  // namespace marlune::word
