// Page sizes, margins, title pages and headers and footers set through the
// model, saved, opened again and read back.
#include <gtest/gtest.h>

#include <functional>

#include "../WordFixture.h"
#include "../WordPackageSave.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeadersAndFooters.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word {
namespace {

using namespace fixture;
namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// One twip is 635 EMU, so 1440 twips give 914400 EMU, which is one inch. Lengths built this way
// are whole twips and come back from the file unrounded.
core::OfficeLength Twips(std::int64_t twips) {
  return core::OfficeLength(twips * 635);
}

// Serializes the package and loads the bytes as a separate document, so checks on the result see
// what was written and not state cached in the first model. Nodes and sections of the first
// document do not belong to the returned one.
std::unique_ptr<WordDocument> Reopen(WordDocument& document) {
  return LoadBytes(SavePackage(document.Package()));
}

TEST(WordPageSetupEditing, PageSizeAndMarginSettersWriteTwipsInPlace) {
  auto document = LoadBody("<w:p/><w:sectPr><w:type w:val=\"continuous\"/><w:cols/></w:sectPr>");
  WordSection& section = *document->Sections()[0];
  section.PageSizes().SetWidth(Twips(11906));
  section.PageSizes().SetHeight(Twips(16838));
  // A top margin may be negative, unlike a left or right one, so the sign has to survive the save.
  section.Margins().SetTop(Twips(-720));
  section.Margins().SetLeft(Twips(2000));
  // The page size and the standard margins were added in their place.
  EXPECT_EQ(ChildNames(section.SectionProperties()), "w:type w:pgSz w:pgMar w:cols");
  auto reopened = Reopen(*document);
  WordSection& again = *reopened->Sections()[0];
  // The size is recognised from 11906 by 16838 alone; the setters wrote no w:code.
  EXPECT_EQ(again.PageSizes().PageSize(), WordPageSize::A4);
  EXPECT_EQ(again.Margins().Top(), Twips(-720));
  EXPECT_EQ(again.Margins().Left(), Twips(2000));
  // This side was not set. Creating w:pgMar for the first margin fills in all of its attributes,
  // 1440 for the sides and 720 for header and footer, and the setters then overwrite top and left.
  EXPECT_EQ(again.Margins().Right(), Twips(1440));
  EXPECT_EQ(ooxml::OuterXml(ooxml::FirstChild(again.SectionProperties(), w::pgMar)),
            "<w:pgMar w:top=\"-720\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"2000\" w:header=\"720\" "
            "w:footer=\"720\" w:gutter=\"0\"/>");

  // A named size loses its code when a dimension changes; none removes the attribute.
  auto coded = LoadBody("<w:p/><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\" w:code=\"1\"/></w:sectPr>");
  WordPageSizes& sizes = coded->Sections()[0]->PageSizes();
  sizes.SetHeight(std::nullopt);
  // Removing the height took w:h and the code with it and left the width, so the element no longer
  // claims a named size.
  EXPECT_EQ(ooxml::OuterXml(sizes.EnsurePageSize()), "<w:pgSz w:w=\"12240\"/>");
  EXPECT_EQ(sizes.Height(), std::nullopt);
}

TEST(WordPageSetupEditing, LengthsOutsideTheirAttributesFailAndLeaveTheTreeAlone) {
  auto document = LoadBody("<w:p/><w:sectPr/>");
  WordSection& section = *document->Sections()[0];
  // Minus one twip, the smallest whole step below zero.
  const core::OfficeLength negative(-635);
  // 2^32 twips, one more than an unsigned 32-bit attribute can hold.
  const core::OfficeLength huge = Twips(4'294'967'296LL);
  // 2^31 twips, one more than the signed 32-bit maximum of 2,147,483,647.
  const core::OfficeLength beyondSigned = Twips(2'147'483'648LL);
  struct Case {
    const char* name;
    std::function<void()> set;
    bool overflow;
  };
  // Width, height, left and right are unsigned, so a negative length is an argument error and a
  // too large one an overflow. Top and bottom are signed and can fail by overflow at either end:
  // the last case is one twip below -2,147,483,648.
  const Case cases[] = {
      {"width negative", [&] { section.PageSizes().SetWidth(negative); }, false},
      {"height beyond 32 bits", [&] { section.PageSizes().SetHeight(huge); }, true},
      {"left negative", [&] { section.Margins().SetLeft(negative); }, false},
      {"right beyond 32 bits", [&] { section.Margins().SetRight(huge); }, true},
      {"top beyond the signed range", [&] { section.Margins().SetTop(beyondSigned); }, true},
      {"bottom below the signed range",
       [&] { section.Margins().SetBottom(core::OfficeLength(-beyondSigned.Emu() - 635)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.overflow) {
      EXPECT_THROW(c.set(), core::OverflowError);
    } else {
      try {
        c.set();
        ADD_FAILURE();
      } catch (const core::ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "The length cannot be negative.");
        EXPECT_EQ(e.ParamName(), "value");
      }
    }
    // The length is checked before w:pgSz or w:pgMar is created. The cases share one document, so
    // an element left behind by a failed setter would show up here.
    EXPECT_EQ(ChildNames(section.SectionProperties()), "");
  }
  // The lowest signed value itself is still accepted, which fixes the limit exactly.
  section.Margins().SetBottom(Twips(-2'147'483'648LL));
  EXPECT_EQ(section.Margins().Bottom(), Twips(-2'147'483'648LL));
}

TEST(WordPageSetupEditing, NamedSizesAsElements) {
  // The built elements are appended to the node passed in, so an empty document serves as their
  // parent and shows at the end what was added.
  pugi::xml_document scratch;
  EXPECT_EQ(ooxml::OuterXml(WordPageSizes::GetDefault(scratch, WordPageSize::A4)),
            "<w:pgSz w:w=\"11906\" w:h=\"16838\" w:code=\"9\"/>");
  EXPECT_EQ(ooxml::OuterXml(WordPageSizes::GetDefault(scratch, WordPageSize::EnvelopeMonarch)),
            "<w:pgSz w:w=\"5580\" w:h=\"10800\" w:code=\"37\"/>");
  // No named size gives an empty node, not an exception.
  EXPECT_FALSE(WordPageSizes::GetDefault(scratch, WordPageSize::Unknown));
  EXPECT_FALSE(WordPageSizes::GetDefault(scratch, std::nullopt));
  // The second value is one past 32 bits here, and in the next call the third is negative; neither
  // fits an unsigned attribute.
  EXPECT_THROW(WordPageSizes::ToOpenXmlPageSize(scratch, {1, 4'294'967'296LL, 10}), core::OverflowError);
  EXPECT_THROW(WordPageSizes::ToOpenXmlPageSize(scratch, {1, 10, -1}), core::OverflowError);
  // Two elements from the two named sizes: the empty results and the two throwing calls added
  // nothing.
  EXPECT_EQ(ChildNames(scratch), "w:pgSz w:pgSz");
}

// Leaves out w:evenAndOddHeaders, whose place is between the first two children. A new flag simply
// appended at the end would therefore be noticed.
const std::string kSettings = "<w:settings xmlns:w=\"" + kW +
                              "\"><w:defaultTabStop w:val=\"708\"/><w:characterSpacingControl "
                              "w:val=\"doNotCompress\"/><w:compat/></w:settings>";

TEST(WordPageSetupEditing, HeadersAndFootersAreCreatedWithTheirPartsAndReferences) {
  // Starts with a default footer and with a w:titlePg that is present but switched off, so
  // creating a first-page story has to turn the existing element on.
  auto document = LoadBody(
      "<w:p/><w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdF\"/><w:pgSz w:w=\"12240\" "
      "w:h=\"15840\"/><w:titlePg w:val=\"0\"/></w:sectPr>",
      {{"word/footer1.xml", Story("ftr"), "footer", "rIdF"},
       {"word/settings.xml", kSettings, "settings", "rIdS"}});
  WordSection& section = *document->Sections()[0];
  WordPageSetup& setup = section.PageSetup();
  WordHeader& header = setup.GetOrCreateHeader(WordHeaderFooterType::Default);
  // A second call must return the same object; a new story each time would add another part and
  // reference.
  EXPECT_EQ(&setup.GetOrCreateHeader(WordHeaderFooterType::Default), &header);
  // The default footer existed: only the header was added.
  EXPECT_EQ(ChildNames(section.SectionProperties()), "w:footerReference w:headerReference w:pgSz w:titlePg");
  header.AddParagraph(true).SetText(u"Üst bilgi");
  setup.GetOrCreateFooter(WordHeaderFooterType::First).AddParagraph(true).SetText(u"İlk sayfa");
  EXPECT_TRUE(setup.DifferentFirstPage());
  setup.GetOrCreateHeader(WordHeaderFooterType::Even).AddParagraph(true).SetText(u"Çift");
  EXPECT_TRUE(setup.DifferentOddAndEvenPages());
  // Reading the six references in order: the old default footer, the new default header, then a
  // header and footer pair for first and another for even. One call makes both halves of a pair,
  // whichever half was asked for.
  EXPECT_EQ(ChildNames(section.SectionProperties()),
            "w:footerReference w:headerReference w:headerReference w:footerReference w:headerReference "
            "w:footerReference w:pgSz w:titlePg");
  EXPECT_EQ(ChildNames(WordSettings::FindSettings(*document)),
            "w:defaultTabStop w:evenAndOddHeaders w:characterSpacingControl w:compat");
  // New parts carry their content types and are reached from the main part.
  const core::ooxml::Part* part = document->Package().FindPart("word/header1.xml");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->ContentType(), "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
  // The number 1 was taken by the loaded footer, so the first new footer part becomes footer2.xml.
  EXPECT_EQ(document->Package().FindPart("word/footer2.xml")->ContentType(),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");

  auto reopened = Reopen(*document);
  WordSection& again = *reopened->Sections()[0];
  ASSERT_NE(again.ResolveHeader("default"), nullptr);
  EXPECT_EQ(again.ResolveHeader("default")->Paragraphs().at(0).Text(), u"Üst bilgi");
  EXPECT_EQ(again.ResolveFooter("first")->Paragraphs().at(0).Text(), u"İlk sayfa");
  EXPECT_EQ(again.ResolveHeader("even")->Paragraphs().at(0).Text(), u"Çift");
  EXPECT_EQ(again.ResolveFooter("default")->Paragraphs().size(), 1u);
  // The half of the pair that was not asked for exists too, but without paragraphs.
  EXPECT_TRUE(again.ResolveHeader("first")->Paragraphs().empty());
  EXPECT_TRUE(again.PageSetup().DifferentFirstPage());
  EXPECT_TRUE(again.PageSetup().DifferentOddAndEvenPages());

  // Switching off leaves the references.
  again.PageSetup().SetDifferentFirstPage(false);
  // This flag lives in the document's settings and not in the section, so it holds for all
  // sections, while the first-page flag is a w:titlePg of this section.
  again.PageSetup().SetDifferentOddAndEvenPages(false);
  EXPECT_FALSE(again.PageSetup().DifferentFirstPage());
  EXPECT_FALSE(again.PageSetup().DifferentOddAndEvenPages());
  EXPECT_FALSE(ooxml::FirstChild(again.SectionProperties(), w::titlePg));
  EXPECT_NE(again.ResolveHeader("first"), nullptr);
  EXPECT_FALSE(ooxml::FirstChild(WordSettings::FindSettings(*reopened), w::evenAndOddHeaders));
}

TEST(WordPageSetupEditing, EvenPagesMakeTheSettingsPartAndUnknownTypesFail) {
  auto document = LoadBody("<w:p/>");
  WordSection& section = *document->Sections()[0];
  ASSERT_FALSE(WordSettings::FindSettings(*document));
  // The document has no settings part, so the flag for even pages needs one to be created first.
  section.PageSetup().GetOrCreateFooter(WordHeaderFooterType::Even);
  EXPECT_TRUE(ooxml::FirstChild(WordSettings::FindSettings(*document), w::evenAndOddHeaders));
  // Asking for the even footer created the even header as well.
  EXPECT_NE(section.Headers().Even(), nullptr);
  struct Case {
    bool header;
    const char* message;
  };
  for (const Case& c : {Case{true, "Unsupported header type."}, Case{false, "Unsupported footer type."}}) {
    try {
      // A value outside the handled types must reach the error branch; header and footer report it
      // with different messages but the same parameter name.
      const auto type = static_cast<WordHeaderFooterType>(3);
      if (c.header) {
        section.PageSetup().GetOrCreateHeader(type);
      } else {
        section.PageSetup().GetOrCreateFooter(type);
      }
      ADD_FAILURE();
    } catch (const core::ArgumentOutOfRangeError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.ParamName(), "type");
    }
  }
}

TEST(WordPageSetupEditing, ReferencesGoAfterTheLastReferenceElseFirst) {
  auto document = LoadBody("<w:p/><w:sectPr><w:pgSz/></w:sectPr>");
  const pugi::xml_node properties = document->Sections()[0]->SectionProperties();
  // With no reference present the footer's goes in front of w:pgSz. The header's then follows that
  // reference, so call order decides the result and headers are not sorted before footers.
  WordHeadersAndFooters::InsertHeaderFooterReference(properties, false);
  WordHeadersAndFooters::InsertHeaderFooterReference(properties, true);
  EXPECT_EQ(ChildNames(properties), "w:footerReference w:headerReference w:pgSz");
  // A story without a root adds its paragraph nowhere.
  auto missing = LoadBody("<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"none\"/></w:sectPr>");
  WordHeader& header = *missing->Sections()[0]->MutableHeaders().Default();
  // The wrapper gets a complete w:p with its w:pPr, but no part owns it, so nothing of it reaches
  // the saved file.
  const WordParagraph paragraph = header.AddParagraph();
  EXPECT_EQ(ooxml::OuterXml(paragraph.Paragraph()), "<w:p><w:pPr/></w:p>");
  EXPECT_EQ(missing->Package().OwnerOf(paragraph.Paragraph()), nullptr);
  try {
    // A table cannot be built detached in the same way, so a story without a root refuses it.
    header.AddTable(1, 1, WordTableStyle::TableGrid);
    FAIL();
  } catch (const core::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "No footer or header defined. That is weird.");
  }
}

TEST(WordPageSetupEditing, ATableAddedToANewFooterSpansTheTextWidth) {
  auto document = LoadBody("<w:p/>");
  WordFooter& footer = document->Sections()[0]->PageSetup().GetOrCreateFooter(WordHeaderFooterType::Default);
  const std::unique_ptr<WordTable> table = footer.AddTable(1, 3, WordTableStyle::TableGrid);
  EXPECT_EQ(ooxml::ParentElement(table->Element()), footer.Root());
  auto reopened = Reopen(*document);
  const pugi::xml_node saved =
      ooxml::FirstChild(reopened->Sections()[0]->ResolveFooter("default")->Root(), w::tbl);
  ASSERT_TRUE(saved);
  EXPECT_EQ(ChildNames(ooxml::FirstChild(saved, w::tblGrid)), "w:gridCol w:gridCol w:gridCol");
  // The default page is 12240 twips wide with margins of 1440 on both sides, which leaves 9360 for
  // the text; three equal columns get 3120 each.
  EXPECT_EQ(ooxml::Attribute(ooxml::FirstChild(ooxml::FirstChild(saved, w::tblGrid), w::gridCol), w::wAttr),
            "3120");
}

}  // namespace
}  // namespace marlune::word
