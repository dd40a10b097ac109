/*
 * Compile-time names shared by the code that reads numbering definitions and list levels, so that
 * each prefixed spelling stands in one place.
 */
#pragma once

#include "core/ooxml/QName.h"

// The WordprocessingML names of the numbering part and of list levels.
namespace marlune::word::numbering_names {

using core::ooxml::QName;

inline constexpr QName numbering{"w:numbering"};
inline constexpr QName abstractNum{"w:abstractNum"};
// Serves as an attribute on w:abstractNum, which holds its own id, and as a child element of
// w:num, which refers to that id.
inline constexpr QName abstractNumId{"w:abstractNumId"};
inline constexpr QName nsid{"w:nsid"};
inline constexpr QName tmpl{"w:tmpl"};
inline constexpr QName num{"w:num"};
// Likewise an attribute on w:num and a child element of w:numPr.
inline constexpr QName numId{"w:numId"};
inline constexpr QName lvl{"w:lvl"};
inline constexpr QName ilvl{"w:ilvl"};
inline constexpr QName lvlOverride{"w:lvlOverride"};
inline constexpr QName startOverride{"w:startOverride"};
inline constexpr QName start{"w:start"};
inline constexpr QName numFmt{"w:numFmt"};
inline constexpr QName lvlText{"w:lvlText"};
inline constexpr QName isLgl{"w:isLgl"};
inline constexpr QName lvlRestart{"w:lvlRestart"};
inline constexpr QName lvlPicBulletId{"w:lvlPicBulletId"};
inline constexpr QName suff{"w:suff"};
inline constexpr QName lvlJc{"w:lvlJc"};
inline constexpr QName pStyle{"w:pStyle"};
inline constexpr QName numPr{"w:numPr"};
// This and hanging are attributes of the indentation element, not elements of their own.
inline constexpr QName left{"w:left"};
inline constexpr QName hanging{"w:hanging"};
inline constexpr QName bold{"w:b"};
inline constexpr QName italic{"w:i"};
inline constexpr QName characterScale{"w:w"};

}  // namespace marlune::word::numbering_names
