#pragma once

#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace marlune::report {

// The sections of a document body in document order: a w:sectPr child of the
// body stands for itself, a w:p child for every w:sectPr of each of its w:pPr
// children. Section properties anywhere else are not sections here.
std::vector<pugi::xml_node> Bolumler(pugi::xml_node govde, std::string_view w);

// The section starts where the previous one ends (w:type w:val is exactly "continuous").
bool Surekli(pugi::xml_node bolum, std::string_view w);

// A body paragraph that carries section properties, and so ends a section.
bool BolumuBitirenParagraf(pugi::xml_node govdeCocugu, std::string_view w);

}  // namespace marlune::report
