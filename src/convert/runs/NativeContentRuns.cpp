/*
 * Gathers the runs of a paragraph for rendering. Both entry points lead to CollectContentRuns and
 * differ only in the flag they pass; it takes the runs collected ahead if there are some,
 * otherwise walks the paragraph, and then marks up tracked changes in the list it ended up with.
 */
#include "convert/runs/NativeContentRuns.h"

#include "convert/runs/NativeRunsCollectedAhead.h"
#include "convert/runs/NativeTrackedChanges.h"
#include "convert/runs/NativeVisibleRuns.h"

namespace marlune::convert {
namespace {

std::vector<word::WordParagraph> CollectContentRuns(const word::WordParagraph& paragraph, bool runningStory) {
  // Runs collected ahead are only kept for paragraphs without content
  // controls, the one thing a running story collects differently.
  std::optional<std::vector<word::WordParagraph>> ahead =
      NativeRunsCollectedAhead::Take(paragraph.Paragraph());
  // The flag only matters when nothing was collected ahead.
  std::vector<word::WordParagraph> runs = ahead          ? std::move(*ahead)
                                          : runningStory ? GetNativeRunningStoryRuns(paragraph)
                                                         : GetNativeRuns(paragraph, true);
  // Runs collected ahead pass through here too, so both sources get the same markup.
  ApplyNativeTrackedChangeMarkup(runs);
  return runs;
}

}  // namespace

std::vector<word::WordParagraph> CollectNativeContentRuns(const word::WordParagraph& paragraph) {
  return CollectContentRuns(paragraph, false);
}

std::vector<word::WordParagraph> CollectNativeRunningStoryContentRuns(const word::WordParagraph& paragraph) {
  return CollectContentRuns(paragraph, true);
}

}  // namespace marlune::convert
