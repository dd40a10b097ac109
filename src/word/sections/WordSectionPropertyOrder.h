#pragma once

#include <initializer_list>

#include "core/ooxml/QName.h"

namespace marlune::word::WordSectionPropertyOrder {

// The children of w:sectPr in schema order, for placing new elements; the
// header and footer references stand first, in any order among themselves.
inline const std::initializer_list<core::ooxml::QName> kChildren = {
    {"w:headerReference"}, {"w:footnotePr"}, {"w:endnotePr"}, {"w:type"},        {"w:pgSz"},
    {"w:pgMar"},           {"w:paperSrc"},   {"w:pgBorders"}, {"w:lnNumType"},   {"w:pgNumType"},
    {"w:cols"},            {"w:formProt"},   {"w:vAlign"},    {"w:noEndnote"},   {"w:titlePg"},
    {"w:textDirection"},   {"w:bidi"},       {"w:rtlGutter"}, {"w:docGrid"},     {"w:printerSettings"},
    {"w:sectPrChange"},
};

// The children of w:footnotePr and w:endnotePr in schema order.
inline const std::initializer_list<core::ooxml::QName> kNoteChildren = {
    {"w:pos"}, {"w:numFmt"}, {"w:numStart"}, {"w:numRestart"}};

}  // namespace marlune::word::WordSectionPropertyOrder
