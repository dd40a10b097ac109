/*
 * Checks that edits made through the element functions tell listeners subscribed to a part's tree.
 * A listener subscribes through a node, is told at the first change of that tree and is then
 * dropped, so it must subscribe again to hear more. Replacing the root or destroying the tree also
 * counts as a change. Nodes outside a part's root element cannot be watched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ooxml/ElementChanges.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::core::ooxml {
namespace {

namespace w = names::w;

struct CountingListener final : ElementChangeListener {
  // Ends a subscription that was never told, so that a tree living longer than the listener does
  // not call a destroyed object.
  ~CountingListener() { ElementChanges::Unsubscribe(*this); }
  void OnChanged() noexcept override { ++told; }
  int told = 0;
};

// Two paragraphs let the edits use different first and last elements, and leave one to remove on
// the second run of an edit.
std::unique_ptr<XmlTree> Body() {
  const std::string text =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
      "main\"><w:body><w:p/><w:p/></w:body></w:document>";
  return XmlTree::Parse(std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(OoxmlElementChanges, EveryEditOfTheElementLayerTellsTheTreesListenersOnce) {
  const struct {
    const char* name;
    void (*edit)(pugi::xml_node body);
  } edits[] = {
      {"append", [](pugi::xml_node body) { AppendElement(body, w::p); }},
      {"prepend", [](pugi::xml_node body) { PrependElement(body, w::p); }},
      {"insert before", [](pugi::xml_node body) { InsertElementBefore(FirstElement(body), w::p); }},
      {"insert after", [](pugi::xml_node body) { InsertElementAfter(FirstElement(body), w::p); }},
      {"insert in order", [](pugi::xml_node body) { InsertElementInOrder(body, w::p, {w::p}); }},
      {"copy", [](pugi::xml_node body) { AppendCopy(body, FirstElement(body)); }},
      {"copy before", [](pugi::xml_node body) { InsertCopyBefore(FirstElement(body), LastElement(body)); }},
      {"move", [](pugi::xml_node body) { MoveToEnd(body, FirstElement(body)); }},
      {"remove", [](pugi::xml_node body) { RemoveElement(FirstElement(body)); }},
      {"remove children", [](pugi::xml_node body) { RemoveChildren(body, w::p); }},
  };
  for (const auto& edit : edits) {
    auto tree = Body();
    const pugi::xml_node body = FirstChild(tree->Root(), w::body);
    // Declared after the tree and so destroyed before it, which keeps the tree's own end out of
    // the count.
    CountingListener listener;
    // The listener subscribes through the first paragraph while most edits change the body, so a
    // change elsewhere in the tree must reach it.
    ASSERT_TRUE(ElementChanges::Subscribe(FirstElement(body), listener)) << edit.name;
    edit.edit(body);
    edit.edit(body);
    EXPECT_EQ(listener.told, 1) << edit.name << ": told once, then no longer listening";
  }
}

TEST(OoxmlElementChanges, OnlyNodesOfAPartTreeCanBeWatched) {
  auto tree = Body();
  pugi::xml_document scratch;
  // The copy lives in a plain pugi document that belongs to no XmlTree, so subscribing fails and
  // the later edit of it tells nobody.
  const pugi::xml_node copy = AppendCopy(scratch, tree->Root());
  CountingListener listener;
  EXPECT_FALSE(ElementChanges::Subscribe(FirstElement(copy), listener)) << "a scratch copy";
  const pugi::xml_node beside = AppendElement(tree->Document(), w::p);
  EXPECT_FALSE(ElementChanges::Subscribe(beside, listener)) << "an element beside the part's root";
  EXPECT_FALSE(ElementChanges::Subscribe(pugi::xml_node(), listener));
  AppendElement(copy, w::p);
  EXPECT_EQ(listener.told, 0);
}

TEST(OoxmlElementChanges, ATreeGoingAwayOrLosingItsRootTellsItsListeners) {
  // Declared outside the block, so the listeners are still alive when the trees are destroyed at
  // its end.
  CountingListener gone;
  CountingListener replaced;
  CountingListener unsubscribed;
  {
    auto tree = Body();
    ASSERT_TRUE(ElementChanges::Subscribe(tree->Root(), gone));
    auto other = Body();
    ASSERT_TRUE(ElementChanges::Subscribe(other->Root(), replaced));
    ASSERT_TRUE(ElementChanges::Subscribe(other->Root(), unsubscribed));
    ElementChanges::Unsubscribe(unsubscribed);
    other->CreateRoot(w::document);
    // Checked while the tree still exists, so the call came from the new root and not from
    // destruction.
    EXPECT_EQ(replaced.told, 1);
  }
  EXPECT_EQ(gone.told, 1);
  EXPECT_EQ(unsubscribed.told, 0);
}

}  // namespace
}  // namespace marlune::core::ooxml
