/*
 * Resolves one on/off setting by falling through three sources and stopping at the first that
 * holds a value.
 */
#include "convert/paragraphs/NativeParagraphDirection.h"

#include "convert/NativeOnOff.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "core/ooxml/QName.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

bool IsNativeParagraphRightToLeft(const word::WordParagraph& paragraph) {
  // An explicit off is a value too: it returns false here even when the style says right to left.
  if (const auto own = ReadNativeDirectParagraphOnOff(paragraph, core::ooxml::QName{"w:bidi"})) return *own;
  if (const auto styled = GetNativeParagraphStyleDefaults(paragraph).RightToLeft) return *styled;
  // Without a cache the answer is left to right.
  const NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&paragraph.Document());
  return cache != nullptr && cache->DefaultParagraphRightToLeft;
}

}  // namespace marlune::convert
