/*
 * Picks the header or footer stories of one section side. The w:titlePg and odd/even flags are
 * read first because each gates the lookup of its variant; they are returned with the stories, so
 * a null First under a set flag means that the lookup itself gave none.
 */
#include "convert/headers/stories/NativeSectionStories.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

NativeSectionStories GetNativeSectionStories(const word::WordSection& section, bool footer) {
  namespace ox = core::ooxml;
  NativeSectionStories stories;
  stories.DifferentFirstPage =
      ox::ReadOnOffElement(ox::FirstChild(section.SectionProperties(), ox::names::w::titlePg));
  stories.DifferentOddAndEven = section.DocumentOddEvenSettingEnabled();
  auto resolve = [&](const char* type) {
    return footer ? section.ResolveFooter(type) : section.ResolveHeader(type);
  };
  stories.Default = resolve("default");
  if (stories.DifferentFirstPage) stories.First = resolve("first");
  if (stories.DifferentOddAndEven) stories.Even = resolve("even");
  return stories;
}

}  // namespace marlune::convert
