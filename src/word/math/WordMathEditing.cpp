/*
 * Replaces the content of a math element with a single run of text, normalising line ends before
 * the tree is touched.
 */
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/math/WordMath.h"

namespace marlune::word::WordMath {

void SetText(pugi::xml_node element, std::u16string_view text) {
  namespace ox = core::ooxml;
  namespace m = ox::names::m;
  std::u16string normalised;
  normalised.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') {
      normalised += text[i];
      continue;
    }
    normalised += u'\n';
    // Steps over the LF of a CR LF pair, so "a\r\nb" yields one LF while "\r\r" yields two.
    if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  element.remove_children();
  const pugi::xml_node host = ox::Is(element, m::oMathPara) ? ox::AppendElement(element, m::oMath) : element;
  pugi::xml_node t = ox::AppendElement(ox::AppendElement(host, ox::QName{"m:r"}), m::t);
  // Empty text leaves m:t in place without a text node.
  if (!normalised.empty())
    t.append_child(pugi::node_pcdata).set_value(core::text::Utf16ToUtf8(normalised).c_str());
}

}  // namespace marlune::word::WordMath
