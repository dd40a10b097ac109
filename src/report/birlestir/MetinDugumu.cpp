#include "report/birlestir/MetinDugumu.h"

#include <cstring>

#include "core/text/Utf.h"

namespace marlune::report {
namespace {

bool KarakterVerisi(pugi::xml_node dugum) {
  return dugum.type() == pugi::node_pcdata || dugum.type() == pugi::node_cdata;
}

}  // namespace

bool KoseliParantezVar(pugi::xml_node metinDugumu) {
  for (pugi::xml_node cocuk = metinDugumu.first_child(); cocuk; cocuk = cocuk.next_sibling()) {
    if (KarakterVerisi(cocuk) && std::strchr(cocuk.value(), '[') != nullptr) return true;
  }
  return false;
}

std::u16string DugumMetni(pugi::xml_node metinDugumu) {
  pugi::xml_node ilk = metinDugumu.first_child();
  if (ilk && !ilk.next_sibling() && KarakterVerisi(ilk)) return core::text::Utf8ToUtf16(ilk.value());
  std::string utf8;
  for (pugi::xml_node cocuk = ilk; cocuk; cocuk = cocuk.next_sibling()) {
    if (KarakterVerisi(cocuk)) utf8 += cocuk.value();
  }
  return core::text::Utf8ToUtf16(utf8);
}

void DugumMetniniKoy(pugi::xml_node metinDugumu, std::u16string_view metin) {
  while (pugi::xml_node cocuk = metinDugumu.first_child()) metinDugumu.remove_child(cocuk);
  if (metin.empty()) return;
  metinDugumu.append_child(pugi::node_pcdata).set_value(core::text::Utf16ToUtf8(metin).c_str());
}

}  // namespace marlune::report
