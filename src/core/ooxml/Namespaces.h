#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlune::core::ooxml {

// The namespaces the element layer knows by name. Every parsed tree writes
// the elements and attributes of these namespaces with one fixed prefix (the
// canonical prefix below), whatever prefix or default namespace the part
// used, so that a name test is a plain string comparison.
enum class Ns : std::uint8_t {
  None,   // no namespace (unprefixed attributes, elements without a default namespace)
  Other,  // a namespace the layer has no name for
  Xml,
  W,
  R,
  Mc,
  A,
  Wp,
  Pic,
  C,
  Dgm,
  Dsp,
  M,
  V,
  O,
  W10,
  Wps,
  Wpg,
  Wpc,
  Wpi,
  Wp14,
  W14,
  W15,
  W16se,
  W16cid,
  W16,
  W16cex,
  W16sdtdh,
  PackageRelationships,
  ContentTypes,
  CustomProperties,
  ExtendedProperties,
  VariantTypes,
  Bibliography,
  CoreProperties,
  Count
};

// The canonical prefix of a known namespace ("w", "r", "mc", ...); empty for None and Other.
std::string_view CanonicalPrefix(Ns ns) noexcept;
// The transitional URI of a known namespace.
std::string_view NamespaceUri(Ns ns) noexcept;
// The namespace a URI names; the Strict forms of WordprocessingML, DrawingML
// and relationships count as their transitional namespaces. Other for an unknown URI.
Ns NamespaceOfUri(std::string_view uri) noexcept;
// The namespace a canonical prefix stands for; none for any other prefix.
std::optional<Ns> NamespaceOfCanonicalPrefix(std::string_view prefix) noexcept;

}  // namespace marlune::core::ooxml
