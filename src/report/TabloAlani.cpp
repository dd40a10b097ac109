#include "report/TabloAlani.h"

#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "report/json/JsonReader.h"
#include "report/json/JsonSyntaxError.h"
#include "report/json/JsonValue.h"

namespace marlune::report::TabloAlani {

// Table shapes are recognised together with the table generator; until it
// exists no value is table data, so nothing enters the field data's table map.
bool TabloVerisiMi(const JsonValue&) {
  return false;
}

std::shared_ptr<const JsonValue> JsonMetniMi(std::u16string_view metin) {
  const std::u16string_view kirpik = core::text::Trim(metin);
  // Short texts are not worth a parse: no table fits in nine characters.
  if (kirpik.size() <= 9 || kirpik.front() != u'{' || kirpik.back() != u'}') return nullptr;
  try {
    return JsonReader::Read(core::text::Utf16ToUtf8(kirpik));
  } catch (const JsonSyntaxError&) {
    return nullptr;
  }
}

}  // namespace marlune::report::TabloAlani
