#include "word/sections/WordPageSetup.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/sections/WordSection.h"

namespace marlune::word {

namespace ooxml = core::ooxml;

bool WordPageSetup::DifferentFirstPage() const {
  return ooxml::ReadOnOffElement(ooxml::FirstChild(section_->SectionProperties(), ooxml::names::w::titlePg));
}

bool WordPageSetup::DifferentOddAndEvenPages() const {
  if (!section_->DocumentOddEvenSettingEnabled()) return false;
  return section_->ResolveHeader("even") != nullptr || section_->ResolveFooter("even") != nullptr;
}

WordMargins& WordPageSetup::Margins() const {
  return section_->Margins();
}
WordPageSizes& WordPageSetup::PageSizes() const {
  return section_->PageSizes();
}

}  // namespace marlune::word
