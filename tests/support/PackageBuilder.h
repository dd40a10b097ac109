#pragma once

#include <string>
#include <utility>
#include <vector>

namespace marlune::testsupport {

// Builds a .docx-like ZIP package in memory from (entry name, content) pairs,
// in the order given, each entry deflated.
std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& entries);

// The package with every entry named `from` renamed to `to` in its local and
// central headers (names of equal length only), so that a fixture can hold
// names a ZIP writer refuses, such as two entries of one name.
std::string RenameEntries(std::string bytes, const std::string& from, const std::string& to);

// The entries of a package in archive order, inflated.
std::vector<std::pair<std::string, std::string>> ReadPackage(const std::string& bytes);

// A minimal word/document.xml around body XML (the w: prefix is declared).
std::string DocumentXml(const std::string& bodyXml);

// A minimal package: [Content_Types].xml, _rels/.rels and word/document.xml.
std::string MinimalDocx(const std::string& documentXml);

}  // namespace marlune::testsupport
