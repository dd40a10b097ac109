/*
 * Tests the reading of one paragraph border side from XML and the merging of a w:pBdr element over
 * inherited borders. Reading treats each attribute on its own, and merging replaces whole sides.
 */
#include <gtest/gtest.h>

#include "../XmlFragment.h"
#include "convert/paragraphs/NativeParagraphBorders.h"

namespace marlune::convert {
namespace {

using testing::XmlFragment;

TEST(NativeParagraphBorders, ReadsSides) {
  struct Case {
    const char* xml;
    NativeParagraphBorderSide side;
  };
  // An attribute that cannot be used leaves its field unset instead of failing the side: a size of
  // -1, a space of "x", an automatic or blank colour and a shadow of "maybe" each read as absent.
  const Case cases[] = {
      {"<w:top w:val=\"single\" w:sz=\"24\" w:space=\"40\" w:color=\"FF0000\"/>",
       {"single", "FF0000", 24u, 40u}},
      {"<w:top w:val=\"single\"/>", {"single", {}, {}, {}}},
      {"<w:top w:color=\"auto\" w:sz=\"-1\" w:space=\"x\"/>", {}},
      {"<w:top w:color=\"  \"/>", {}},
      {"<w:top w:shadow=\"1\" w:frame=\"on\"/>", {{}, {}, {}, {}, true, true}},
      {"<w:top w:shadow=\"maybe\"/>", {}},
  };
  for (const Case& c : cases) {
    XmlFragment fragment(c.xml);
    EXPECT_EQ(ReadNativeParagraphBorderSide(fragment.Root()), c.side) << c.xml;
  }
  // A missing node gives nullopt, which is distinct from the empty side that an element without
  // usable attributes gives.
  EXPECT_EQ(ReadNativeParagraphBorderSide(pugi::xml_node()), std::nullopt);
}

TEST(NativeParagraphBorders, FoldReplacesPresentSides) {
  NativeParagraphBorders base;
  base.Top = {"single", {}, 4u, {}};
  base.Between = {"double", {}, {}, {}};
  // w:top is present but empty, so it wipes the inherited single line of size 4. w:left adds a
  // side the base lacked, and w:between is absent, so the inherited double line stays.
  XmlFragment borders("<w:pBdr><w:top/><w:left w:val=\"dashed\"/></w:pBdr>");
  const NativeParagraphBorders merged = MergeNativeParagraphBorders(borders.Root(), base);
  EXPECT_TRUE(merged.Top.IsEmpty());
  EXPECT_EQ(merged.Left.Style, "dashed");
  EXPECT_EQ(merged.Between, base.Between);
  // With no w:pBdr at all, the base comes through unchanged.
  EXPECT_EQ(MergeNativeParagraphBorders(pugi::xml_node(), base), base);
}

}  // namespace
}  // namespace marlune::convert
