/*
 * Checks that a family key with its bold and italic flags gives a stable face key, resource name
 * and hash, also through the per-thread name slot.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/fonts/faces/PdfNamedFontFace.h"

namespace {

using marlune::core::fonts::PdfNamedFontFace;

TEST(FontNamedFace, KeysResourceNamesAndEquality) {
  const PdfNamedFontFace arialBold("ARIAL", "Arial", true, false);
  // The two digits are the bold flag and then the italic flag, so bold upright is 10.
  EXPECT_EQ(arialBold.FaceKey(), "ARIAL|10");
  EXPECT_EQ(arialBold.BuildResourceName(), "FN0F9C3C9B9E7B90A9BN");
  EXPECT_EQ(PdfNamedFontFace("CALIBRI", "Calibri", false, false).ResourceName(), "FNEF7663819F37A91BRN");
  EXPECT_EQ(arialBold, PdfNamedFontFace("ARIAL", "arial", true, false));  // the registered name takes no part
  EXPECT_EQ(arialBold.Hash(), PdfNamedFontFace("ARIAL", "arial", true, false).Hash());

  std::set<std::string> names;
  for (bool bold : {false, true})
    for (bool italic : {false, true})
      names.insert(PdfNamedFontFace("ARIAL", "Arial", bold, italic).ResourceName());
  EXPECT_EQ(names.size(), 4u);
  // The per-thread slot is replaced when another family takes it.
  EXPECT_EQ(PdfNamedFontFace("CAMBRIA", "Cambria", true, false).ResourceName(),
            PdfNamedFontFace("CAMBRIA", "Cambria", true, false).BuildResourceName());
  // Cambria held the slot just before, so this shows that Arial does not get the other family's
  // name back.
  EXPECT_EQ(arialBold.ResourceName(), "FN0F9C3C9B9E7B90A9BN");
}

}  // namespace
