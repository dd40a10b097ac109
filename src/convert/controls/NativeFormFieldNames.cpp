/*
 * Hands out each field name once, using a set of given names and a counter per repeated name.
 */
#include "convert/controls/NativeFormFieldNames.h"

#include "core/text/Utf.h"

namespace marlune::convert {

std::u16string NativeFormFieldNames::Claim(const std::u16string& name) {
  if (given_.insert(name).second) return name;
  int& number = nextNumber_.try_emplace(name, 2).first->second;
  for (;;) {
    // A candidate may be taken already: after "A" and "A.2" were claimed, a second "A" tries
    // "A.2", fails and becomes "A.3".
    std::u16string candidate = name + u"." + core::text::Utf8ToUtf16(std::to_string(number++));
    if (given_.insert(candidate).second) return candidate;
  }
}

}  // namespace marlune::convert
