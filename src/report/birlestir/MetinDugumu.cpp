/*
 * Converts between the UTF-8 character data in the XML tree and the UTF-16 text the merge works
 * on. Reading joins the character data children and passes over other nodes, such as comments.
 * Writing checks the text, then replaces all children by a single text node.
 */
#include "report/birlestir/MetinDugumu.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/text/Utf.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDiagnostics.h"

namespace marlune::report {
namespace {

bool KarakterVerisi(pugi::xml_node dugum) {
  return dugum.type() == pugi::node_pcdata || dugum.type() == pugi::node_cdata;
}

// U+0000 is refused as the PDF text preflight refuses every other control
// character in generated text, with the same finding: the same status and
// text reach the host whichever control character a value holds.
void NulDenetle(std::u16string_view metin) {
  std::vector<pdf::PdfTextEncodingDiagnostic> bulgular;
  // One finding for each NUL, placed by its UTF-16 index, gathered before anything is thrown.
  for (std::size_t i = metin.find(u'\0'); i != std::u16string_view::npos; i = metin.find(u'\0', i + 1)) {
    bulgular.push_back(pdf::PdfEmbeddedFontDiagnostics::CreateControlCharacterDiagnostic(
        "PdfParagraph", static_cast<std::int32_t>(i), 0));
  }
  if (!bulgular.empty()) throw pdf::PdfTextEncodingPreflightException(std::move(bulgular));
}

}  // namespace

bool KoseliParantezVar(pugi::xml_node metinDugumu) {
  for (pugi::xml_node cocuk = metinDugumu.first_child(); cocuk; cocuk = cocuk.next_sibling()) {
    // The search by bytes is sound, since in UTF-8 no byte of a multi-byte character equals "[".
    if (KarakterVerisi(cocuk) && std::strchr(cocuk.value(), '[') != nullptr) return true;
  }
  return false;
}

std::u16string DugumMetni(pugi::xml_node metinDugumu) {
  pugi::xml_node ilk = metinDugumu.first_child();
  // A sole text child is converted directly, without the joined copy that several children need.
  if (ilk && !ilk.next_sibling() && KarakterVerisi(ilk)) return core::text::Utf8ToUtf16(ilk.value());
  std::string utf8;
  for (pugi::xml_node cocuk = ilk; cocuk; cocuk = cocuk.next_sibling()) {
    if (KarakterVerisi(cocuk)) utf8 += cocuk.value();
  }
  return core::text::Utf8ToUtf16(utf8);
}

void DugumMetniniKoy(pugi::xml_node metinDugumu, std::u16string_view metin) {
  // Checked before the old content is removed, so a refused text leaves the node as it was.
  NulDenetle(metin);
  while (pugi::xml_node cocuk = metinDugumu.first_child()) metinDugumu.remove_child(cocuk);
  if (metin.empty()) return;
  metinDugumu.append_child(pugi::node_pcdata).set_value(core::text::Utf16ToUtf8(metin).c_str());
}

}  // namespace marlune::report
