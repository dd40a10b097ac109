#pragma once

#include <initializer_list>
#include <pugixml.hpp>

#include "core/ooxml/Elements.h"
#include "core/ooxml/QName.h"

namespace marlune::word::WordSectionPropertyOrder {

// The children of w:sectPr in schema order, for placing new elements; the
// header and footer references stand first, in any order among themselves.
inline const std::initializer_list<core::ooxml::QName> kChildren = {
    {"w:headerReference"},
    {"w:footnotePr"},
    {"w:endnotePr"},
    {"w:type"},
    {"w:pgSz"},
    {"w:pgMar"},
    {"w:paperSrc"},
    {"w:pgBorders"},
    {"w:lnNumType"},
    {"w:pgNumType"},
    {"w:cols"},
    {"w:formProt"},
    {"w:vAlign"},
    {"w:noEndnote"},
    {"w:titlePg"},
    {"w:textDirection"},
    {"w:bidi"},
    {"w:rtlGutter"},
    {"w:docGrid"},
    {"w:printerSettings"},
    {"w:sectPrChange"},
};

// The children of w:footnotePr and w:endnotePr in schema order.
inline const std::initializer_list<core::ooxml::QName> kNoteChildren = {
    {"w:pos"}, {"w:numFmt"}, {"w:numStart"}, {"w:numRestart"}};

// The first child of the name, else a new one in its place.
inline pugi::xml_node EnsureChild(pugi::xml_node sectionProperties, core::ooxml::QName name) {
  const pugi::xml_node child = core::ooxml::FirstChild(sectionProperties, name);
  return child ? child : core::ooxml::InsertElementInOrder(sectionProperties, name, kChildren);
}

}  // namespace marlune::word::WordSectionPropertyOrder
