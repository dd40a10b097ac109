/*
 * Resolves w:vanish from the most specific level outwards, where the first level that says
 * anything decides. Runs and paragraph marks start from their own properties and share the
 * paragraph's hidden default as their last resort.
 */
#include "convert/runs/NativeHiddenText.h"

#include "convert/NativeOnOff.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

bool IsNativeHiddenTextRun(const word::WordParagraph& run, const word::WordParagraph* paragraph) {
  const pugi::xml_node properties = GetNativeRunProperties(run);
  // An explicit off ends the search as well: a run with w:vanish set to "0" stays visible under a
  // hidden style.
  if (auto own = ReadNativeOnOff(ox::FirstChild(properties, w::vanish))) return *own;
  if (properties) {
    if (auto style = GetNativeCharacterStyleDefaults(run.Document(), properties).Hidden) return *style;
  }
  return GetNativeParagraphHiddenDefault(paragraph != nullptr ? *paragraph : run);
}

bool GetNativeParagraphHiddenDefault(const word::WordParagraph& paragraph) {
  if (auto style = GetNativeParagraphStyleDefaults(paragraph).Hidden) return *style;
  const NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&paragraph.Document());
  // Without a style cache for the document the text counts as visible.
  return cache != nullptr && cache->DefaultRunHidden;
}

bool ShouldRenderNativeEmptyParagraphLineBox(const word::WordParagraph& paragraph) {
  const pugi::xml_node mark = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr);
  // The mark's value is negated, since the answer is whether the line shows.
  if (auto hidden = ReadNativeOnOff(ox::FirstChild(mark, w::vanish))) return !*hidden;
  return !GetNativeParagraphHiddenDefault(paragraph);
}

}  // namespace marlune::convert
