/*
 * Numbers list paragraphs story by story and reports each one to a visitor. VisitListCounters
 * resolves an element to a numbering id and level, and CountParagraph then updates the counters
 * kept for that numbering. A stored counter is the next number to give, not the last one given, so
 * readers of another level's counter subtract one. The visitor gets references to the live state
 * and must copy what it wants to keep.
 */
#include "word/lists/WordListCounters.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "word/lists/WordListNumberingResolver.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word::WordDocumentTraversal {
namespace {

// (id, whether it is an abstract id): instances of one abstract definition
// count together.
using CounterKey = std::pair<std::int32_t, bool>;

// Seen holds the (numbering id, level) pairs already counted. It needs the id because several
// instances can share one state, and each applies its own start override once.
struct ListCounterState {
  ListLevelCounters Counters;
  ListLevelFormats Formats;
  std::set<std::pair<std::int32_t, std::int32_t>> Seen;
};

// The level's own start, ignoring the instance's overrides, unlike ListInfo::StartValue.
std::int32_t StartOf(const ListNumberingDefinition* definition, std::int32_t level) {
  const ListLevelDefinition* found = definition != nullptr ? definition->FindLevel(level) : nullptr;
  return found != nullptr ? found->StartValue : 1;
}

void ResetDeeperLevels(ListCounterState& state, const ListNumberingDefinition* definition,
                       std::int32_t level) {
  for (std::int32_t k = level + 1; k < static_cast<std::int32_t>(kListLevelCount); ++k) {
    auto& counter = state.Counters[static_cast<std::size_t>(k)];
    if (!counter) continue;
    const ListLevelDefinition* deeper = definition != nullptr ? definition->FindLevel(k) : nullptr;
    const std::optional<std::int32_t> restart = deeper != nullptr ? deeper->RestartLevel : std::nullopt;
    if (restart && *restart == 0) continue;
    // A restart value r from 1 to k lets only levels up to r - 1 reset level k. With k = 2 and r =
    // 1, a paragraph at level 0 resets level 2 and one at level 1 leaves it running. Values
    // outside that range count as none stated, so any shallower level resets.
    if (restart && *restart > 0 && *restart <= k && level > *restart - 1) continue;
    counter.reset();
  }
}

void CountParagraph(pugi::xml_node paragraph, std::int32_t numberId, std::int32_t level,
                    const ListNumberingDefinitions& definitions,
                    std::map<CounterKey, ListCounterState>& states, const ListCounterVisitor& visitor) {
  const ListInfo info = CreateListInfo(definitions, numberId, level);
  if (level > static_cast<std::int32_t>(kListLevelCount) - 1) {
    throw core::InvalidDataError("The Word list level " + std::to_string(level) + " exceeds the " +
                                 std::to_string(kListLevelCount) + "-level traversal limit.");
  }
  const auto found = definitions.find(numberId);
  const ListNumberingDefinition* definition = found == definitions.end() ? nullptr : &found->second;
  // The flag keeps an abstract id apart from an equal numbering id.
  const CounterKey key = definition != nullptr && definition->AbstractNumberingId
                             ? CounterKey{*definition->AbstractNumberingId, true}
                             : CounterKey{numberId, false};
  ListCounterState& state = states[key];
  ResetDeeperLevels(state, definition, level);

  // Rebuilt for each paragraph, since instances sharing this state may define their levels
  // differently.
  state.Formats.fill(std::nullopt);
  if (definition != nullptr) {
    for (const auto& [index, levelDefinition] : definition->Levels) {
      if (index >= 0 && index < static_cast<std::int32_t>(kListLevelCount))
        state.Formats[static_cast<std::size_t>(index)] = levelDefinition.NumberFormat;
    }
  }
  for (std::int32_t ancestor = 0; ancestor < level; ++ancestor) {
    auto& counter = state.Counters[static_cast<std::size_t>(ancestor)];
    // One past the start, so a marker that names this ancestor shows the start itself. The pair is
    // not entered in Seen, so an override still applies at the ancestor's first own paragraph.
    if (!counter) counter = static_cast<std::int64_t>(StartOf(definition, ancestor)) + 1;
  }

  auto& counter = state.Counters[static_cast<std::size_t>(level)];
  const bool first = state.Seen.emplace(numberId, level).second;
  // If instance 4 has counted 1, 2, 3 and instance 7 of the same abstract definition overrides the
  // start with 5, its first paragraph gets 5 and the next one of instance 4 gets 6.
  if (first && definition != nullptr && definition->StartOverrides.contains(level)) {
    counter = info.StartValue;
  } else if (!counter) {
    counter = definition != nullptr && definition->FindLevel(level) != nullptr ? StartOf(definition, level)
                                                                               : info.StartValue;
  }
  state.Formats[static_cast<std::size_t>(level)] = info.NumberFormat;

  const std::int64_t number = *counter;
  // Counters are 64-bit so that the step past INT32_MAX can be stored; that number itself is still
  // reported, and the next paragraph throws.
  if (number < INT32_MIN || number > INT32_MAX) throw core::InvalidDataError(kListCounterRangeMessage);
  counter = number + 1;
  visitor(paragraph, state.Formats, state.Counters, static_cast<std::int32_t>(number), info);
}

}  // namespace

void VisitListCounters(WordDocument& document, const ListCounterVisitor& visitor,
                       const std::vector<WordListStory>* stories, const core::CancellationToken& token) {
  // Keeps a newly made catalog alive while the raw pointer is in use.
  std::shared_ptr<const WordListNumberingResolver::StyleCatalog> owned;
  const WordListNumberingResolver::StyleCatalog* catalog = GetActiveListNumberingCatalog(document);
  if (catalog == nullptr) {
    owned = WordListNumberingResolver::CreateStyleCatalog(document);
    catalog = owned.get();
  }
  std::vector<WordListStory> enumerated;
  if (stories == nullptr) {
    enumerated = EnumerateListStories(document);
    stories = &enumerated;
  }
  for (const WordListStory& story : *stories) {
    // A new map for each story restarts all numbering there, start overrides included.
    std::map<CounterKey, ListCounterState> states;
    for (pugi::xml_node element : story) {
      token.ThrowIfCancellationRequested();
      const auto resolved =
          WordListNumberingResolver::TryResolve(WordParagraph(document, element), token, catalog);
      if (!resolved) continue;
      CountParagraph(element, resolved->NumberId, resolved->Level, catalog->Definitions(), states, visitor);
    }
  }
}

}  // namespace marlune::word::WordDocumentTraversal
