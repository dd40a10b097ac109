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

// Fields that carry whole tables: the JSON side (which values are table
// data, where their columns, rows, totals and title are, how a token reaches
// them) and the Word tables generated from them in place of the token.
namespace TabloAlani {

// One item of a table field: a label and its value, or no label for a table.
using TabloOgesi = std::pair<std::optional<std::u16string>, std::shared_ptr<const JsonValue>>;
// One row of cell texts.
using TabloSatiri = std::vector<std::u16string>;

// The key spellings of each part of a table, compared by the field-name
// folding.
extern const std::vector<std::u16string_view> kSutunAnahtarlari;
extern const std::vector<std::u16string_view> kSatirAnahtarlari;
extern const std::vector<std::u16string_view> kToplamAnahtarlari;
extern const std::vector<std::u16string_view> kBaslikAnahtarlari;

// Whether a JSON value is one table: an object whose rows, else whose
// columns, are an array.
bool TekTabloMu(const JsonValue& deger);
// Whether a JSON value has the shape of table data: one table, or an object
// with a table among its properties.
bool TabloVerisiMi(const JsonValue& deger);
// The parsed value when the text is a JSON object; null otherwise.
std::shared_ptr<const JsonValue> JsonMetniMi(std::u16string_view metin);

// The first property, in the object's own order, whose name matches one of
// the keys; null when none does or the value is no object.
const JsonValue* Ozellik(const std::vector<std::u16string_view>& anahtarlar, const JsonValue& deger);

// The items of table data: the table itself, or each table and labelled
// plain value of a group object in order (nested objects and arrays of
// objects left out).
std::vector<TabloOgesi> Listele(const std::shared_ptr<const JsonValue>& deger);
// The table items a token names, also through a dotted path into a table
// field's object; empty when it names no table data.
std::vector<TabloOgesi> Coz(const AlanVerisi& veri, std::u16string_view ad);

// The rows of a table part (null: none): an array of plain values is one
// row, an array holding objects or arrays one row per element, a string one
// single-cell row.
std::vector<TabloSatiri> Satirlar(const JsonValue* deger);
// The cells of one row: an object's values in order, an array's elements,
// any other value as one cell.
TabloSatiri Satir(const JsonValue& deger);
// A cell's text: strings as they are, true "Evet", false "Hayır", null
// empty, numbers, objects and arrays as written in the data.
std::u16string Metin(const JsonValue& deger);
// The label of a property name: words split at spaces and underscores, each
// upper-cased in Turkish or taken from the keyword list, joined by spaces.
std::u16string Etiket(std::u16string_view ad);

// Generates the tables of the items and places them beside the paragraph
// that held their tokens: before it when the paragraph keeps no other text
// (its content removed, its properties kept) or carries the section
// properties, else after it followed by an empty paragraph. genislikTwip is
// the width available to the paragraph; calistirmaOzellikleri the w:rPr of
// a token's run (may be null), whose character formatting the cells keep.
// alanAdlari names the field of each item (the token that brought it), for
// the error. A table wider than the converter's grid limit is bad field
// data: RaporHatasi -1 naming the field and the limit, before anything is
// generated.
void Yerlestir(pugi::xml_node paragraf, const std::vector<TabloOgesi>& tablolar, std::int64_t genislikTwip,
               pugi::xml_node calistirmaOzellikleri, const std::vector<std::u16string>& alanAdlari = {});

}  // namespace TabloAlani
}  // namespace marlune::report
