/*
 * Builds a document's XMP packet as UTF-8 text and stores it as a metadata stream. The builder
 * lays down a fixed head, adds a property for each value that is set and not empty, and ends with
 * a fixed tail. Values pass through one escaping step, which also replaces characters XML can't
 * hold. The second public function takes a finished packet, states its length in the stream
 * dictionary and adds both to the object store.
 */
#include "pdf/writer/document/PdfXmpMetadata.h"

#include "core/text/CodePoints.h"
#include "core/text/Utf.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

bool IsXmlCharacter(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

std::string XmlText(std::u16string_view text) {
  std::u16string escaped;
  escaped.reserve(text.size());
  // Quotes stay as they are because the result is placed only between tags, never inside an
  // attribute.
  core::text::ForEachCodePoint(text, [&](std::int32_t c) {
    switch (c) {
      case '&':
        escaped += u"&amp;";
        return;
      case '<':
        escaped += u"&lt;";
        return;
      case '>':
        escaped += u"&gt;";
        return;
      default:
        break;
    }
    const auto code = static_cast<std::uint32_t>(c);
    if (!IsXmlCharacter(code)) {
      escaped += u'\uFFFD';
    } else if (code > 0xFFFF) {
      // 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 offset after the shift. U+1F600
      // gives 0xD7C0 + 0x7D = 0xD83D and 0xDC00 | 0x200 = 0xDE00.
      escaped += static_cast<char16_t>(0xD7C0 + (code >> 10));
      escaped += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
    } else {
      escaped += static_cast<char16_t>(code);
    }
  });
  return core::text::Utf16ToUtf8(escaped);
}

// The packet builder dereferences a value right after this test, so a missing one must give false.
bool Present(const std::optional<std::u16string>& text) {
  return text && !text->empty();
}

// A property holding one item of an RDF container; a language alternative
// names its default.
void AppendContainer(std::string& packet, const char* property, const char* container,
                     const std::u16string& value, bool defaultLanguage) {
  // Only the value is escaped. The property and container names go in as they are and must already
  // be valid XML names with a prefix declared in the packet's head.
  packet.append("<").append(property).append("><rdf:").append(container).append("><rdf:li");
  if (defaultLanguage) packet.append(" xml:lang=\"x-default\"");
  packet.append(">").append(XmlText(value)).append("</rdf:li></rdf:").append(container).append("></");
  packet.append(property).append(">\n");
}

}  // namespace

std::string BuildXmpMetadataPacket(const std::optional<std::u16string>& title,
                                   const std::optional<std::u16string>& author,
                                   const std::optional<std::u16string>& subject,
                                   const std::optional<std::u16string>& keywords,
                                   const std::optional<std::u16string>& language) {
  std::string packet =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
      "<dc:format>application/pdf</dc:format>\n";
  if (Present(title)) AppendContainer(packet, "dc:title", "Alt", *title, true);
  if (Present(author)) AppendContainer(packet, "dc:creator", "Seq", *author, false);
  if (Present(subject)) AppendContainer(packet, "dc:description", "Alt", *subject, true);
  if (Present(language)) AppendContainer(packet, "dc:language", "Bag", *language, false);
  // Keywords are a plain text element in the pdf namespace, so they bypass the container helper
  // and have to be escaped here.
  if (Present(keywords))
    packet.append("<pdf:Keywords>").append(XmlText(*keywords)).append("</pdf:Keywords>\n");
  packet.append(
      "<pdf:Producer>Vantrelox.Pdf</pdf:Producer>\n"
      "</rdf:Description>\n"
      "</rdf:RDF>\n"
      "</x:xmpmeta>\n"
      "<?xpacket end=\"r\"?>");
  return packet;
}

std::int32_t AddXmpMetadataStream(IPdfObjectStore& objects, std::string packet) {
  // The length counts the bytes of the UTF-8 text and has to be read before the packet is moved
  // away in the next statement.
  const std::string dictionary =
      "<< /Type /Metadata /Subtype /XML /Length " + std::to_string(packet.size()) + " >>";
  return AddStreamObject(objects, dictionary, std::move(packet));
}

}  // namespace marlune::pdf::PdfWriter
