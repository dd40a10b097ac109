/*
 * Tells whether two sections show different headers or footers, and records an export warning when
 * that happens at a continuous section. The comparison takes the page-variant settings first and
 * then only the stories those settings bring into use. The reporting function adds the conditions
 * on options and break type before it asks for the comparison.
 */
#include "convert/headers/NativeContinuousRunningStories.h"

#include <charconv>
#include <string>

#include "convert/NativeExportWarnings.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
using word::WordSection;

bool DistinctFirstPage(const WordSection& section) {
  return ooxml::ReadOnOffElement(ooxml::FirstChild(section.SectionProperties(), ooxml::names::w::titlePg));
}

// Stories are the same when they show the same part.
bool SameStory(const word::WordHeaderFooter* a, const word::WordHeaderFooter* b) {
  // Node identity is compared, not content: two parts with equal text still differ, while two null
  // stories count as the same because both give an empty node.
  return (a ? a->Root() : pugi::xml_node()) == (b ? b->Root() : pugi::xml_node());
}

bool StoriesDiffer(const WordSection& a, const WordSection& b, const char* type) {
  return !SameStory(a.ResolveHeader(type), b.ResolveHeader(type)) ||
         !SameStory(a.ResolveFooter(type), b.ResolveFooter(type));
}

}  // namespace

bool NativeContinuousRunningStorySelectionChanged(const WordSection& section, const WordSection& next) {
  const bool firstPage = DistinctFirstPage(section);
  const bool oddEven = section.DocumentOddEvenSettingEnabled();
  // Past this line both sections have equal settings, so testing those of the first section is
  // enough below. A differing first-page story is ignored while both have the first-page setting
  // off.
  if (firstPage != DistinctFirstPage(next) || oddEven != next.DocumentOddEvenSettingEnabled()) return true;
  if (StoriesDiffer(section, next, "default")) return true;
  if (firstPage && StoriesDiffer(section, next, "first")) return true;
  return oddEven && StoriesDiffer(section, next, "even");
}

void ReportNativeContinuousStoryPageFallback(const WordSection& previous, const WordSection& section,
                                             std::size_t index, WordPdfExportOptions* options) {
  if (options == nullptr || section.BreakType() != word::WordSectionBreakType::Continuous) return;
  if (!NativeContinuousRunningStorySelectionChanged(previous, section)) return;
  // A 64-bit number has at most 20 digits, so the conversion fits. to_chars writes no terminator,
  // hence the string is built from the pointer range; index 2 gives "continuous section 3".
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, index + 1);
  AddNativeExportWarning(
      *options, "native-continuous-section-pagination-approximated",
      "continuous section " + std::string(digits, written.ptr),
      "Changed header/footer stories start on a new physical page for this continuous-section "
      "layout profile. Native continuous pagination is approximated.");
}

}  // namespace marlune::convert
