/*
 * Checks which runs of a paragraph a reader sees when complex fields hide their instructions. The
 * helpers list the paragraphs of a tree and collect the text that a per-paragraph state lets
 * through, and the tests compare that text or the state with expected values. A state starts from
 * the fields left open earlier in the same story and moves on as runs are handed to it, so runs
 * must come in document order. Later tests cover how answers are kept: in a cache bound to a
 * scope, with the fragments of a split paragraph, or in an index that follows edits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/FieldRunsFixture.h"
#include "word/WordFixture.h"
#include "word/fields/WordComplexFieldRunVisibility.h"

namespace marlune::word {
namespace {

using namespace fixture;
namespace ox = core::ooxml;
namespace w = ox::names::w;
using Visibility = WordComplexFieldRunVisibility;

// Joins just the direct w:t children, so instruction text and the text of a box nested in the run
// do not count.
std::string TextOf(pugi::xml_node run) {
  std::string text;
  for (pugi::xml_node t : ox::ElementChildren(run, w::t)) text += ox::Text(t);
  return text;
}

// Lists paragraphs in document order. The visitor's return value says whether to go deeper, so
// false at a txbxContent keeps the paragraphs of a box out. A box passed as the root still yields
// its own paragraphs, because the walk starts below the root.
std::vector<pugi::xml_node> Paragraphs(pugi::xml_node root) {
  std::vector<pugi::xml_node> paragraphs;
  ox::WalkDescendants(root, [&](pugi::xml_node node) {
    if (ox::Is(node, w::p)) paragraphs.push_back(node);
    return !ox::Is(node, w::txbxContent);
  });
  return paragraphs;
}

// A paragraph's visible text as a reader of the final view sees it: its own
// runs in order, deletions and nested text-box paragraphs left out.
std::string VisibleText(pugi::xml_node paragraph, pugi::xml_document& scratch) {
  // One state serves the whole paragraph. It already knows the fields opened in earlier
  // paragraphs, so the first run may start out hidden.
  Visibility state = Visibility::ForParagraph(paragraph);
  std::string text;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (ox::Is(node, w::del) || ox::Is(node, w::p)) return false;
    if (!ox::Is(node, w::r)) return true;
    // Hidden runs are handed over too, since their markers move the state; a null Run simply adds
    // no text.
    if (const pugi::xml_node visible = state.GetVisibleRun(node, scratch).Run) text += TextOf(visible);
    // The run has been dealt with as a whole. Going into it would reach the runs of a nested text
    // box, which belong to another story.
    return false;
  });
  return text;
}

// Gives one entry per paragraph, with an empty string where nothing shows, so the expected lists
// also pin down the number of paragraphs.
std::vector<std::string> VisibleTexts(pugi::xml_node root, pugi::xml_document& scratch) {
  std::vector<std::string> texts;
  for (pugi::xml_node paragraph : Paragraphs(root)) texts.push_back(VisibleText(paragraph, scratch));
  return texts;
}

// Each body is judged twice, without a cache and inside a conversion scope, and both must agree.
// In the case with a field in an instruction, "1" is the result of PAGE, but PAGE stands inside
// the instruction of IF, so it stays hidden. The second separate then moves IF to its result and
// "evet" shows.
TEST(WordComplexFieldRunVisibility, WhatAReaderSeesOfFields) {
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> texts;
  } cases[] = {
      {"a field shows its result between the text around it",
       P(T("A") + Marker("begin") + Instr("PAGE") + Marker("separate") + T("3") + Marker("end") + T("B")),
       {"A3B"}},
      {"a field in a result shows its own result",
       P(Marker("begin") + Instr("IF 1 = 1 ") + Marker("separate") + T("[") + Marker("begin") +
         Instr("PAGE") + Marker("separate") + T("7") + Marker("end") + T("]") + Marker("end")),
       {"[7]"}},
      {"a field in an instruction shows nothing, not even its result",
       P(Marker("begin") + Instr("IF ") + Marker("begin") + Instr("PAGE") + Marker("separate") + T("1") +
         Marker("end") + T("literal") + Marker("separate") + T("evet") + Marker("end")),
       {"evet"}},
      {"an instruction over three paragraphs hides the paragraphs in between",
       P(T("önce") + Marker("begin") + Instr("IF ")) + P(Instr("1 = 1 ") + T("gizli")) + P(T("saklı")) +
           P(Marker("separate") + T("sonuç") + Marker("end") + T(" sonra")) + P(T("son")),
       {"önce", "", "", "sonuç sonra", "son"}},
      {"a result over two paragraphs shows in both",
       P(Marker("begin") + Instr("REF x") + Marker("separate") + T("bir")) + P(T("iki") + Marker("end")),
       {"bir", "iki"}},
      {"markers inside a deletion are ignored",
       P(T("a") + "<w:del w:id=\"1\">" + Marker("begin") + "</w:del>") + P(T("görünür")),
       {"a", "görünür"}},
      {"separate and end without a field are ignored",
       P(Marker("end") + T("x") + Marker("separate") + T("y")),
       {"xy"}},
      {"a field that never ends hides the rest of its story",
       P(Marker("begin") + T("a")) + P(T("b")),
       {"", ""}},
      {"a text box keeps its fields to itself",
       P(Marker("begin") + Instr("IF ")) +
           P("<w:r><w:pict><w:txbxContent>" + P(T("kutu") + Marker("begin")) +
             "</w:txbxContent></w:pict></w:r>" + Marker("separate") + T("sonuç") + Marker("end")) +
           P(T("sonra")),
       {"", "sonuç", "sonra"}},
  };
  for (const auto& c : cases) {
    auto document = LoadBody(c.body);
    pugi::xml_document scratch;
    const pugi::xml_node body = document->BodyRoot();
    EXPECT_EQ(VisibleTexts(body, scratch), c.texts) << c.name << " (no cache)";
    // The cache is declared before the scope that uses it, so that it is destroyed after the scope
    // has ended.
    Visibility::PrefixCache cache;
    auto scope = Visibility::BeginConversionScope(cache);
    EXPECT_EQ(VisibleTexts(body, scratch), c.texts) << c.name << " (conversion cache)";
  }
}

// A text box and a single note each count as a story of their own. "kutu" shows although the run
// holding its box stands in an open IF instruction, and the PAGE field left open in footnote 1
// does not hide "iki" in footnote 2.
TEST(WordComplexFieldRunVisibility, TextBoxAndNoteStoriesStartWithNoOpenField) {
  auto document = LoadBody(P(Marker("begin") + Instr("IF ") + "<w:r><w:pict><w:txbxContent>" + P(T("kutu")) +
                             "</w:txbxContent></w:pict></w:r>"));
  pugi::xml_document scratch;
  const pugi::xml_node box = ox::FirstDescendant(document->BodyRoot(), w::txbxContent);
  EXPECT_EQ(VisibleTexts(box, scratch), std::vector<std::string>{"kutu"});

  pugi::xml_document notes;
  ASSERT_TRUE(
      notes.load_string(("<w:footnotes xmlns:w=\"" + kW + "\"><w:footnote w:id=\"1\">" +
                         P(T("bir") + Marker("begin") + Instr("PAGE")) +
                         "</w:footnote><w:footnote w:id=\"2\">" + P(T("iki")) + "</w:footnote></w:footnotes>")
                            .c_str()));
  const std::vector<pugi::xml_node> paragraphs = Paragraphs(notes.document_element());
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(VisibleText(paragraphs[1], scratch), "iki");
}

// Four runs pass through one state: text cut by a begin, a lone separate, a plain result, and an
// end followed by text. The calls build on each other, so the order of the checks matters.
TEST(WordComplexFieldRunVisibility, ARunCutByAFieldIsCopiedWithItsVisibleChildrenOnly) {
  auto document = LoadBody(P(
      "<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t><w:fldChar w:fldCharType=\"begin\"/>"
      "<w:instrText>PAGE</w:instrText></w:r>"
      "<w:r><w:rPr><w:i/></w:rPr><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
      T("3") + "<w:r><w:fldChar w:fldCharType=\"end\"/><w:instrText>kalan</w:instrText><w:t>y</w:t></w:r>"));
  pugi::xml_document scratch;
  const pugi::xml_node paragraph = Paragraphs(document->BodyRoot()).front();
  const std::vector<pugi::xml_node> runs = ox::ChildElementList(paragraph);
  Visibility state = Visibility::ForParagraph(paragraph);

  const Visibility::VisibleRun cut = state.GetVisibleRun(runs[0], scratch);
  ASSERT_TRUE(cut.Run);
  // A run that shows in part comes back as a new node in the scratch document; the source run is
  // left as it was.
  EXPECT_NE(cut.Run, runs[0]);
  const std::vector<pugi::xml_node> children = ox::ChildElementList(runs[0]);
  // CopiedChildren names the children of the source run, not their copies. Of the four children,
  // the properties and "x" are kept, while the begin marker and the instruction text are dropped.
  EXPECT_EQ(cut.CopiedChildren, (std::vector<pugi::xml_node>{children[0], children[1]}));
  const std::vector<pugi::xml_node> copies = ox::ChildElementList(cut.Run);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(ox::Is(copies[0], w::rPr) && ox::FirstChild(copies[0], ox::QName{"w:b"}));
  EXPECT_EQ(TextOf(cut.Run), "x");
  // The state now stands after the whole run, past its begin marker, though the visible text came
  // before it.
  EXPECT_FALSE(state.IsVisible());

  const Visibility::VisibleRun separate = state.GetVisibleRun(runs[1], scratch);
  EXPECT_FALSE(separate.Run) << "properties alone are nothing to show";
  EXPECT_TRUE(state.IsVisible()) << "but the state moved into the result";

  const Visibility::VisibleRun plain = state.GetVisibleRun(runs[2], scratch);
  // A run that shows in full is returned as the source node itself, with no copy made and no list
  // of copied children.
  EXPECT_EQ(plain.Run, runs[2]);
  EXPECT_FALSE(plain.CopiedChildren);

  const Visibility::VisibleRun after = state.GetVisibleRun(runs[3], scratch);
  ASSERT_TRUE(after.Run);
  // The end marker and "kalan" are dropped and the run has no properties, so the w:t with "y" is
  // the one child left, even though "kalan" comes after the field has closed.
  EXPECT_EQ(ox::ElementChildCount(after.Run), 1) << "instruction text never shows";
  EXPECT_EQ(TextOf(after.Run), "y");
}

TEST(WordComplexFieldRunVisibility, MarkersOfTrackedChangesLeaveTheStateAlone) {
  // The converter hands the runs of shown revisions to the state, markers
  // and all; none of them opens or closes a field.
  for (const std::string container : {"w:ins", "w:del", "w:moveFrom", "w:moveTo"}) {
    auto document = LoadBody(P(T("a") + "<" + container + " w:id=\"1\">" + Marker("begin") +
                               "<w:r><w:t>x</w:t><w:fldChar w:fldCharType=\"begin\"/><w:t>y</w:t></w:r>" +
                               "</" + container + ">" + T("b")) +
                             P(T("c")));
    const std::vector<pugi::xml_node> paragraphs = Paragraphs(document->BodyRoot());
    pugi::xml_document scratch;
    Visibility state = Visibility::ForParagraph(paragraphs[0]);
    std::string text;
    // Unlike VisibleText, this walk goes into w:del as well, so that the runs of all four
    // containers reach the state.
    ox::WalkDescendants(paragraphs[0], [&](pugi::xml_node node) {
      if (!ox::Is(node, w::r)) return true;
      if (const pugi::xml_node visible = state.GetVisibleRun(node, scratch).Run) text += TextOf(visible);
      return false;
    });
    // The x and y around the begin marker inside the container both show, and so does the b after
    // it. Had either begin counted, b would be hidden.
    EXPECT_EQ(text, "axyb") << container;
    EXPECT_TRUE(state.IsVisible()) << container;
    // The start of the next paragraph is worked out from the tree and not from the state above, so
    // it has to pass over the same markers by itself.
    EXPECT_TRUE(Visibility::ForParagraph(paragraphs[1]).IsVisible()) << container;
  }
}

// ObserveDescendantRuns moves the state over the runs in a container without returning any of
// them. The begin in the hyperlink hides what follows, the separate in w:ins is ignored, and the
// separate in the content control of the next paragraph opens the result.
TEST(WordComplexFieldRunVisibility, ContainersAdvanceTheStateWithoutShowing) {
  auto document =
      LoadBody(P("<w:hyperlink>" + Marker("begin") + Instr("IF ") + "</w:hyperlink>" + "<w:ins w:id=\"1\">" +
                 Marker("separate") + "</w:ins>" + T("a")) +
               P("<w:sdt><w:sdtContent>" + Marker("separate") + "</w:sdtContent></w:sdt>" + T("b")));
  const std::vector<pugi::xml_node> paragraphs = Paragraphs(document->BodyRoot());
  Visibility first = Visibility::ForParagraph(paragraphs[0]);
  first.ObserveDescendantRuns(ox::FirstChild(paragraphs[0], w::hyperlink));
  EXPECT_FALSE(first.IsVisible());
  first.ObserveDescendantRuns(ox::FirstChild(paragraphs[0], w::ins));
  EXPECT_FALSE(first.IsVisible()) << "runs of tracked changes are passed over";
  // This fresh state starts hidden, as the field opened in the hyperlink of the first paragraph is
  // still in its instruction.
  Visibility second = Visibility::ForParagraph(paragraphs[1]);
  EXPECT_FALSE(second.IsVisible());
  second.ObserveDescendantRuns(ox::FirstChild(paragraphs[1], w::sdt));
  EXPECT_TRUE(second.IsVisible());
}

// IsVisibleBefore takes an element alone and finds the state in front of it, with no state object
// to carry along.
TEST(WordComplexFieldRunVisibility, VisibilityJustBeforeAnElement) {
  auto document =
      LoadBody("<w:bookmarkStart w:id=\"9\" w:name=\"dış\"/>" +
               P(T("a") + Marker("begin") + "<w:r><w:instrText>IF </w:instrText></w:r>" +
                 "<w:fldSimple w:instr=\"PAGE\"/>" + Marker("separate") + "<w:fldSimple w:instr=\"DATE\"/>" +
                 "<w:del w:id=\"1\"><w:r><w:delText>s</w:delText></w:r></w:del>" + Marker("end")) +
               P("<w:fldSimple w:instr=\"TIME\"/>"));
  const pugi::xml_node body = document->BodyRoot();
  const std::vector<pugi::xml_node> paragraphs = Paragraphs(body);
  std::vector<pugi::xml_node> simple;
  // The walk keeps document order, so the list holds PAGE in the instruction, DATE in the result
  // and TIME in the next paragraph.
  ox::WalkDescendants(body, [&](pugi::xml_node node) {
    if (ox::Is(node, w::fldSimple)) simple.push_back(node);
    return true;
  });
  ASSERT_EQ(simple.size(), 3u);
  EXPECT_TRUE(Visibility::IsVisibleBefore(ox::FirstChild(paragraphs[0], w::r)));
  EXPECT_FALSE(Visibility::IsVisibleBefore(simple[0])) << "inside the instruction";
  EXPECT_TRUE(Visibility::IsVisibleBefore(simple[1])) << "inside the result";
  EXPECT_TRUE(Visibility::IsVisibleBefore(simple[2])) << "after the end, in the next paragraph";
  // The deleted run stands in the result part of the field, yet the answer is false because it
  // lies inside a deletion.
  EXPECT_FALSE(Visibility::IsVisibleBefore(ox::FirstDescendant(body, w::del).first_child()));
  EXPECT_FALSE(Visibility::IsVisibleBefore(ox::FirstChild(body, w::bookmarkStart))) << "not in a paragraph";
}

TEST(WordComplexFieldRunVisibility, FragmentsOfASplitParagraphKeepTheirFields) {
  // The paragraph starts inside the instruction of a field begun before it;
  // its break lies in the result.
  auto document = LoadBody(P(Marker("begin") + Instr("IF ")) +
                           P(T("gizli") + Marker("separate") + T("ilk") +
                             "<w:r><w:br w:type=\"page\"/></w:r>" + T("ikinci") + Marker("end")));
  const pugi::xml_node source = Paragraphs(document->BodyRoot())[1];
  const pugi::xml_node splitAt = ox::FirstDescendant(source, w::br);
  pugi::xml_document scratch;
  // Copies the runs on one side of the break and leaves out the run that holds the break. The
  // first fragment gets "gizli", separate and "ilk"; the second gets "ikinci" and end.
  const auto fragment = [&](bool before) {
    const pugi::xml_node paragraph = ox::AppendElement(scratch, w::p);
    bool passed = false;
    for (pugi::xml_node run : ox::ChildElementList(source)) {
      passed = passed || run == splitAt.parent();
      if (before != passed && run != splitAt.parent()) ox::AppendCopy(paragraph, run);
    }
    return paragraph;
  };
  const pugi::xml_node before = fragment(true);
  const pugi::xml_node after = fragment(false);

  // The fragments live in the scratch document, where no begin marker stands before them. This
  // call hands each one the field state of its place in the source: inside the instruction for the
  // first, inside the result for the second.
  Visibility::PreserveFragmentContext(source, before, splitAt, after);
  EXPECT_EQ(VisibleText(before, scratch), "ilk") << "outside a conversion the fragments carry their fields";
  EXPECT_EQ(VisibleText(after, scratch), "ikinci");
  // Outside a scope the context is held in attributes of the fragment, which is why a plain node
  // copy takes it along.
  const pugi::xml_node copy = scratch.append_copy(before);
  EXPECT_FALSE(Visibility::ForParagraph(copy).IsVisible()) << "a copy of a fragment starts where it does";
  EXPECT_FALSE(Visibility::IsVisibleBefore(ox::FirstDescendant(before, w::t)));

  // Stripping the attributes makes the second round depend on what the call stores in the cache of
  // the scope.
  for (pugi::xml_node fragment : {before, after}) fragment.remove_attributes();
  Visibility::PrefixCache cache;
  auto scope = Visibility::BeginConversionScope(cache);
  Visibility::PreserveFragmentContext(source, before, splitAt, after);
  EXPECT_EQ(VisibleText(before, scratch), "ilk");
  EXPECT_FALSE(Visibility::ForParagraph(before).IsVisible());
  EXPECT_EQ(VisibleText(after, scratch), "ikinci");
  scope.Dispose();
  EXPECT_TRUE(Visibility::ForParagraph(before).IsVisible()) << "the cache left with its conversion";
}

TEST(WordComplexFieldRunVisibility, ScopesNestAndRestore) {
  auto document = LoadBody(P(Marker("begin")) + P(T("a")));
  const pugi::xml_node second = Paragraphs(document->BodyRoot())[1];
  Visibility::PrefixCache outer;
  auto outerScope = Visibility::BeginConversionScope(outer);
  // This first question fills the outer cache for the story, with the field still open at the
  // second paragraph.
  EXPECT_FALSE(Visibility::ForParagraph(second).IsVisible());
  {
    Visibility::PrefixCache inner;
    auto innerScope = Visibility::BeginConversionScope(inner);
    // The story was walked for the outer conversion; a change now is seen
    // only by the inner one, which walks it afresh.
    ox::RemoveElement(ox::FirstDescendant(document->BodyRoot(), w::fldChar));
    EXPECT_TRUE(Visibility::ForParagraph(second).IsVisible());
  }
  // The marker is gone from the tree, but the outer cache still answers from its earlier walk.
  // Edits made during a scope are therefore not seen by a cache that has already read the story.
  EXPECT_FALSE(Visibility::ForParagraph(second).IsVisible()) << "outer cache back in force";
}

TEST(WordComplexFieldRunVisibility, WithoutACacheTheAnswersFollowEditsOfTheTree) {
  // Asked once, a story is indexed; every edit of the part drops the index.
  auto document = LoadBody(P(T("a") + Marker("begin") + Instr("IF ")) + P(T("b")) + P(T("c")));
  pugi::xml_node body = document->BodyRoot();
  const std::vector<pugi::xml_node> paragraphs = Paragraphs(body);
  const auto visible = [&] {
    std::vector<bool> answers;
    // The paragraphs are listed anew at each call, so an inserted one gets an answer too.
    for (pugi::xml_node paragraph : Paragraphs(body))
      answers.push_back(Visibility::ForParagraph(paragraph).IsVisible());
    return answers;
  };
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(Visibility::ForParagraph(paragraphs[2]).IsVisible()) << "asked again, out of order";

  pugi::xml_document scratch;
  ASSERT_TRUE(scratch.load_string(
      ("<w:p xmlns:w=\"" + kW + "\">" + Marker("separate") + Marker("begin") + "</w:p>").c_str()));
  const pugi::xml_node separate = ox::FirstElement(scratch.document_element());
  // The copied separate ends up after "b", so "b" stays hidden and the change shows from the third
  // paragraph on.
  ox::AppendCopy(paragraphs[1], separate);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, true})) << "a marker added";
  // Removes the run holding the begin. The separate left in the second paragraph now has no field
  // and is ignored.
  ox::RemoveElement(ox::FirstDescendant(body, w::fldChar).parent());
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true})) << "the begin removed";
  // With the separate taken out, the scratch paragraph holds a lone begin. Inserted before "b", it
  // hides "b", whose own separate then opens the result for "c", giving true, true, false, true.
  ox::RemoveElement(separate);
  document->InsertBodyBlockBefore(body, paragraphs[1], scratch.document_element());
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, false, true})) << "a paragraph inserted before";
}

TEST(WordComplexFieldRunVisibility, AMillionUnendedFieldsNeitherFailNorOverflowTheStack) {
  // Releasing the chain of open fields must not recurse once per field.
  std::string markers;
  // All the markers go into one run, so a million fields are open at once when the second
  // paragraph is reached.
  for (int i = 0; i < 1'000'000; ++i) markers += "<w:fldChar w:fldCharType=\"begin\"/>";
  pugi::xml_document story;
  ASSERT_TRUE(story.load_string(Story("hdr", P("<w:r>" + markers + "</w:r>") + P(T("x"))).c_str()));
  const std::vector<pugi::xml_node> paragraphs = Paragraphs(story.document_element());
  Visibility::PrefixCache cache;
  // The scope and then the cache are destroyed at the closing brace, so leaving the test without a
  // crash is part of what is checked.
  auto scope = Visibility::BeginConversionScope(cache);
  EXPECT_FALSE(Visibility::ForParagraph(paragraphs[1]).IsVisible());
}

}  // namespace
}  // namespace marlune::word
