// What the converter reads of one content control: its kind, its value,
// its form field name, and the controls of a paragraph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/XmlFragment.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

// Feeds small pieces of content-control markup to the functions that read controls, and checks the
// values, options, field names, classifications and lists they return. Control and TextRun write
// the markup, XmlFragment parses it, and the tests hand its root node, or a node below it, to the
// reader under test. The last test loads a whole document instead, because it follows a run back
// to its place in the document's tree.
const std::string kNamespaces = "xmlns:w=\"" + word::fixture::kW +
                                "\" xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
                                "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"";

// With root set, the control declares the w, w14 and w15 prefixes itself and can stand alone as
// the outermost element of a fragment. A nested control passes false and relies on the
// declarations of the element around it.
std::string Control(const std::string& properties, const std::string& content = "", bool root = true) {
  return std::string("<w:sdt") + (root ? " " + kNamespaces : "") + "><w:sdtPr>" + properties +
         "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

// The preserve attribute matters for runs that hold nothing but a blank, which the
// repeating-section test uses. The text goes in unescaped, so it must not contain markup
// characters such as & or <.
std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

TEST(NativeContentControlValues, CheckBoxStateDateValueAndChoices) {
  // The fragment lives for one call, and just the bool leaves the lambda, so no node is used after
  // its tree is gone.
  const auto checked = [](const std::string& value) {
    testing::XmlFragment fragment(
        Control("<w14:checkbox><w14:checked w14:val=\"" + value + "\"/></w14:checkbox>"));
    return IsNativeCheckBoxChecked(fragment.Root());
  };
  EXPECT_TRUE(checked("1"));
  // The state is read from the digit: "true" gives the same answer as "0".
  EXPECT_FALSE(checked("true"));
  EXPECT_FALSE(checked("0"));

  // The two readers disagree on purpose here: the picker value is the date part of w:fullDate, cut
  // before the T, while the display value is the text of the content as it stands.
  testing::XmlFragment dated(
      Control("<w:date w:fullDate=\"2025-01-14T00:00:00Z\"/>", TextRun("14 Ocak 2025")));
  EXPECT_EQ(GetNativeDatePickerValue(dated.Root()), "2025-01-14");
  EXPECT_EQ(GetNativeContentControlDisplayValue(dated.Root()), "14 Ocak 2025");
  // Without w:fullDate the value falls back to the content's text, even when that is no date at
  // all. With neither, as in the next fragment, the result is an empty string.
  testing::XmlFragment undated(Control("<w:date/>", TextRun("someday")));
  EXPECT_EQ(GetNativeDatePickerValue(undated.Root()), "someday");
  testing::XmlFragment empty(Control("<w:date/>"));
  EXPECT_EQ(GetNativeDatePickerValue(empty.Root()), "");

  // Item A has a display text and item B has none, so B has to stand for itself wherever a display
  // text is wanted.
  testing::XmlFragment list(
      Control("<w:dropDownList w:lastValue=\"B\"><w:listItem w:value=\"A\" w:displayText=\"Alpha\"/>"
              "<w:listItem w:value=\"B\"/></w:dropDownList>",
              TextRun("B")));
  // The options are display texts in item order, not stored values: value A appears as "Alpha".
  const std::vector<std::string> options = GetNativeChoiceFieldOptions(list.Root());
  EXPECT_EQ(options, (std::vector<std::string>{"Alpha", "B"}));
  // A drop-down list's last value is not read; its text is an option.
  EXPECT_EQ(GetNativeChoiceFieldValue(list.Root(), options), "B");
  EXPECT_EQ(GetNativeChoiceDisplayValue(list.Root(), "A"), "Alpha");
  EXPECT_EQ(GetNativeChoiceDisplayValue(list.Root(), "B"), "B");
  // A value that matches no item gives no result, which callers can tell apart from a text.
  EXPECT_FALSE(GetNativeChoiceDisplayValue(list.Root(), "C"));
  // The control's text is still "B", but with an empty option list there is nothing for it to
  // match, so no value comes back.
  EXPECT_FALSE(GetNativeChoiceFieldValue(list.Root(), {}));
  // This combo box has no content, so "Bee" can come only from w:lastValue: "b" is looked up among
  // the items and turned into its display text.
  testing::XmlFragment combo(Control(
      "<w:comboBox w:lastValue=\"b\"><w:listItem w:value=\"b\" w:displayText=\"Bee\"/></w:comboBox>"));
  EXPECT_EQ(GetNativeChoiceFieldValue(combo.Root(), GetNativeChoiceFieldOptions(combo.Root())), "Bee");
}

TEST(NativeContentControlValues, FieldNamesTakeTagAliasIdOrIndex) {
  // The index counts from 0 while the name counts from 1, so index 2 gives "WordCheckBox.3". The
  // prefix handed in is used only when neither tag nor alias gives a name.
  const struct {
    const char* name;
    std::string properties;
    std::int32_t index;
    std::string expected;
  } cases[] = {
      {"a blank tag gives way to the alias", "<w:tag w:val=\"  \"/><w:alias w:val=\"Name\"/>", 0, "Name"},
      {"the tag first", "<w:tag w:val=\"onay\"/><w:alias w:val=\"Name\"/><w:id w:val=\"3\"/>", 0, "onay"},
      {"a negative id keeps its sign", "<w:id w:val=\"-5\"/>", 0, "WordCheckBox.-5"},
      {"none of the three: the index from 1", "", 2, "WordCheckBox.3"},
      {"an id that is no number: the index", "<w:id w:val=\"x\"/>", 0, "WordCheckBox.1"},
  };
  for (const auto& c : cases) {
    testing::XmlFragment fragment(Control("<w14:checkbox/>" + c.properties));
    EXPECT_EQ(GetNativeContentControlFieldName(fragment.Root(), c.index, "WordCheckBox"), c.expected)
        << c.name;
  }
}

TEST(NativeContentControlValues, KindsOfControls) {
  // Every row is put to all four predicates, so widening one of them shows up on the kinds it
  // should leave alone. The title alias and the cover page count as simple blocks even without
  // content, whereas the control with an empty paragraph does not. An item whose value is blank is
  // no option, so its list is no form field. "cover pages" in lower case still matches the
  // gallery.
  const struct {
    const char* name;
    std::string xml;
    bool formField;
    bool simpleBlock;
    bool builtIn;
    bool docPart;
  } cases[] = {
      {"a date picker", Control("<w:date/>"), true, false, false, false},
      {"a list without options", Control("<w:dropDownList><w:listItem w:value=\" \"/></w:dropDownList>"),
       false, false, false, false},
      {"a lower-case title alias", Control("<w:alias w:val=\"title\"/>"), false, true, true, false},
      {"Document Title", Control("<w:alias w:val=\"Document Title\"/>", "<w:p>" + TextRun("x") + "</w:p>"),
       false, true, false, false},
      {"a company binding", Control("<w:dataBinding w:xpath=\"/ns0:Properties[1]/ns0:Company[1]\"/>"), false,
       true, true, false},
      {"a cover page", Control("<w:docPartObj><w:docPartGallery w:val=\"cover pages\"/></w:docPartObj>"),
       false, true, false, true},
      {"another document part",
       Control("<w:docPartObj><w:docPartGallery w:val=\"Bibliographies\"/></w:docPartObj>",
               "<w:p>" + TextRun("x") + "</w:p>"),
       false, false, false, false},
      {"a block picture control", Control("<w:picture/>", "<w:p>" + TextRun("x") + "</w:p>"), false, false,
       false, false},
      {"a block without text", Control("", "<w:p/>"), false, false, false, false},
  };
  for (const auto& c : cases) {
    testing::XmlFragment fragment(c.xml);
    const pugi::xml_node control = fragment.Root();
    EXPECT_EQ(IsNativeSupportedFormFieldContentControl(control), c.formField) << c.name;
    EXPECT_EQ(IsNativeSimpleBlockTextContentControl(control), c.simpleBlock) << c.name;
    // This predicate takes the w:sdtPr element, unlike the other three, which take the control
    // itself.
    EXPECT_EQ(IsNativeBuiltInPropertyContentControl(control.child("w:sdtPr")), c.builtIn) << c.name;
    EXPECT_EQ(IsNativeSupportedDocPartBlockContentControl(control), c.docPart) << c.name;
  }
}

TEST(NativeContentControlValues, RepeatingSectionsAndTheControlsOfAParagraph) {
  // Three nested items: the first splits its word over two runs, and the second holds only a
  // blank. The expected list therefore has two entries, with "Bir" and "inci" joined and the blank
  // item dropped.
  const std::string item = [] {
    return Control("<w15:repeatingSectionItem/>", TextRun("Bir") + TextRun("inci"), false) +
           Control("<w15:repeatingSectionItem/>", TextRun(" "), false) +
           Control("<w15:repeatingSectionItem/>", TextRun("İkinci"), false);
  }();
  testing::XmlFragment section(Control("<w15:repeatingSection/>", item));
  EXPECT_EQ(GetNativeRepeatingSectionItems(section.Root()), (std::vector<std::string>{"Birinci", "İkinci"}));
  EXPECT_TRUE(IsNativeRepeatingSectionWithText(section.Root()));
  // The first nested item counts as a child control, while the section around it does not count as
  // its own child.
  const pugi::xml_node child = section.Root().child("w:sdtContent").child("w:sdt");
  EXPECT_TRUE(IsNativeRepeatingSectionChildControl(child));
  EXPECT_FALSE(IsNativeRepeatingSectionChildControl(section.Root()));
  testing::XmlFragment blank(Control("<w15:repeatingSection/>", TextRun(" ")));
  EXPECT_FALSE(IsNativeRepeatingSectionWithText(blank.Root()));
  // A section without nested items yields its own text as the single item.
  testing::XmlFragment own(Control("<w15:repeatingSection/>", TextRun("Kendi")));
  EXPECT_EQ(GetNativeRepeatingSectionItems(own.Root()), std::vector<std::string>{"Kendi"});

  // The controls sit at three depths: directly in the paragraph, inside a hyperlink, and inside a
  // repeating section. The lists must reach all of them.
  testing::XmlFragment paragraph(
      "<w:p " + kNamespaces + ">" + Control("<w14:checkbox/>", TextRun("☐"), false) + "<w:hyperlink>" +
      Control("<w:date/>", TextRun("d"), false) + "</w:hyperlink>" +
      Control("<w15:repeatingSection/>", Control("<w14:checkbox/>", TextRun("☒"), false), false) + "</w:p>");
  const NativeInlineControlLists lists = GetNativeInlineControlLists(paragraph.Root());
  EXPECT_EQ(lists.CheckBoxes.size(), 2u);
  EXPECT_EQ(lists.FormFields.size(), 1u);
  EXPECT_EQ(lists.RepeatingSections.size(), 1u);
  // The lists keep document order, so index 1 is the check box nested in the repeating section. It
  // counts as a child there without a repeatingSectionItem around it.
  EXPECT_TRUE(IsNativeRepeatingSectionChildControl(lists.CheckBoxes[1]));
}

TEST(NativeContentControlValues, AControlWithoutTextOfItsOwnShowsItsValueThroughItsFirstRun) {
  // The content is one bold run with no text, so the text expected below has to come from
  // w:fullDate.
  std::string xml = word::fixture::Document(
      "<w:p>" +
      Control("<w:date w:fullDate=\"2025-01-14T00:00:00Z\"/>", "<w:r><w:rPr><w:b/></w:rPr></w:r>", false) +
      "</w:p>");
  // The 11 is the length of "<w:document", so the declaration lands right after the element's name
  // and ahead of its attributes.
  xml.insert(xml.find("<w:document") + 11,
             " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"");
  auto document = word::fixture::LoadBytes(word::fixture::Docx(xml));
  const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
  const std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, true);
  // The check is an ASSERT because the lines below index the first run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(core::text::Utf16ToUtf8(runs[0].Text()), "2025-01-14");
  // The facade stands in the tree, inside its control.
  const pugi::xml_node control = document->BodyRoot().child("w:p").child("w:sdt");
  EXPECT_EQ(core::ooxml::NearestAncestor(runs[0].Run(), core::ooxml::names::w::sdt), control);
  // The same run, asked for directly, inside the container given.
  const word::WordParagraph fallback =
      CreateNativeInlineControlFallbackRun(paragraph, control, pugi::xml_node());
  EXPECT_EQ(core::text::Utf16ToUtf8(fallback.Text()), "2025-01-14");
  // Comparing the nodes tests identity, not equal content: both ways of asking must end at one run
  // in the tree.
  EXPECT_EQ(fallback.Run(), runs[0].Run());
}

}  // namespace
}  // namespace marlune::convert
