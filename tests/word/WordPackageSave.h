#pragma once

// The package of an edited document written back as a .docx: every part as
// it stands now (a parsed part from its tree), its relationships and the
// content types, so that a test can open what an edit left and read it back.
// Every part written from its tree is checked to parse again.
#include <gtest/gtest.h>

#include <exception>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "support/PackageBuilder.h"

namespace marlune::word::fixture {

// A part written from its tree, parsed again as any namespace-aware reader
// would: an undeclared prefix fails the test, naming the part.
inline void ExpectWrittenPartParses(const std::string& name, const std::string& xml) {
  try {
    core::ooxml::XmlTree::Parse(std::vector<std::uint8_t>(xml.begin(), xml.end()));
  } catch (const std::exception& error) {
    ADD_FAILURE() << name << " does not parse again: " << error.what();
  }
}

inline std::string RelationshipsXml(const std::vector<core::ooxml::Relationship>& relationships) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const core::ooxml::Relationship& r : relationships) {
    xml += "<Relationship Id=\"" + r.id + "\" Type=\"" + r.type + "\" Target=\"" + r.target + "\"" +
           (r.external ? " TargetMode=\"External\"" : "") + "/>";
  }
  return xml + "</Relationships>";
}

inline std::string SavePackage(core::ooxml::Package& package) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>";
  // Relationship parts and the content types are written from the package's own records.
  const auto written = [](const core::ooxml::Part& part) {
    const std::string& name = part.Name();
    return name != "[Content_Types].xml" && !name.ends_with(".rels");
  };
  for (const auto& part : package.Parts())
    if (written(*part))
      types += "<Override PartName=\"/" + part->Name() + "\" ContentType=\"" + part->ContentType() + "\"/>";
  entries.emplace_back("[Content_Types].xml", types + "</Types>");
  entries.emplace_back("_rels/.rels", RelationshipsXml(package.Relationships()));
  for (const auto& part : package.Parts()) {
    if (!written(*part)) continue;
    // A new binary part (a picture) has an empty tree beside its bytes.
    if (part->IsTreeLoaded() && part->Root()) {
      entries.emplace_back(part->Name(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" +
                                             core::ooxml::OuterXml(part->Root()));
      ExpectWrittenPartParses(part->Name(), entries.back().second);
    } else {
      const std::vector<std::uint8_t> bytes = part->ReadBytes();
      entries.emplace_back(part->Name(), std::string(bytes.begin(), bytes.end()));
    }
    const std::vector<core::ooxml::Relationship>& relationships = part->Relationships();
    if (relationships.empty()) continue;
    const std::size_t slash = part->Name().rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part->Name().substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part->Name() : part->Name().substr(slash + 1);
    entries.emplace_back(folder + "_rels/" + file + ".rels", RelationshipsXml(relationships));
  }
  return testsupport::BuildPackage(entries);
}

}  // namespace marlune::word::fixture
