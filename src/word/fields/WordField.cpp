/*
 * Reads a field's instruction, parses it on demand and takes the field out of the tree.
 */
#include "word/fields/WordField.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {
constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kInstrText{"w:instrText"};
}  // namespace

std::string WordField::Field() const {
  if (simpleField_) return std::string(ox::Attribute(simpleField_, kInstr).value_or(""));
  std::string code;
  // Instructions may be split over runs: " PA" and "GE " give " PAGE ".
  for (const pugi::xml_node run : runs_) {
    if (const pugi::xml_node text = ox::FirstChild(run, kInstrText)) code += text.text().get();
  }
  return code;
}

const WordFieldParser& WordField::GetParsedField() const {
  std::string code = Field();
  // The null test matters for an empty instruction, which equals the initial parsedCode_. A new
  // parse replaces the old one, so a reference returned earlier must not be kept.
  if (!parsed_ || code != parsedCode_) {
    parsed_ = std::make_shared<const WordFieldParser>(code);
    parsedCode_ = std::move(code);
  }
  return *parsed_;
}

void WordField::Remove() {
  // Runs first: a simple field's result runs go with it, and their handles
  // would not outlive it.
  for (const pugi::xml_node run : runs_) core::ooxml::RemoveElement(run);
  if (simpleField_) core::ooxml::RemoveElement(simpleField_);
  runs_.clear();
  simpleField_ = {};
}

}  // namespace marlune::word
