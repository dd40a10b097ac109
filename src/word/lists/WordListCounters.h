#pragma once

#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <vector>

#include "core/CancellationToken.h"
#include "word/lists/WordListInfo.h"
#include "word/lists/WordListMarkerText.h"
#include "word/lists/WordListStories.h"

namespace marlune::word {

class WordDocument;

// What the counter walk hands on for one list paragraph: the paragraph
// (w:p), the formats and counters of its numbering after it was counted, its
// number at its level and its list information.
using ListCounterVisitor =
    std::function<void(pugi::xml_node paragraph, const ListLevelFormats& formats,
                       const ListLevelCounters& counters, std::int32_t number, const ListInfo& info)>;

namespace WordDocumentTraversal {

inline constexpr const char* kListCounterRangeMessage =
    "The list counter exceeds the supported 32-bit index range.";

// Numbers the list paragraphs of every story (the document's list stories
// when none are given). Counters belong to one story and to one abstract
// definition (instances sharing it share them; an instance without one
// counts alone), per level. A paragraph restarts the deeper levels its
// restart levels allow, starts missing ancestors as if they had numbered
// their start value, and a numbering instance's start override applies the
// first time the instance meets the level. Uses the installed catalog of the
// document, else a new one with memos. A level beyond 127 or a counter
// beyond 32 bits is an InvalidDataError.
void VisitListCounters(WordDocument& document, const ListCounterVisitor& visitor,
                       const std::vector<WordListStory>* stories, const core::CancellationToken& token);

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
