#include "core/ooxml/Namespaces.h"

#include <array>

namespace marlune::core::ooxml {
namespace {

struct Known {
  std::string_view prefix;
  std::string_view uri;
};

constexpr std::array<Known, static_cast<std::size_t>(Ns::Count)> kKnown{{
    {"", ""},
    {"", ""},
    {"xml", "http://www.w3.org/XML/1998/namespace"},
    {"w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
    {"r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {"mc", "http://schemas.openxmlformats.org/markup-compatibility/2006"},
    {"a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"pic", "http://schemas.openxmlformats.org/drawingml/2006/picture"},
    {"c", "http://schemas.openxmlformats.org/drawingml/2006/chart"},
    {"dgm", "http://schemas.openxmlformats.org/drawingml/2006/diagram"},
    {"dsp", "http://schemas.microsoft.com/office/drawing/2008/diagram"},
    {"m", "http://schemas.openxmlformats.org/officeDocument/2006/math"},
    {"v", "urn:schemas-microsoft-com:vml"},
    {"o", "urn:schemas-microsoft-com:office:office"},
    {"w10", "urn:schemas-microsoft-com:office:word"},
    {"wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
    {"wpg", "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"},
    {"wpc", "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"},
    {"wpi", "http://schemas.microsoft.com/office/word/2010/wordprocessingInk"},
    {"wp14", "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing"},
    {"w14", "http://schemas.microsoft.com/office/word/2010/wordml"},
    {"w15", "http://schemas.microsoft.com/office/word/2012/wordml"},
    {"w16se", "http://schemas.microsoft.com/office/word/2015/wordml/symex"},
    {"w16cid", "http://schemas.microsoft.com/office/word/2016/wordml/cid"},
    {"w16", "http://schemas.microsoft.com/office/word/2018/wordml"},
    {"w16cex", "http://schemas.microsoft.com/office/word/2018/wordml/cex"},
    {"w16sdtdh", "http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash"},
    {"rel", "http://schemas.openxmlformats.org/package/2006/relationships"},
    {"ct", "http://schemas.openxmlformats.org/package/2006/content-types"},
    {"op", "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties"},
    {"ap", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"},
    {"vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"},
    {"b", "http://schemas.openxmlformats.org/officeDocument/2006/bibliography"},
    {"cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
}};

// Strict Open XML names the same vocabulary under other URIs.
constexpr std::array<Known, 6> kStrictAliases{{
    {"w", "http://purl.oclc.org/ooxml/wordprocessingml/main"},
    {"r", "http://purl.oclc.org/ooxml/officeDocument/relationships"},
    {"a", "http://purl.oclc.org/ooxml/drawingml/main"},
    {"wp", "http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing"},
    {"pic", "http://purl.oclc.org/ooxml/drawingml/picture"},
    {"m", "http://purl.oclc.org/ooxml/officeDocument/math"},
}};

}  // namespace

std::string_view CanonicalPrefix(Ns ns) noexcept {
  return kKnown[static_cast<std::size_t>(ns)].prefix;
}

std::string_view NamespaceUri(Ns ns) noexcept {
  return kKnown[static_cast<std::size_t>(ns)].uri;
}

Ns NamespaceOfUri(std::string_view uri) noexcept {
  for (std::size_t i = 2; i < kKnown.size(); ++i) {
    if (kKnown[i].uri == uri) return static_cast<Ns>(i);
  }
  for (const Known& alias : kStrictAliases) {
    if (alias.uri == uri) return *NamespaceOfCanonicalPrefix(alias.prefix);
  }
  return Ns::Other;
}

std::optional<Ns> NamespaceOfCanonicalPrefix(std::string_view prefix) noexcept {
  if (prefix.empty()) return std::nullopt;
  for (std::size_t i = 2; i < kKnown.size(); ++i) {
    if (kKnown[i].prefix == prefix) return static_cast<Ns>(i);
  }
  return std::nullopt;
}

}  // namespace marlune::core::ooxml
