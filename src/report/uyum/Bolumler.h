#pragma once

#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "report/birlestir/WordAdlari.h"

namespace marlune::report {

// The sections of a document body in document order: a w:sectPr child of the
// body stands for itself, a w:p child for every w:sectPr of each of its w:pPr
// children. Section properties anywhere else are not sections here.
std::vector<pugi::xml_node> Bolumler(pugi::xml_node govde, std::string_view w);

// The section starts where the previous one ends (w:type w:val is exactly "continuous").
bool Surekli(pugi::xml_node bolum, std::string_view w);

// Names of the body's children and of what they hold, told by namespace
// against the bindings in force in the body, which are bound once rather
// than looked up through the ancestors of every child.
class GovdeAdlari {
 public:
  GovdeAdlari(pugi::xml_node govde, std::string_view w);

  // The child's local name when it is an element in w; empty otherwise.
  std::string_view Ad(pugi::xml_node cocuk);
  // A body paragraph that carries section properties, and so ends a section.
  bool BolumuBitirenParagraf(pugi::xml_node cocuk);
  // Adds the w:sectPr elements of each w:pPr child of the w:p child.
  void ParagrafBolumleri(pugi::xml_node paragraf, std::vector<pugi::xml_node>& bolumler);

 private:
  WordAdlari adlar_;
};

}  // namespace marlune::report
