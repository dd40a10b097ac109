/*
 * Strips white space, percent signs and one sign, then scans what is left once; no number is
 * built, so a long text cannot overflow.
 */
#include "word/paragraphs/values/WordNumericText.h"

#include "core/text/WhiteSpace.h"

namespace marlune::word::WordNumericText {

bool IsNumber(std::u16string_view text) {
  std::u16string_view t = core::text::Trim(text);
  while (!t.empty() && t.front() == u'%') t.remove_prefix(1);
  while (!t.empty() && t.back() == u'%') t.remove_suffix(1);
  t = core::text::Trim(t);
  if (t.empty()) return false;
  if (t.front() == u'+' || t.front() == u'-') {
    t.remove_prefix(1);
  } else if (t.back() == u'+' || t.back() == u'-') {
    t.remove_suffix(1);
  }
  t = core::text::Trim(t);
  bool digits = false;
  bool point = false;
  for (char16_t c : t) {
    if (c >= u'0' && c <= u'9') {
      digits = true;
    } else if (c == u',' && !point) {
      // Commas may stand anywhere before the point, whatever the group size: "1,23" passes,
      // "1.2,3" does not.
      continue;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace marlune::word::WordNumericText
