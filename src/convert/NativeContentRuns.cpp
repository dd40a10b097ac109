/*
 * Gathers a paragraph's runs, using the list collected ahead for it if there is one, and replaces
 * each run whose tracked change markup yields another node with a copy built on that node.
 */
#include "convert/NativeContentRuns.h"

#include "convert/NativeRunsCollectedAhead.h"
#include "convert/NativeTrackedChanges.h"
#include "convert/NativeVisibleRuns.h"

namespace marlune::convert {

std::vector<word::WordParagraph> CollectNativeContentRuns(const word::WordParagraph& paragraph) {
  std::optional<std::vector<word::WordParagraph>> ahead =
      NativeRunsCollectedAhead::Take(paragraph.Paragraph());
  std::vector<word::WordParagraph> runs = ahead ? std::move(*ahead) : GetNativeRuns(paragraph, true);
  for (word::WordParagraph& run : runs) {
    if (!run.Run() || run.ContentViewRun()) continue;
    const pugi::xml_node marked = ApplyNativeTrackedChangeMarkup(paragraph.Document(), run.Run());
    if (marked == run.Run()) continue;
    word::WordParagraph copy =
        word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), marked);
    // The copy is built from document, paragraph and node alone, so its hyperlink has to be handed
    // over separately.
    copy.SetHyperlink(run.HyperlinkElement());
    run = std::move(copy);
  }
  return runs;
}

}  // namespace marlune::convert
