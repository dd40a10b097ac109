/*
 * Checks how a shape's type reference is matched to a shape type stored in the same document part.
 * One helper walks the v:shape elements of a loaded part, asks a shared index for each one's type
 * and joins the type names into a string. The test compares that string for two parts, using a
 * single index throughout, so entries of one part must not answer for the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/drawings/vml/NativeVmlShapeTypes.h"

namespace marlune::convert {
namespace {

// The first three shapes refer to types by id and the last three cannot match. The two t202 ids
// differ just in case, and the nested type sits inside a group.
const std::string kPart =
    "<w:document xmlns:w=\"w\" xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"o\"><w:body>"
    "<w:p><w:pict><v:shapetype id=\"_x0000_t202\" o:spt=\"202\" name=\"first\"/></w:pict></w:p>"
    "<w:p><w:pict><v:group><v:shapetype id=\"Nested\" name=\"nested\"/></v:group></w:pict></w:p>"
    "<w:p><w:pict><v:shapetype id=\"_X0000_T202\" name=\"second\"/><v:shapetype id=\"\" name=\"blank\"/>"
    "<v:shape type=\"#_x0000_t202\"/><v:shape type=\" # nested \"/><v:shape type=\"_x0000_t202\"/>"
    "<v:shape type=\"#\"/><v:shape type=\"#unknown\"/><v:shape/></w:pict></w:p></w:body></w:document>";

// The name of the type each v:shape of the part resolves to, "-" for none.
std::string Resolved(NativeVmlShapeTypeIndex& index, const pugi::xml_document& part) {
  std::string names;
  // The query compares the whole prefixed name, so v:shapetype elements are not picked up.
  for (const pugi::xpath_node shape : part.select_nodes("//v:shape")) {
    const pugi::xml_node type = index.Find(shape.node());
    names += std::string(type ? type.attribute("name").value() : "-") + " ";
  }
  return names;
}

TEST(NativeVmlShapeTypeIndex, ResolvesTypeReferencesWithinTheShapesOwnPart) {
  pugi::xml_document part;
  ASSERT_TRUE(part.load_string(kPart.c_str()));
  NativeVmlShapeTypeIndex index;
  EXPECT_EQ(Resolved(index, part), "first nested - - - - ")
      << "ids ignore case and blanks around them, the first of a repeated id wins, nested types count; "
         "a reference without '#' or an id, or to no type, resolves to none";
  EXPECT_EQ(Resolved(index, part), "first nested - - - - ") << "the part's index is reused";

  // Another part of the same conversion has types of its own under the
  // same id, and none of the first part's.
  pugi::xml_document other;
  ASSERT_TRUE(other.load_string(
      "<w:hdr xmlns:w=\"w\" xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:shapetype id=\"_x0000_t202\" "
      "name=\"header\"/><v:shape type=\"#_x0000_t202\"/><v:shape type=\"#nested\"/></w:hdr>"));
  // The first part has a type with the id "Nested", yet the same reference finds nothing here.
  EXPECT_EQ(Resolved(index, other), "header - ");
  EXPECT_FALSE(index.Find(pugi::xml_node())) << "no shape, no type";
}

}  // namespace
}  // namespace marlune::convert
