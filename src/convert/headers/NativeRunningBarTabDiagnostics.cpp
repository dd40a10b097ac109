#include "convert/headers/NativeRunningBarTabDiagnostics.h"

#include <array>
#include <string>

#include "convert/NativeTabStops.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

void Record(const word::WordHeaderFooter* story, WordPdfExportOptions& options, const std::string& label) {
  if (story == nullptr || !story->Root()) return;
  ox::WalkDescendants(story->Root(), [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::names::w::p)) return true;
    const word::WordParagraph paragraph(story->Document(), node);
    if (HasNativeParagraphBarTabs(paragraph))
      RecordNativeParagraphBarTabDiagnostics(paragraph, &options, label, true);
    return true;
  });
}

}  // namespace

void RecordNativeRunningBarTabDiagnostics(const NativeSectionStories& headers,
                                          const NativeSectionStories& footers,
                                          WordPdfExportOptions* options) {
  if (options == nullptr) return;
  const std::array<const char*, 3> variants{"default", "first", "even"};
  const std::array<const word::WordHeaderFooter*, 3> headerStories{headers.Default, headers.First,
                                                                   headers.Even};
  const std::array<const word::WordHeaderFooter*, 3> footerStories{footers.Default, footers.First,
                                                                   footers.Even};
  for (std::size_t i = 0; i < variants.size(); ++i) {
    Record(headerStories[i], *options, std::string(variants[i]) + " header");
    Record(footerStories[i], *options, std::string(variants[i]) + " footer");
  }
}

}  // namespace marlune::convert
