#pragma once

#include <initializer_list>

#include "core/ooxml/QName.h"

namespace marlune::word::WordParagraphPropertyOrder {

// The children of w:pPr in schema order, for placing new elements.
inline const std::initializer_list<core::ooxml::QName> kChildren = {
    {"w:pStyle"},
    {"w:keepNext"},
    {"w:keepLines"},
    {"w:pageBreakBefore"},
    {"w:framePr"},
    {"w:widowControl"},
    {"w:numPr"},
    {"w:suppressLineNumbers"},
    {"w:pBdr"},
    {"w:shd"},
    {"w:tabs"},
    {"w:suppressAutoHyphens"},
    {"w:kinsoku"},
    {"w:wordWrap"},
    {"w:overflowPunct"},
    {"w:topLinePunct"},
    {"w:autoSpaceDE"},
    {"w:autoSpaceDN"},
    {"w:bidi"},
    {"w:adjustRightInd"},
    {"w:snapToGrid"},
    {"w:spacing"},
    {"w:ind"},
    {"w:contextualSpacing"},
    {"w:mirrorIndents"},
    {"w:suppressOverlap"},
    {"w:jc"},
    {"w:textDirection"},
    {"w:textAlignment"},
    {"w:textboxTightWrap"},
    {"w:outlineLvl"},
    {"w:divId"},
    {"w:cnfStyle"},
    {"w:rPr"},
    {"w:sectPr"},
    {"w:pPrChange"},
};

}  // namespace marlune::word::WordParagraphPropertyOrder
