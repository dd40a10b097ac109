#pragma once

#include <atomic>
#include <cstdint>
#include <pugixml.hpp>

namespace marlune::core::ooxml {
class Package;
}

namespace marlune::word::WordListStyles {

// The list style number of an abstract definition from its first w:tmpl
// (exactly eight characters, case-sensitive): 0 to 11 and 13 for the
// templates Word ships, 12 for any other. Styles 0 and 5 are bullet lists.
// A null element is an ArgumentError.
int MatchStyle(pugi::xml_node abstractNumbering);

// Records the next free abstract numbering id of the package: one more than
// the largest w:abstractNumId (a definition without one counts as -1); 0
// without a main part or numbering part. Each load overwrites it.
void InitializeAbstractNumberId(core::ooxml::Package& package);

// The value the last load recorded; process-wide.
std::int32_t NextAbstractNumberId() noexcept;

}  // namespace marlune::word::WordListStyles
