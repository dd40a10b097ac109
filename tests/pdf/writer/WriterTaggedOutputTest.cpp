// A document written with tagged structure: its running and background
// content are artifacts, its marked pages and links are keyed into the
// structure parents, its catalog says the content is marked, and its
// structure tree leads each page's marked content and each link back to the
// element it belongs to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "WriterTestPages.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/pages/PageEffectGroups.h"
#include "pdf/writer/pages/PdfPageContentStore.h"

namespace marlune::pdf {
namespace {

// Writes a two-page letter through the real layout step and returns the file as text. It has a
// background, a header, a footer, one link inside the first paragraph and one on the heading. The
// tagged flag changes nothing but the structure mode, so differences between the two outputs come
// from tagging.
std::string WriteLetter(bool tagged) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  // Uncompressed streams let the tests search for content operators directly in the file.
  options->SetCompressContentStreams(false);
  // These components appear in the content as 0.98 0.98 0.941, since 250/255 rounds to 0.98 and
  // 240/255 to 0.941.
  options->SetBackgroundColor(core::OfficeColor(250, 250, 240));
  options->SetRunningText(true, PdfRunningContentVariant::Default, u"Baslik");
  options->SetRunningText(false, PdfRunningContentVariant::Default, u"Sayfa {page}");
  if (tagged) options->TaggedStructureMode = PdfTaggedStructureMode::CatalogMarkers;
  PdfDocument document(options);
  const PdfRunList runs{PdfTextRun::Normal(u"Sayin musteri, "),
                        PdfTextRun::Link(u"site", u"https://example.com")};
  document.AddBlock(std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr));
  document.AddBlock(std::make_shared<HeadingBlock>(1, u"Fatura", PdfAlign::Left, std::nullopt,
                                                   u"https://example.com/fatura"));
  // The break forces a second page, which the parent tree test needs to see marked content ids
  // start again from zero.
  document.AddBlock(std::make_shared<PageBreakBlock>());
  const PdfRunList second{PdfTextRun::Normal(u"Ikinci sayfa")};
  document.AddBlock(std::make_shared<RichParagraphBlock>(&second, PdfAlign::Left, std::nullopt, nullptr));
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, PdfWriter::BlockLayoutStep(), {});
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(WriterTaggedOutput, RunningAndBackgroundContentAreArtifactsOfMarkedPages) {
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged);
    const std::string file = WriteLetter(tagged);
    const std::size_t background = file.find("/Artifact << /Type /Layout >> BDC\nq\n0.98 0.98 0.941 rg\n");
    const std::size_t header = file.find("/Artifact << /Type /Pagination /Subtype /Header >> BDC\n");
    const std::size_t body = file.find("/P <</MCID 0>> BDC\n");
    const std::size_t footer = file.find("/Artifact << /Type /Pagination /Subtype /Footer >> BDC\n");
    // Without tagging, none of the structure keys or marked-content operators may leak into the
    // file, even though the page has the same header, footer and background.
    if (!tagged) {
      EXPECT_EQ(file.find("BDC"), std::string::npos) << file;
      EXPECT_EQ(file.find("/StructParent"), std::string::npos);
      EXPECT_EQ(file.find("/MarkInfo"), std::string::npos);
      EXPECT_EQ(file.find("/Tabs"), std::string::npos);
      EXPECT_EQ(file.find("/StructTreeRoot"), std::string::npos);
      EXPECT_EQ(file.find("/StructElem"), std::string::npos);
      continue;
    }
    // The positions are asserted before they are compared, because npos is the largest size value
    // and would make a less-than check pass when the later part is absent.
    ASSERT_NE(background, std::string::npos) << file;
    ASSERT_NE(header, std::string::npos) << file;
    ASSERT_NE(body, std::string::npos) << file;
    ASSERT_NE(footer, std::string::npos) << file;
    EXPECT_LT(background, header);
    EXPECT_LT(header, body);
    EXPECT_LT(body, footer);
    // Each artifact closes before the next part starts.
    EXPECT_LT(file.find("EMC\n", header), body);
    // The footer's closing operator must come before the end of its own stream; searching from the
    // footer keeps earlier operators and streams out of the comparison.
    EXPECT_LT(file.find("EMC\n", footer), file.find("endstream", footer));
    // The page takes the first structure-parents key, its link the next.
    EXPECT_NE(file.find("/StructParents 0 /Tabs /S"), std::string::npos) << file;
    EXPECT_NE(file.find("/StructParent 1 >>"), std::string::npos) << file;
    EXPECT_NE(file.find("/MarkInfo << /Marked true >>"), std::string::npos) << file;
  }
}

// The body of indirect object n of an uncompressed file.
std::string ObjectText(const std::string& file, int n) {
  // The leading newline makes the number match whole: without it, looking for object 2 would also
  // find the tail of "12 0 obj".
  const std::string start = "\n" + std::to_string(n) + " 0 obj";
  const std::size_t at = file.find(start);
  // An unknown number gives empty text, so a caller's later search fails instead of reading some
  // other object.
  if (at == std::string::npos) return {};
  return file.substr(at + start.size(), file.find("endobj", at) - at - start.size());
}

// The number of the object that entry key of dictionary text refers to.
int ReferenceOf(const std::string& text, const std::string& key) {
  std::smatch match;
  // The space after the key is part of the match, so P does not pick up Pg, and ParentTree does
  // not pick up ParentTreeNextKey. With no match the result is 0, which ObjectText then looks up
  // as an object number like any other.
  if (!std::regex_search(text, match, std::regex("/" + key + " (\\d+) 0 R"))) return 0;
  return std::stoi(match[1]);
}

// Lists the object numbers in a reference or an array of references, in order. A null entry
// becomes 0 instead of being dropped, because the position in a page's array is the marked-content
// id: "[ null 9 0 R ]" gives 0 and 9, so id 1 still leads to object 9.
std::vector<int> References(const std::string& text) {
  std::vector<int> numbers;
  const std::regex reference("(\\d+) 0 R|null");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator();
       ++it)
    numbers.push_back((*it)[1].matched ? std::stoi((*it)[1]) : 0);
  return numbers;
}

// The value that the flat parent tree gives for a key: an element or an
// array of them.
std::string ParentTreeValue(const std::string& nums, int key) {
  std::smatch match;
  // The key has to be followed by a whole array or a whole reference. That keeps object numbers
  // from passing as keys: in "5 0 R" the 5 is followed by "0 R", which is neither. An array is
  // read up to its first closing bracket, so nested arrays are outside what this handles.
  const std::regex entry("[\\[ ]" + std::to_string(key) + " (\\[[^\\]]*\\]|\\d+ 0 R)");
  if (!std::regex_search(nums, match, entry)) return {};
  return match[1];
}

// Follows the structure links in both directions. It starts at the catalog, reaches the root and
// its parent tree, then goes from each page's key to the elements and checks that they name the
// page and the id back. Links are traced the same way from their own keys. The final qpdf run
// checks the file as a whole.
TEST(WriterTaggedOutput, TheParentTreeLeadsMarkedContentAndLinksBackToTheirElements) {
  const std::string file = WriteLetter(true);
  const std::string catalog = file.substr(file.find("/Type /Catalog"));
  ASSERT_EQ(ReferenceOf(catalog, "StructTreeRoot"), 2) << "the root is reserved right after the page tree";
  const std::string root = ObjectText(file, 2);
  ASSERT_NE(root.find("/Type /StructTreeRoot"), std::string::npos) << root;
  // Two pages and two links use keys 0 to 3, so the next free key is 4.
  EXPECT_NE(root.find("/ParentTreeNextKey 4"), std::string::npos) << "two pages and two links: " << root;
  const std::string nums = ObjectText(file, ReferenceOf(root, "ParentTree"));
  ASSERT_NE(nums.find("/Nums"), std::string::npos) << nums;
  // The structure tree lies between the pages and the catalog.
  EXPECT_LT(file.rfind("/Type /Page "), file.find("/Type /StructElem"));
  // Compares the last structure element with the catalog, so all elements, not just the first,
  // have to come before it.
  EXPECT_LT(file.rfind("/Type /StructElem"), file.find("/Type /Catalog"));

  // Captures the page's object number and its parent-tree key. The space after "/Page" shuts out
  // the "/Pages" node, and the newline-free middle keeps a match within one dictionary line.
  const std::regex page("\n(\\d+) 0 obj\n?<< /Type /Page [^\n]*/StructParents (\\d+) /Tabs /S");
  std::vector<std::string> tags;
  for (auto it = std::sregex_iterator(file.begin(), file.end(), page); it != std::sregex_iterator(); ++it) {
    const int pageId = std::stoi((*it)[1]);
    const std::string dictionary = ObjectText(file, pageId);
    const std::string content = ObjectText(file, ReferenceOf(dictionary, "Contents"));
    // Index i of this list is the element that owns marked-content id i on the page, which is what
    // lets the loop below use its counter as the id.
    const std::vector<int> elements = References(ParentTreeValue(nums, std::stoi((*it)[2])));
    // An absent key yields an empty list, and the loop would then check nothing, so that case has
    // to stop the test.
    ASSERT_FALSE(elements.empty()) << nums;
    for (std::size_t mcid = 0; mcid < elements.size(); ++mcid) {
      SCOPED_TRACE(mcid);
      const std::string element = ObjectText(file, elements[mcid]);
      std::smatch type;
      ASSERT_TRUE(std::regex_search(element, type, std::regex("/S /(\\w+)"))) << element;
      // The element is the one whose tag the content opens with this id,
      // and it names the page and the id back.
      EXPECT_NE(content.find("/" + type[1].str() + " <</MCID " + std::to_string(mcid) + ">> BDC"),
                std::string::npos)
          << content;
      EXPECT_EQ(ReferenceOf(element, "Pg"), pageId);
      // The kids entry may be a bare id or an array holding it. The character required after the
      // number keeps id 1 from matching the start of 12.
      EXPECT_TRUE(
          std::regex_search(element, std::regex("/K (\\[.*[ \\[])?" + std::to_string(mcid) + "[ \\]>]")))
          << element;
      // The elements hang directly under the root, which is object 2, and the next check makes
      // sure the root refers back to them.
      EXPECT_EQ(ReferenceOf(element, "P"), 2) << element;
      EXPECT_NE(root.find(" " + std::to_string(elements[mcid]) + " 0 R"), std::string::npos) << root;
      tags.push_back(type[1]);
    }
  }
  // The order follows the page objects in the file: paragraph and heading from the first page,
  // then the paragraph after the break. Header, footer and background are artifacts and add no
  // element.
  EXPECT_EQ(tags, (std::vector<std::string>{"P", "H1", "P"}));

  // Each link's key leads to the element that holds the link as an object.
  const std::regex link("\n(\\d+) 0 obj\n?<< /Type /Annot /Subtype /Link [^\n]*/StructParent (\\d+)");
  // Counted because a pattern that matched no annotation would skip every check in the loop
  // without failing.
  int links = 0;
  for (auto it = std::sregex_iterator(file.begin(), file.end(), link); it != std::sregex_iterator(); ++it) {
    ++links;
    const std::vector<int> element = References(ParentTreeValue(nums, std::stoi((*it)[2])));
    // Unlike a page, which has an array with one entry per content id, a link's key resolves to a
    // single element.
    ASSERT_EQ(element.size(), 1u) << nums;
    EXPECT_NE(ObjectText(file, element[0]).find("<< /Type /OBJR /Pg "), std::string::npos);
    // The object reference must name this very annotation, so two links with swapped keys would be
    // caught.
    EXPECT_NE(ObjectText(file, element[0]).find("/Obj " + (*it)[1].str() + " 0 R >>"), std::string::npos)
        << ObjectText(file, element[0]);
  }
  EXPECT_EQ(links, 2);

  // Comes last because skipping leaves the test at once; the checks above need no external tool
  // and have run by then.
  if (!writertest::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "writer-tagged-structure-tree.pdf";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // qpdf opens the file.
  std::ofstream(path, std::ios::binary) << file;
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
}

// A tagged page whose paragraph receives the destination "hedef" and
// carries a link to it, and whose figure is painted in a transparency
// group, written as the given file version.
std::string WriteLinkToParagraph(PdfFileVersion version) {
  // The page is built by hand in a custom layout step, which fixes the content ids, the group and
  // the annotation instead of leaving them to the layout. The document itself has no blocks.
  auto options = std::make_shared<PdfCreateOptions>();
  options->DefaultFontEmbeddingEnabled = false;
  options->SetCompressContentStreams(false);
  options->TaggedStructureMode = PdfTaggedStructureMode::CatalogMarkers;
  options->FileVersion = version;
  PdfDocument document(options);
  const PdfWriter::LayoutStep layout = [](PdfDocument&, const PdfCreateOptions&,
                                          const core::CancellationToken&) {
    PdfWriter::LayoutResult result;
    // The page and the group keep only what Store returns, so the store travels in the result
    // beside the pages that refer to it.
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
    PdfWriter::Page page;
    PdfWriter::PageEffectGroup group;
    // The token is the link between the two streams: the page content carries it at the spot where
    // the group is painted, while the group's own operators are stored separately.
    group.Token = PdfWriter::EffectGroupToken(1);
    group.Right = 612;
    group.Top = 792;
    // Id 1 is opened in the group's stream and id 0 in the page's. Both come from the same
    // page-wide numbering, which is why the figure below takes 1 and the next free id is 2.
    group.Content = result.ContentStore->Store("/Figure <</MCID 1>> BDC\n0 0 10 10 re f\nEMC\n");
    page.EffectGroups.push_back(group);
    page.Content = result.ContentStore->Store(
        "/P <</MCID 0>> BDC\nBT /F1 12 Tf 72 720 Td (Hedef) Tj ET\nEMC" + group.Token);
    page.UsedFonts.Add(PdfStandardFont::Helvetica);
    auto paragraph = std::make_shared<PdfWriter::PageStructElement>();
    paragraph->StructureType = u"P";
    paragraph->MarkedContentId = 0;
    page.StructElements.push_back(paragraph);
    auto figure = std::make_shared<PdfWriter::PageStructElement>();
    figure->StructureType = u"Figure";
    figure->MarkedContentId = 1;
    figure->Attributes.AlternateText = u"Logo";
    page.StructElements.push_back(figure);
    page.NextMarkedContentId = 2;
    PdfWriter::NamedDestination destination;
    destination.Name = u"hedef";
    destination.Y = 732;
    // Shares the paragraph element already listed on the page, so the destination's target is that
    // same structure element and not a copy.
    destination.StructElement = paragraph;
    page.NamedDestinations.push_back(destination);
    PdfWriter::LinkAnnotation link;
    link.X1 = 72, link.Y1 = 700, link.X2 = 120, link.Y2 = 712;
    link.DestinationName = u"hedef";
    // An index into the page's StructElements, where 0 is the paragraph.
    link.StructElementIndex = 0;
    page.Annotations.push_back(link);
    result.Pages.push_back(std::move(page));
    return result;
  };
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, layout, {});
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(WriterTaggedOutput, TaggedPdf20DestinationsAndTheirLinksNameTheTargetElement) {
  for (const PdfFileVersion version : {PdfFileVersion::Pdf17, PdfFileVersion::Pdf20}) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::string file = WriteLinkToParagraph(version);
    // The page has one P element, so the first hit is the paragraph that the destination points
    // at.
    const std::size_t element = file.find("<< /Type /StructElem /S /P ");
    ASSERT_NE(element, std::string::npos) << file;
    // Steps back from the dictionary to its " 0 obj" header and then to the line start, so the
    // text begins with the object number. For "\n12 0 obj" the next line yields "12 0 R".
    const std::string number = file.substr(file.rfind("\n", file.rfind(" 0 obj", element)) + 1);
    const std::string reference = number.substr(0, number.find(' ')) + " 0 R";
    // In the older version the name leads straight to a page position and no structure destination
    // appears, although the element was supplied.
    if (version != PdfFileVersion::Pdf20) {
      EXPECT_EQ(file.find("/SD"), std::string::npos) << file;
      EXPECT_NE(file.find("/Names [(hedef) [7 0 R /XYZ 0 732 0]] >>"), std::string::npos) << file;
      continue;
    }
    // For PDF 2.0 the same position moves under /D of a dictionary, next to a structure
    // destination that names the element.
    EXPECT_NE(file.find("/Names [(hedef) << /D [7 0 R /XYZ 0 732 0] /SD [" + reference + " /Fit] >>] >>"),
              std::string::npos)
        << file;
    // The action keeps the name as well as the structure destination. Its key is 2 because the
    // page has taken 0 and the group 1.
    EXPECT_NE(file.find("/A << /S /GoTo /D (hedef) /SD [" + reference + " /Fit] >> /StructParent 2 >>"),
              std::string::npos)
        << file;
  }
}

// A content id is only meaningful together with the stream it occurs in. The figure's id 1 lies in
// the group, so its element must name that stream, and the group needs its own parent-tree key.
TEST(WriterTaggedOutput, MarkedContentOfAGroupIsReachedThroughTheGroupsStream) {
  const std::string file = WriteLinkToParagraph(PdfFileVersion::Pdf17);
  const std::size_t form = file.find("/Subtype /Form");
  ASSERT_NE(form, std::string::npos) << file;
  const std::string formNumber = file.substr(file.rfind("\n", file.rfind(" 0 obj", form)) + 1);
  const std::string formReference = formNumber.substr(0, formNumber.find(' ')) + " 0 R";
  // The page takes the first key, its group the next and the link the last.
  EXPECT_NE(file.find("/Resources << >> /StructParents 1 /"), std::string::npos) << file;
  const std::size_t figure = file.find("<< /Type /StructElem /S /Figure ");
  ASSERT_NE(figure, std::string::npos) << file;
  const std::string figureNumber = file.substr(file.rfind("\n", file.rfind(" 0 obj", figure)) + 1);
  const std::string figureReference = figureNumber.substr(0, figureNumber.find(' ')) + " 0 R";
  // Cuts the element at its line end so that the checks below cannot match text of a later object.
  const std::string element = file.substr(figure, file.find("\n", figure) - figure);
  // The hex digits are the ASCII bytes of "Logo".
  EXPECT_NE(element.find("/Alt <4C6F676F>"), std::string::npos) << element;
  // A bare integer kid would mean the page's own content; the reference dictionary adds /Stm to
  // point at the group's form instead.
  EXPECT_NE(element.find("/K << /Type /MCR /Pg 7 0 R /Stm " + formReference + " /MCID 1 >>"),
            std::string::npos)
      << element;
  // The page's array leaves the group's id out; the group's leads to it.
  EXPECT_NE(file.find("/Nums [ 0 [ "), std::string::npos) << file;
  // The array is indexed by content id, so id 0, which belongs to the page's stream, leaves a null
  // in front of the figure. The 2 that follows is the link's key.
  EXPECT_NE(file.find(" 1 [ null " + figureReference + " ] 2 "), std::string::npos) << file;
}

}  // namespace
}  // namespace marlune::pdf
