/*
 * Answers false for every paragraph, without looking at it.
 */
#include "convert/paragraphs/NativeListItems.h"

namespace marlune::convert {

bool IsNativeListItem(const word::WordParagraph&) {
  return false;
}

}  // namespace marlune::convert
