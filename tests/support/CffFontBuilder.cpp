#include "support/CffFontBuilder.h"

#include <string_view>

#include "core/fonts/cff/CffStructures.h"

namespace marlune::test {

std::string CffIndex(const std::vector<std::string>& objects) {
  if (objects.empty()) return std::string(2, '\0');  // a count of 0 and nothing else
  std::vector<std::string_view> views(objects.begin(), objects.end());
  std::int64_t total = 0;
  for (const auto& object : objects) total += static_cast<std::int64_t>(object.size());
  return core::fonts::cff::BuildIndex(views, total);
}

std::string BuildNameKeyedCff(const std::vector<std::string>& charStrings, std::uint8_t major,
                              const std::vector<std::string>& globalSubrs) {
  const std::string header{static_cast<char>(major), 0, 4, 1};
  const std::string names = CffIndex({"Test"});
  const std::string empty = CffIndex({});
  const std::string subrs = CffIndex(globalSubrs);
  // header + names + top INDEX (2 + 1 + 2 + 6 bytes) + strings + subrs.
  const auto at = static_cast<std::uint32_t>(header.size() + names.size() + 11 + empty.size() + subrs.size());
  const std::string top{29,
                        static_cast<char>(at >> 24),
                        static_cast<char>(at >> 16),
                        static_cast<char>(at >> 8),
                        static_cast<char>(at),
                        17};
  return header + names + CffIndex({top}) + empty + subrs + CffIndex(charStrings);
}

std::string FillerCharString(std::size_t size) {
  std::string program;
  // "0 0 rlineto" repeated, so endchar never has more than two operands.
  for (std::size_t k = 0; k + 1 < size; ++k) program.push_back(static_cast<char>(k % 3 == 2 ? 5 : 139));
  program.push_back(14);
  return program;
}

}  // namespace marlune::test
