/*
 * Checks which special endnote stories a conversion uses and which notes can be projected as page
 * notes. The first test resolves stories through a numbering and a context built on it, once
 * without an endnotes part and once with a part whose stories are partly listed in the settings.
 * The remaining tests put small XML notes through the fixture's projection check, changing one
 * property at a time so that a refusal points at its cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "convert/notes/NativeNoteContent.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NativeNoteStories.h"
#include "convert/notes/NoteFixture.h"
#include "core/ooxml/Elements.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using word::fixture::LoadBody;
using word::fixture::Story;

// The run holds plain text instead of a separator mark. That is how a story taken from the part
// can be told from a built-in default, which holds the mark element.
std::string Special(const std::string& type, const std::string& id, const std::string& text) {
  return "<w:endnote w:type=\"" + type + "\" w:id=\"" + id + "\"><w:p><w:r><w:t>" + text +
         "</w:t></w:r></w:p></w:endnote>";
}

// The entries passed in become the endnote properties' list of special stories. A story present in
// the endnotes part counts when its id appears here.
std::string Settings(const std::string& listed) {
  return "<w:settings xmlns:w=\"" + word::fixture::kW + "\"><w:endnotePr>" + listed +
         "</w:endnotePr></w:settings>";
}

// The default story: the type, the id, one single-spaced paragraph holding the mark.
void ExpectDefault(pugi::xml_node story, const char* type, const char* id, const char* mark) {
  // A failed ASSERT leaves this helper but not the calling test, so the checks after the call
  // still run.
  ASSERT_TRUE(story);
  EXPECT_STREQ(story.attribute("w:type").value(), type);
  EXPECT_STREQ(story.attribute("w:id").value(), id);
  const pugi::xml_node paragraph = story.child("w:p");
  EXPECT_STREQ(paragraph.child("w:pPr").child("w:spacing").attribute("w:line").value(), "240");
  EXPECT_STREQ(paragraph.child("w:pPr").child("w:spacing").attribute("w:lineRule").value(), "auto");
  EXPECT_TRUE(paragraph.child("w:r").child(mark));
}

TEST(NativeNoteStories, OnlyListedStoriesCountAndDefaultsStandInForTheSeparators) {
  // No endnotes part at all.
  auto bare = LoadBody("<w:p/>");
  NativeNoteNumbering bareNumbering(*bare, nullptr);
  NativeNoteContext bareContext(bareNumbering);
  // The same context is passed again below. Comparing the two separator nodes shows that the
  // second call returns the story already built instead of making another equal one.
  const NativeNoteStories defaults = ResolveNativeEndnoteStories(*bare, bareContext);
  ExpectDefault(defaults.Separator, "separator", "-1", "w:separator");
  ExpectDefault(defaults.ContinuationSeparator, "continuationSeparator", "0", "w:continuationSeparator");
  EXPECT_FALSE(defaults.ContinuationNotice);
  // Built once per conversion.
  EXPECT_EQ(ResolveNativeEndnoteStories(*bare, bareContext).Separator, defaults.Separator);

  // The separator's id is not listed, the notice's is.
  auto listed = LoadBody(
      "<w:p/>", {{"word/endnotes.xml",
                  Story("endnotes", Special("separator", "-1", "Çizgi") +
                                        Special("continuationNotice", "7", "Devamı var")),
                  "endnotes", "rIdEndnotes"},
                 {"word/settings.xml", Settings("<w:endnote w:id=\"7\"/>"), "settings", "rIdSettings"}});
  NativeNoteNumbering numbering(*listed, nullptr);
  NativeNoteContext context(numbering);
  const NativeNoteStories stories = ResolveNativeEndnoteStories(*listed, context);
  // The part does have a separator with id -1, yet the settings list 7 alone. Finding the mark
  // element here proves the default was used, because the part's own story holds just text.
  ExpectDefault(stories.Separator, "separator", "-1", "w:separator");
  // The notice has no default, as the document without endnotes showed, so a node here can come
  // only from the part.
  ASSERT_TRUE(stories.ContinuationNotice);
  EXPECT_EQ(core::ooxml::Text(stories.ContinuationNotice.child("w:p").child("w:r").child("w:t")),
            "Devamı var");
}

TEST(NativeNoteStories, OnlyOrdinaryNotesMayHoldTables) {
  const std::string table = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Hücre</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(("<w:endnotes xmlns:w=\"" + word::fixture::kW + "\"><w:endnote w:id=\"1\">" +
                               table + "</w:endnote><w:endnote w:type=\"continuationSeparator\" w:id=\"0\">" +
                               table + "</w:endnote></w:endnotes>")
                                  .c_str()));
  // The first child of the parsed document is the endnotes root. Its first child is the ordinary
  // note 1, and the next sibling is the separator story with the same table, so the type is what
  // decides.
  const pugi::xml_node note = xml.first_child().first_child();
  const auto document = LoadBody("<w:p/>");
  note_fixture::NoteChecks checks(*document);
  EXPECT_TRUE(checks.CanProject(note));
  // A separator story with a table would stop the conversion in the PDF model.
  EXPECT_FALSE(checks.CanProject(note.next_sibling()));
}

TEST(NativeNoteStories, NotesHoldInlinePicturesButNoOtherDrawings) {
  // Builds one drawing run from its placement element, the uri of its graphic data and the number
  // of pictures inside. Zero pictures would leave the graphic data empty.
  const auto drawing = [](const std::string& placement, const std::string& uri, int pictures) {
    std::string content;
    for (int i = 0; i < pictures; ++i) content += "<pic:pic/>";
    return "<w:r><w:drawing><wp:" + placement + "><a:graphic><a:graphicData uri=\"" + uri + "\">" + content +
           "</a:graphicData></a:graphic></wp:" + placement + "></w:drawing></w:r>";
  };
  const std::string picture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
  const std::string chart = "http://schemas.openxmlformats.org/drawingml/2006/chart";
  const auto document = LoadBody("<w:p/>");
  note_fixture::NoteChecks checks(*document);
  // The first case is the accepted form. The others each change one thing: the uri, the picture
  // count from one to two, or inline to anchor. The chart case keeps its picture element, so the
  // uri alone makes the difference.
  const std::vector<std::pair<std::string, bool>> cases{
      {drawing("inline", picture, 1), true},
      {drawing("inline", chart, 1), false},
      {drawing("inline", picture, 2), false},
      {drawing("anchor", picture, 1), false},
  };
  for (const auto& [run, projectable] : cases) {
    pugi::xml_document xml;
    // The drawing prefixes are bound to short invented namespace names. pugixml does not resolve
    // namespaces, so nodes keep their prefixed names as written.
    ASSERT_TRUE(xml.load_string(("<w:footnote xmlns:w=\"" + word::fixture::kW +
                                 "\" xmlns:wp=\"wp\" xmlns:a=\"a\" xmlns:pic=\"pic\" w:id=\"1\"><w:p>" + run +
                                 "</w:p></w:footnote>")
                                    .c_str()));
    EXPECT_EQ(checks.CanProject(xml.first_child()), projectable) << run;
  }
}

TEST(NativeNoteStories, NotesHoldOnlySimpleTextControls) {
  // The control's content stays the same in every case and just the child of its properties
  // varies, so the kind of control decides the outcome.
  const auto note = [](const std::string& properties) {
    return "<w:footnote xmlns:w=\"" + word::fixture::kW + "\" w:id=\"1\"><w:p><w:sdt><w:sdtPr>" + properties +
           "</w:sdtPr><w:sdtContent><w:r><w:t>Ad</w:t></w:r></w:sdtContent></w:sdt></w:p></w:footnote>";
  };
  const auto document = LoadBody("<w:p/>");
  note_fixture::NoteChecks checks(*document);
  const std::vector<std::pair<std::string, bool>> cases{
      {"<w:text/>", true},
      {"<w:date/>", false},
      {"<w:dropDownList/>", false},
      {"<w:dataBinding w:xpath=\"/a\"/>", false},
  };
  for (const auto& [properties, projectable] : cases) {
    // The parsed document owns the nodes, so it has to stay alive until the check on its first
    // child has returned.
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(note(properties).c_str()));
    EXPECT_EQ(checks.CanProject(xml.first_child()), projectable) << properties;
  }
}

}  // namespace
}  // namespace marlune::convert
