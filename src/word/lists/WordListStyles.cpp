/*
 * Maps an abstract definition's template code to a style number and records the abstract numbering
 * id that follows the largest one in a package. The two jobs are independent. The id lives in one
 * process-wide atomic, so InitializeAbstractNumberId has to run for a package before
 * NextAbstractNumberId speaks for it, and loading another package replaces the value.
 */
#include "word/lists/WordListStyles.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "word/lists/WordNumberingNames.h"

namespace marlune::word::WordListStyles {
namespace {

namespace ooxml = core::ooxml;
namespace n = numbering_names;

// Fills the gap the table leaves between 11 and 13, so a result of 12 always means that no code
// matched.
constexpr int kUnknownTemplateStyle = 12;
constexpr std::array<std::pair<std::string_view, int>, 13> kTemplates{{
    {"934E79A6", 0},
    {"04090023", 1},
    {"04090025", 2},
    {"04090027", 3},
    {"04090029", 4},
    {"04090021", 5},
    {"0409001D", 6},
    {"0409001F", 7},
    {"BB9E481E", 8},
    {"73ECA528", 9},
    {"76643E8A", 10},
    {"76643E8C", 11},
    {"25BE4216", 13},
}};

std::atomic<std::int32_t> nextAbstractNumberId{0};

}  // namespace

int MatchStyle(pugi::xml_node abstractNumbering) {
  if (!abstractNumbering) throw core::ArgumentNullError("abstractNum");
  const auto code = ooxml::Attribute(ooxml::FirstChild(abstractNumbering, n::tmpl), ooxml::names::w::val);
  if (!code || code->size() != 8) return kUnknownTemplateStyle;
  // Codes are compared as text: "04090021" gives 5, but "0409001d" in lower case gives 12.
  const auto found = std::find_if(kTemplates.begin(), kTemplates.end(),
                                  [&](const auto& entry) { return entry.first == *code; });
  return found == kTemplates.end() ? kUnknownTemplateStyle : found->second;
}

void InitializeAbstractNumberId(core::ooxml::Package& package) {
  // Held in 64 bits so that adding one to INT32_MAX cannot overflow before the cap below. Starting
  // at -1 makes a part without definitions give 0; ids 0 and 4 give 5.
  std::int64_t largest = -1;
  bool found = false;
  if (ooxml::Part* main = package.MainDocumentPart()) {
    if (ooxml::Part* part = main->FirstPartOfType(ooxml::RelationshipTypes::kNumbering)) {
      found = true;
      for (pugi::xml_node abstract : ooxml::ElementChildren(part->Root(), n::abstractNum))
        largest =
            std::max<std::int64_t>(largest, ooxml::ReadLenientInt32(abstract, n::abstractNumId).value_or(-1));
    }
  }
  nextAbstractNumberId.store(found ? static_cast<std::int32_t>(std::min<std::int64_t>(largest + 1, INT32_MAX))
                                   : 0);
}

std::int32_t NextAbstractNumberId() noexcept {
  // Reading does not advance the value: repeated calls return the same id until the next load.
  return nextAbstractNumberId.load();
}

}  // namespace marlune::word::WordListStyles
