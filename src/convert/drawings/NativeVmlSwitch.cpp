/*
 * Reads a VML switch by ruling out the spellings that mean off.
 */
#include "convert/drawings/NativeVmlSwitch.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/text/WhiteSpace.h"

namespace marlune::convert {

bool IsNativeVmlSwitchEnabled(std::string_view value) {
  std::string text(core::text::TrimAsciiWhiteSpace(value));
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text != "f" && text != "false" && text != "0";
}

}  // namespace marlune::convert
