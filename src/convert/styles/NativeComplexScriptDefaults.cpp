/*
 * Folds the complex-script font size and on/off state over style layers, where a value that a
 * layer does not give leaves the earlier one in place.
 */
#include "convert/styles/NativeComplexScriptDefaults.h"

#include "convert/NativeOnOff.h"
#include "convert/styles/NativeStyleFontSize.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/RecordText.h"

namespace marlune::convert {

namespace ox = core::ooxml;

NativeComplexScriptDefaults NativeComplexScriptDefaults::Merge(pugi::xml_node runProperties) const {
  NativeComplexScriptDefaults result = *this;
  if (!runProperties) return result;
  if (auto size = ReadNativeHalfPointSize(ox::FirstChild(runProperties, ox::QName{"w:szCs"}))) {
    result.FontSize = size;
  }
  std::optional<bool> enabled = ReadNativeOnOff(ox::FirstChild(runProperties, ox::names::w::cs));
  // w:rtl is asked only when w:cs gives no value at all. A w:cs that is switched off still
  // decides, so together with an active w:rtl the result is false.
  if (!enabled) enabled = ReadNativeOnOff(ox::FirstChild(runProperties, ox::QName{"w:rtl"}));
  if (enabled) result.Enabled = enabled;
  return result;
}

NativeComplexScriptDefaults NativeComplexScriptDefaults::Merge(
    const NativeComplexScriptDefaults& other) const {
  NativeComplexScriptDefaults result = *this;
  if (other.FontSize) result.FontSize = other.FontSize;
  // Tests presence, not truth, so a false here overrides an earlier true.
  if (other.Enabled) result.Enabled = other.Enabled;
  return result;
}

std::string NativeComplexScriptDefaults::ToString() const {
  return core::text::RecordText("NativeComplexScriptDefaults")
      .Add("FontSize", FontSize)
      .Add("Enabled", Enabled)
      .Finish();
}

}  // namespace marlune::convert
