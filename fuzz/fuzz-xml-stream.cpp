// Parts as the streaming XML reader meets them: any bytes are read tag by tag
// to the end, every attribute value decoded and every element skipped once,
// or refused with an XmlError; nothing else may escape, and a read under a
// character cap never takes in more than the cap allows.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Errors.h"
#include "core/xml/XmlStreamReader.h"

namespace xml = marlune::core::xml;

namespace {

void ReadToEnd(std::span<const std::uint8_t> bytes, xml::XmlStreamReaderSettings settings, bool skip) {
  xml::XmlStreamReader reader(bytes, settings);
  while (reader.Read()) {
    if (reader.Type() != xml::XmlStreamReader::NodeType::StartElement) continue;
    for (const auto& attribute : reader.Attributes()) (void)reader.Value(attribute);
    if (skip && reader.Depth() == 1) reader.Skip();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const bool skip : {false, true}) {
    try {
      ReadToEnd(bytes, {}, skip);
    } catch (const marlune::core::XmlError&) {
    }
  }
  // Under a cap below the input's length a well-formed read is refused.
  const std::int64_t characters = xml::CountCharacters(bytes);
  if (characters > 1) {
    try {
      ReadToEnd(bytes, {characters - 1}, false);
      __builtin_trap();
    } catch (const marlune::core::XmlError&) {
    }
  }
  return 0;
}
