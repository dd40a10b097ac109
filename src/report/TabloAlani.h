#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlune::report {

class AlanVerisi;
class JsonValue;

// Fields that carry whole tables. Recognising table data and generating Word
// tables from it come with the table generator; until then no value is
// table data, so the field data's table map stays empty.
namespace TabloAlani {

// One item of a table field: an optional label and its JSON value.
using TabloOgesi = std::pair<std::optional<std::u16string>, std::shared_ptr<const JsonValue>>;

// Whether a JSON value has the shape of table data.
bool TabloVerisiMi(const JsonValue& deger);
// The parsed value when the text is a JSON object; null otherwise.
std::shared_ptr<const JsonValue> JsonMetniMi(std::u16string_view metin);

// The table items a token names; empty when it names no table data.
std::vector<TabloOgesi> Coz(const AlanVerisi& veri, std::u16string_view ad);
// Places generated tables after the paragraph that held their tokens.
void Yerlestir(pugi::xml_node paragraf, const std::vector<TabloOgesi>& tablolar, std::int64_t genislikTwip,
               pugi::xml_node calistirmaOzellikleri);

}  // namespace TabloAlani
}  // namespace marlune::report
