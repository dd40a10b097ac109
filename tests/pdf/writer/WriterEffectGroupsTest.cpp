/*
 * Checks how effect groups, the parts of a page drawn as transparency-group forms, get from
 * placeholders in the content to PDF objects. The first tests take the pieces alone: swapping
 * placeholders for form draws, and building a group's stream dictionary. The later ones run
 * WritePageEffectGroups, which adds objects to the store, fills in the groups of the page it is
 * given and adds their names to the page's resources. Store positions count from 0 while object
 * numbers count from 1, so Get(2) returns object 3.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/writer/objects/PdfObjectStore.h"
#include "pdf/writer/pages/PageEffectGroups.h"
#include "pdf/writer/pages/PdfEffectGroupObjects.h"
#include "pdf/writer/pages/PdfTransparencyGroupDictionaryBuilder.h"

namespace marlune::pdf {
namespace {

using PdfWriter::PageEffectGroup;

// Makes a group look as if it had been through the writer, with its token and name taken from its
// position. An object number of 0 stands for a group that was not written.
PageEffectGroup Written(std::size_t position, std::int32_t objectNumber) {
  PageEffectGroup group;
  group.Token = PdfWriter::EffectGroupToken(position);
  group.Name = "Fx" + std::to_string(position);
  group.ObjectNumber = objectNumber;
  return group;
}

TEST(WriterEffectGroups, PlaceholdersBecomeFormDraws) {
  // The position is padded to six digits. The percent sign starts a PDF comment that ends with the
  // line, so a placeholder left in place draws nothing.
  EXPECT_EQ(PdfWriter::EffectGroupToken(12), "\n%VTLX_EFFECT_GROUP_000012\n");
  std::vector<PageEffectGroup> groups{Written(1, 7), Written(2, 9), Written(3, 0)};
  groups[0].GraphicsStateName = "GS1";
  // A quarter turn clockwise with a shift: a point (x, y) goes to (y - 548, 832 - x), so (32, 548)
  // lands on (0, 800).
  groups[1].Placement = core::OfficeTransform(0, -1, 1, 0, -548, 832);
  // The mask state is set after cm, whereas GS1 is set before it. PDF fixes a soft mask's
  // coordinates by the matrix in force when gs runs, so an earlier gs would leave the mask
  // unturned while the group turns.
  groups[1].MaskGraphicsStateName = "GM2";
  // The first group's placeholder occurs twice and both must be replaced. The last piece has the
  // prefix but no number, so it matches no group.
  const std::string content = "0 g" + groups[0].Token + "1 g" + groups[1].Token + groups[2].Token +
                              groups[0].Token + "\n%VTLX_EFFECT_GROUP_\n";
  EXPECT_EQ(
      PdfWriter::ReplaceInlineEffectGroupTokens(content, groups, 3),
      "0 g\nq\n/GS1 gs\n1 0 0 1 0 0 cm\n/Fx1 Do\nQ\n1 g\nq\n0 -1 1 0 -548 832 cm\n/GM2 gs\n/Fx2 Do\nQ\n" +
          groups[2].Token + "\nq\n/GS1 gs\n1 0 0 1 0 0 cm\n/Fx1 Do\nQ\n\n%VTLX_EFFECT_GROUP_\n")
      << "a group without an object and an unknown placeholder stay as they are";
  EXPECT_EQ(PdfWriter::ReplaceInlineEffectGroupTokens(content, groups, 0), content);
  // The limit counts from the front of the list: with 1, the group at index 0 can be replaced, and
  // this one, at index 1, cannot.
  EXPECT_EQ(PdfWriter::ReplaceInlineEffectGroupTokens(groups[1].Token, groups, 1), groups[1].Token)
      << "only the groups before the limit";
}

TEST(WriterEffectGroups, GroupDictionaries) {
  namespace group = PdfTransparencyGroupDictionaryBuilder;
  PdfPageDictionaryBuilder::PageResources resources;
  EXPECT_EQ(group::BuildStreamDictionary(12, resources, false, -0.5, 0, 612, 792),
            "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [-0.5 0 612 792] /Group << /S /Transparency "
            "/I true /K false >> /Resources << >> /Length 12 >>");
  resources.Fonts.push_back({"F1", 3});
  resources.Shadings.push_back({"SH1", 5});
  // This name comes with its slash and the two above come without, yet the dictionary shows a
  // single slash for each.
  resources.XObjects.push_back({"/Im1", 4});
  EXPECT_EQ(group::BuildStreamDictionary(0, resources, true, 0, 0, 1, 1),
            "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 1 1] /Group << /S /Transparency /I true "
            "/K false /CS /DeviceRGB >> /Resources << /Font << /F1 3 0 R >> /XObject << /Im1 4 0 R >> "
            "/Shading << /SH1 5 0 R >> >> /Length 0 >>");
  // The optional last argument adds StructParents; the calls above leave it out and get no such
  // key.
  EXPECT_EQ(group::BuildStreamDictionary(7, {}, false, 0, 0, 1, 1, 4),
            "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 1 1] /Group << /S /Transparency /I true "
            "/K false >> /Resources << >> /StructParents 4 /Length 7 >>");
  // Turns the outcome into text, the parameter's name and the message, or "(accepted)" if nothing
  // was thrown, so one comparison covers both which argument is blamed and why.
  const auto failure = [&](std::int64_t length, double left, double bottom, double right, double top) {
    try {
      group::BuildStreamDictionary(length, resources, false, left, bottom, right, top);
    } catch (const core::ArgumentOutOfRangeError& error) {
      return error.ParamName() + ": " + error.what();
    }
    return std::string("(accepted)");
  };
  // NaN compares false with any number, so a test such as top <= bottom would let it pass;
  // finiteness needs a check of its own.
  EXPECT_EQ(failure(0, 0, NAN, 1, 1), "bottom: Transparency-group bounds must be finite.");
  // Left and right are both 1: a width of exactly zero is refused too, and the far edge is the one
  // named.
  EXPECT_EQ(failure(0, 1, 0, 1, 1), "right: Transparency-group bounds must have positive width.");
  EXPECT_EQ(failure(0, 0, 1, 1, 0.5), "top: Transparency-group bounds must have positive height.");
  EXPECT_EQ(failure(-1, 0, 0, 1, 1),
            "contentLength: Parameter 'contentLength' must be a finite non-negative number.");
}

TEST(WriterEffectGroups, MaskedGroupsInstallTheirMaskByItsMode) {
  auto store = std::make_shared<PdfPageContentStore>(1 << 20);
  PdfWriter::Page page;
  for (int i = 0; i < 3; ++i) {
    PageEffectGroup group;
    group.Token = PdfWriter::EffectGroupToken(static_cast<std::size_t>(i) + 1);
    group.Right = 612;
    group.Top = 792;
    page.EffectGroups.push_back(group);
  }
  // The soft mask is given as an index into the page's groups, so both later groups are masked by
  // the first. The second keeps the default mode, which comes out as Alpha below.
  page.EffectGroups[1].SoftMask = 0;
  page.EffectGroups[2].SoftMask = 0;
  page.EffectGroups[2].SoftMaskMode = core::drawing::OfficeSoftMaskMode::Luminosity;
  const std::vector<std::string> contents{"1 g\n0 0 10 10 re f\n", "/SH1 sh\n", "/Unlisted sh\n"};
  PdfPageDictionaryBuilder::PageResources resources;
  resources.Shadings.push_back({"SH1", 1});
  PdfObjectStore objects(1 << 20);
  // Takes object number 1, the one the SH1 shading refers to, so the first group becomes object 2.
  objects.Add("1 0 obj\n<< >>\nendobj\n");
  PdfWriter::WritePageEffectGroups(objects, page, contents, resources, nullptr, {});
  const auto& groups = page.EffectGroups;
  EXPECT_EQ(groups[0].ObjectNumber, 2);
  // The number in the name is the group's position on the page, not a count of masks, so the first
  // masked group gets GM2.
  EXPECT_EQ(groups[1].MaskGraphicsStateName, "GM2");
  EXPECT_EQ(groups[2].MaskGraphicsStateName, "GM3");
  EXPECT_NE(
      objects.Get(2).find("<< /Type /ExtGState /ca 1 /CA 1 /BM /Normal /SMask << /S /Alpha /G 2 0 R >> >>"),
      std::string::npos)
      << objects.Get(2);
  EXPECT_NE(objects.Get(3).find("/Resources << /Shading << /SH1 1 0 R >> >>"), std::string::npos)
      << "the group's own resources";
  // The mask state is stored ahead of the group that uses it: object 3 and then group 4, object 5
  // and then group 6. The black backdrop in BC gives a luminosity of 0 where the mask group paints
  // nothing.
  EXPECT_NE(objects.Get(4).find("/SMask << /S /Luminosity /G 2 0 R /BC [0 0 0] >> >>"), std::string::npos)
      << objects.Get(4);
  // The content names a shading that the page's resources do not list, so nothing is carried over
  // into the group's resources.
  EXPECT_NE(objects.Get(5).find("/Resources << >>"), std::string::npos);
  ASSERT_EQ(resources.XObjects.size(), 3u);
  EXPECT_EQ(resources.XObjects[2].Name, "Fx3");
  // Two states for three groups: the unmasked group adds none.
  ASSERT_EQ(resources.ExtGStates.size(), 2u);
}

TEST(WriterEffectGroups, GroupsKeepTheMarkedContentIdsOfTheirCompletedContent) {
  // The second group holds the first's placeholder: its ids are those of
  // its own text once the first group is drawn by name there.
  const std::vector<std::string> contents{"/P << /MCID 4 >> BDC\nEMC\n",
                                          "/Span << /MCID 2 >> BDC\nEMC\n" + PdfWriter::EffectGroupToken(1),
                                          "0 g\n"};
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    PdfWriter::Page page;
    for (std::size_t i = 0; i < contents.size(); ++i) {
      PageEffectGroup group;
      group.Token = PdfWriter::EffectGroupToken(i + 1);
      group.Right = 612;
      group.Top = 792;
      page.EffectGroups.push_back(group);
    }
    PdfPageDictionaryBuilder::PageResources resources;
    PdfObjectStore objects(1 << 20);
    // Takes number 1. No group here has a mask, so the three groups follow directly as objects 2,
    // 3 and 4.
    objects.Add("1 0 obj\n<< >>\nendobj\n");
    std::int32_t structParents = 5;
    // The counter is passed by pointer and moved on by the call; a null pointer stands for an
    // untagged document.
    PdfWriter::WritePageEffectGroups(objects, page, contents, resources, tagged ? &structParents : nullptr,
                                     {});
    const auto& groups = page.EffectGroups;
    EXPECT_EQ(groups[0].MarkedContentIds, std::vector<std::int32_t>{4});
    EXPECT_EQ(groups[1].MarkedContentIds, std::vector<std::int32_t>{2});
    EXPECT_TRUE(groups[2].MarkedContentIds.empty());
    // Tagged, each group holding marked content is keyed into the
    // structure parents in turn; a group without any is not.
    EXPECT_EQ(groups[0].StructParentIndex, tagged ? std::optional<std::int32_t>(5) : std::nullopt);
    EXPECT_EQ(groups[1].StructParentIndex, tagged ? std::optional<std::int32_t>(6) : std::nullopt);
    EXPECT_FALSE(groups[2].StructParentIndex);
    // Two groups hold marked content, so the counter goes from 5 to 7 and the next key is free for
    // whatever follows.
    EXPECT_EQ(structParents, tagged ? 7 : 5);
    // The store lists the objects from 0: the placeholder, then the groups.
    EXPECT_EQ(objects.Get(1).find("/StructParents 5") != std::string::npos, tagged) << objects.Get(1);
    EXPECT_EQ(objects.Get(3).find("/StructParents"), std::string::npos) << objects.Get(3);
  }
}

}  // namespace
}  // namespace marlune::pdf
