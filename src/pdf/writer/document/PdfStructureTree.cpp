#include "pdf/writer/document/PdfStructureTree.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

using ElementPtr = std::shared_ptr<const PageStructElement>;

std::string Reference(std::int32_t objectNumber) {
  std::string text;
  PdfSyntaxEscaper::AppendIndirectReference(text, objectNumber);
  return text;
}

// A table cell's place in its table; nothing for other elements and for a
// data cell that spans one row and one column.
std::string TableAttributes(const PageStructAttributes& attributes) {
  if (attributes.Scope.empty() && attributes.RowSpan == 1 && attributes.ColumnSpan == 1) return {};
  std::string text = " /A << /O /Table";
  if (!attributes.Scope.empty()) text.append(" /Scope /").append(PdfSyntaxEscaper::Name(attributes.Scope));
  if (attributes.RowSpan != 1) text.append(" /RowSpan ").append(IntegerText(attributes.RowSpan));
  if (attributes.ColumnSpan != 1) text.append(" /ColSpan ").append(IntegerText(attributes.ColumnSpan));
  text.append(" >>");
  return text;
}

struct ElementObject {
  ElementPtr Element;
  std::int32_t ObjectNumber = 0;
  std::int32_t ParentNumber = 0;
  std::int32_t PageId = 0;
  // Each kid preceded by a space: marked-content ids, references of child
  // elements and content or object references, in the order they were met.
  std::string Kids;
  std::size_t KidCount = 0;
};

class StructureTreeWriter {
 public:
  StructureTreeWriter(IPdfObjectStore& objects, std::int32_t rootId) : objects_(objects), rootId_(rootId) {}

  void AddPage(const Page& page, std::int32_t pageId) {
    // Marked content cut out into a group lies in the group's stream.
    std::unordered_map<std::int32_t, const PageEffectGroup*> groupOf;
    for (const PageEffectGroup& group : page.EffectGroups)
      for (const std::int32_t id : group.MarkedContentIds) groupOf.emplace(id, &group);

    std::map<std::int32_t, std::int32_t> pageContent;
    std::unordered_map<const PageEffectGroup*, std::map<std::int32_t, std::int32_t>> groupContent;
    for (const ElementPtr& element : page.StructElements) {
      ElementObject& entry = Collect(element, pageId);
      if (!element->MarkedContentId) continue;
      const std::int32_t id = *element->MarkedContentId;
      const auto group = groupOf.find(id);
      if (group != groupOf.end()) {
        groupContent[group->second][id] = entry.ObjectNumber;
        AddKid(entry, ContentReference(pageId, id, group->second->ObjectNumber));
      } else {
        pageContent[id] = entry.ObjectNumber;
        AddKid(entry, entry.PageId == pageId ? " " + IntegerText(id) : ContentReference(pageId, id, 0));
      }
    }
    if (page.StructParentIndex) parentTree_[*page.StructParentIndex] = ContentArray(pageContent);
    for (const PageEffectGroup& group : page.EffectGroups) {
      if (group.StructParentIndex) parentTree_[*group.StructParentIndex] = ContentArray(groupContent[&group]);
    }
    for (const LinkAnnotation& link : page.Annotations) {
      if (!link.StructParentIndex || !link.StructElementIndex || *link.StructElementIndex < 0 ||
          static_cast<std::size_t>(*link.StructElementIndex) >= page.StructElements.size())
        continue;
      ElementObject& entry =
          Collect(page.StructElements[static_cast<std::size_t>(*link.StructElementIndex)], pageId);
      std::string kid = " << /Type /OBJR /Pg ";
      kid.append(Reference(pageId)).append(" /Obj ").append(Reference(link.ObjectNumber)).append(" >>");
      AddKid(entry, kid);
      parentTree_[*link.StructParentIndex] = Reference(entry.ObjectNumber);
    }
  }

  StructureElementNumbers Finish(std::int32_t nextKey) {
    StructureElementNumbers numbers;
    for (const ElementObject& entry : elements_) {
      std::string text = "<< /Type /StructElem /S /";
      text.append(PdfSyntaxEscaper::Name(entry.Element->StructureType));
      text.append(" /P ").append(Reference(entry.ParentNumber != 0 ? entry.ParentNumber : rootId_));
      text.append(" /Pg ").append(Reference(entry.PageId));
      if (entry.Element->Attributes.AlternateText)
        text.append(" /Alt ").append(PdfSyntaxEscaper::TextString(*entry.Element->Attributes.AlternateText));
      text.append(TableAttributes(entry.Element->Attributes));
      AppendKids(text, entry.Kids, entry.KidCount);
      text.append(" >>");
      ReplaceObject(objects_, entry.ObjectNumber, text);
      numbers.emplace(entry.Element.get(), entry.ObjectNumber);
    }
    std::string parentTree = "<< /Nums [";
    for (const auto& [key, value] : parentTree_)
      parentTree.append(" ").append(IntegerText(key)).append(" ").append(value);
    parentTree.append(" ] >>");
    const std::int32_t parentTreeId = AddObject(objects_, parentTree);
    std::string root = "<< /Type /StructTreeRoot";
    AppendKids(root, rootKids_, rootKidCount_);
    root.append(" /ParentTree ").append(Reference(parentTreeId));
    root.append(" /ParentTreeNextKey ").append(IntegerText(nextKey)).append(" >>");
    ReplaceObject(objects_, rootId_, root);
    return numbers;
  }

 private:
  // The element's entry, made on first sight together with those of its
  // ancestors not met yet, outermost first, so that each parent is numbered
  // before its children.
  ElementObject& Collect(const ElementPtr& element, std::int32_t pageId) {
    std::vector<ElementPtr> unseen;
    for (ElementPtr at = element; at && !index_.contains(at.get()); at = at->Parent) unseen.push_back(at);
    for (auto it = unseen.rbegin(); it != unseen.rend(); ++it) {
      ElementObject entry;
      entry.Element = *it;
      entry.ObjectNumber = ReserveObject(objects_);
      entry.PageId = pageId;
      const std::string kid = " " + Reference(entry.ObjectNumber);
      if ((*it)->Parent) {
        ElementObject& parent = elements_[index_.at((*it)->Parent.get())];
        entry.ParentNumber = parent.ObjectNumber;
        AddKid(parent, kid);
      } else {
        rootKids_.append(kid);
        ++rootKidCount_;
      }
      index_.emplace(it->get(), elements_.size());
      elements_.push_back(std::move(entry));
    }
    return elements_[index_.at(element.get())];
  }

  static void AddKid(ElementObject& entry, const std::string& kid) {
    entry.Kids.append(kid);
    ++entry.KidCount;
  }

  // A marked-content reference, for content that lies on another page than
  // its element's or in a group's stream.
  static std::string ContentReference(std::int32_t pageId, std::int32_t id, std::int32_t streamId) {
    std::string kid = " << /Type /MCR /Pg ";
    kid.append(Reference(pageId));
    if (streamId != 0) kid.append(" /Stm ").append(Reference(streamId));
    kid.append(" /MCID ").append(IntegerText(id)).append(" >>");
    return kid;
  }

  // The elements of a stream's marked content indexed by id, null where an
  // id is not in that stream.
  static std::string ContentArray(const std::map<std::int32_t, std::int32_t>& content) {
    std::string text = "[";
    std::int32_t next = 0;
    for (const auto& [id, objectNumber] : content) {
      for (; next < id; ++next) text.append(" null");
      text.append(" ").append(Reference(objectNumber));
      next = id + 1;
    }
    text.append(" ]");
    return text;
  }

  static void AppendKids(std::string& text, const std::string& kids, std::size_t count) {
    if (count == 0) return;
    if (count == 1) {
      text.append(" /K").append(kids);
      return;
    }
    text.append(" /K [").append(kids).append(" ]");
  }

  IPdfObjectStore& objects_;
  std::int32_t rootId_;
  std::vector<ElementObject> elements_;
  std::unordered_map<const PageStructElement*, std::size_t> index_;
  std::string rootKids_;
  std::size_t rootKidCount_ = 0;
  std::map<std::int32_t, std::string> parentTree_;
};

}  // namespace

StructureElementNumbers WriteStructureTree(IPdfObjectStore& objects, std::int32_t rootId,
                                           const std::vector<Page>& pages,
                                           const std::vector<std::int32_t>& pageIds, std::int32_t nextKey) {
  StructureTreeWriter writer(objects, rootId);
  for (std::size_t i = 0; i < pages.size(); ++i) writer.AddPage(pages[i], pageIds[i]);
  return writer.Finish(nextKey);
}

}  // namespace marlune::pdf::PdfWriter
