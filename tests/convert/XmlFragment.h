#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace marlune::convert::testing {

// One parsed element written with the canonical prefixes ("w:", "w14:"), so
// the readers' name tests see it as a loaded part would give it.
class XmlFragment {
 public:
  explicit XmlFragment(const std::string& xml) {
    const pugi::xml_parse_result result = document_.load_string(xml.c_str());
    EXPECT_TRUE(result) << result.description() << ": " << xml;
  }
  pugi::xml_node Root() const { return document_.document_element(); }

 private:
  pugi::xml_document document_;
};

}  // namespace marlune::convert::testing
