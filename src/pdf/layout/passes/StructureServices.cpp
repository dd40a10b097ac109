/*
 * Builds the structure elements of a tagged page and connects marked content, named destinations
 * and drawing paint to them. Elements live in the page's StructElements list; the registering
 * functions append to it, and later lookups find an element by its key. Destinations that wait for
 * an element are bound to one reserved for them and can be released to wait again. Untagged
 * passes, suppressed structure and artifact paint register nothing, so callers must expect null
 * elements and empty registrations.
 */
#include "pdf/layout/passes/StructureServices.h"

#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"

namespace marlune::pdf {
namespace {

using PdfWriter::NamedDestination;
using PdfWriter::PageStructElement;

// Nothing painted as an artifact stands in the structure.
bool RegistersStructure(const LayoutContext& context) {
  // The page test also protects the callers, which dereference currentPage straight after this
  // returns true.
  return context.tagged && !context.suppressStructure && context.artifactDepth == 0 && context.currentPage;
}

bool HasWaitingDestination(const PdfWriter::Page& page) {
  for (const NamedDestination& destination : page.NamedDestinations)
    if (destination.AwaitsStructureElement) return true;
  return false;
}

// A new element of the current page, its structure number and its parent;
// one that marks content takes the page's next marked-content id.
StructureRegistration Register(LayoutContext& context, const StructureElementPtr& parent,
                               std::u16string_view type, const void* key,
                               const PdfWriter::PageStructAttributes& attributes, bool marksContent) {
  if (!RegistersStructure(context)) return {};
  // Without an explicit parent the element goes under the one currently in force.
  return RegisterPageStructElement(*context.currentPage, type,
                                   parent ? parent : context.currentStructureElement, key, marksContent,
                                   attributes);
}

// The container of the role for the key on the current page of a tagged
// pass, registered under the parent the first time the page asks.
StructureRegistration EnsureContainer(LayoutContext& context, std::u16string_view role, const void* key,
                                      const StructureElementPtr& parent) {
  // Dereferences currentPage unchecked, so callers must have passed RegistersStructure first.
  const std::vector<StructureElementPtr>& elements = context.currentPage->StructElements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // Key and role must both match, so one key can own containers of different roles. The number
    // is the list position plus one: a container at index 2 gets 3, the same number it received
    // when registered. A container found here keeps its first parent, even if another is passed
    // now.
    if (elements[i]->Key == key && elements[i]->StructureType == role)
      return {elements[i], static_cast<std::int32_t>(i + 1), elements[i]->Parent, std::nullopt};
  }
  return RegisterPageStructElement(*context.currentPage, role, parent, key, false);
}

// The semantic owner of the element's paint: that of its source elements,
// which must agree.
StructureElementPtr FindSemanticOwner(const PdfWriter::DrawingStructureMap& map,
                                      const core::drawing::OfficeDrawingElement& element) {
  StructureElementPtr owner;
  for (const std::string& id : element.RetainedSourceElementIds()) {
    const auto found = map.find(id);
    // Source ids without an owner are skipped and conflict with nothing; if none has one, the
    // result is null.
    if (found == map.end() || !found->second) continue;
    if (owner && owner != found->second)
      throw core::InvalidOperationError(std::string(kOverlappingSourceStructureMessage));
    owner = found->second;
  }
  return owner;
}

bool IsDrawingText(const core::drawing::OfficeDrawingElement& element) {
  return element.Kind() == core::drawing::OfficeDrawingElementKind::Text ||
         element.Kind() == core::drawing::OfficeDrawingElementKind::RichText;
}

// Puts the structure owner and element in force for the paint of an
// artifact and the previous ones back on every exit.
class ArtifactPaintScope {
 public:
  // While the depth is above zero RegistersStructure refuses, so nothing painted in this scope
  // adds elements. The owner is cleared for the same span, and the destructor closes the marked
  // content even when the paint throws, keeping BDC and EMC paired.
  explicit ArtifactPaintScope(LayoutContext& context)
      : context_(context),
        owner_(std::exchange(context.structureOwner, nullptr)),
        element_(context.currentStructureElement) {
    context.content.append("/Artifact << /Type /Layout >> BDC\n");
    ++context.artifactDepth;
  }
  ~ArtifactPaintScope() {
    --context_.artifactDepth;
    context_.structureOwner = std::move(owner_);
    context_.content.append("EMC\n");
    context_.currentStructureElement = std::move(element_);
  }
  ArtifactPaintScope(const ArtifactPaintScope&) = delete;
  ArtifactPaintScope& operator=(const ArtifactPaintScope&) = delete;

 private:
  LayoutContext& context_;
  StructureElementPtr owner_;
  StructureElementPtr element_;
};

}  // namespace

StructureRegistration RegisterPageStructElement(PdfWriter::Page& page, std::u16string_view type,
                                                const StructureElementPtr& parent, const void* key,
                                                bool marksContent,
                                                const PdfWriter::PageStructAttributes& attributes) {
  auto element = std::make_shared<PageStructElement>();
  element->StructureType = std::u16string(type);
  element->Parent = parent;
  element->Key = key;
  element->Attributes = attributes;
  // Ids count from 0 per page and only marking elements use one up: a marking element, a container
  // and another marking element get 0, none and 1.
  if (marksContent) element->MarkedContentId = page.NextMarkedContentId++;
  page.StructElements.push_back(element);
  StructureRegistration registration;
  registration.Parent = element->Parent;
  registration.MarkedContentId = element->MarkedContentId;
  // Moved only after its parent and id were read, since the pointer is null afterwards. The page's
  // list holds its own reference.
  registration.Element = std::move(element);
  // Taken after the append, so the first element of a page is number 1.
  registration.StructureNumber = static_cast<std::int32_t>(page.StructElements.size());
  return registration;
}

StructureElementPtr ReservePendingStructureDestination(LayoutContext& context,
                                                       std::u16string_view structureType,
                                                       std::optional<std::int64_t> logicalOrder) {
  // With no destination waiting, no element is made, so the structure gains no empty entries.
  if (!RegistersStructure(context) || !HasWaitingDestination(*context.currentPage)) return nullptr;
  auto element = std::make_shared<PageStructElement>();
  element->StructureType = std::u16string(structureType);
  element->LogicalOrder = logicalOrder;
  element->Parent = context.currentStructureElement;
  element->IsReservedDestination = true;
  context.currentPage->StructElements.push_back(element);
  // Binds every waiting destination of the page at once. If two wait, the first reservation takes
  // both and the next call returns null, unless another destination has begun to wait or these
  // were released.
  BindPendingStructureDestinations(context, element);
  return element;
}

// Destinations that already have an element keep it.
void BindPendingStructureDestinations(LayoutContext& context, const StructureElementPtr& element) {
  if (!element || !element->IsReservedDestination || !context.currentPage) return;
  for (NamedDestination& destination : context.currentPage->NamedDestinations) {
    if (!destination.AwaitsStructureElement) continue;
    destination.StructElement = element;
    destination.AwaitsStructureElement = false;
  }
}

// Undoes the binding for this element's destinations only, so a later reservation can take them.
// The element itself stays in the page's list.
void ReleasePendingStructureDestination(LayoutContext& context, const StructureElementPtr& element) {
  if (!element || !element->IsReservedDestination || !context.currentPage) return;
  for (NamedDestination& destination : context.currentPage->NamedDestinations) {
    if (destination.StructElement != element) continue;
    destination.StructElement = nullptr;
    destination.AwaitsStructureElement = true;
  }
}

void CaptureFormNavigationTarget(LayoutContext& context, PdfWriter::FormFieldAnnotation& field) {
  field.NavigationTarget = ReservePendingStructureDestination(
      context, u"Form", field.Style ? field.Style->LogicalOrder : std::nullopt);
  // Only the first widget of a radio group receives the target, so the destination leads to one
  // place in the group.
  if (!field.RadioWidgets.empty()) field.RadioWidgets.front().NavigationTarget = field.NavigationTarget;
}

void ReserveImageNavigationTarget(LayoutContext& context, PdfWriter::PageImage& image) {
  // A picture that is decoration, unmarked or without readable alternative text reserves nothing,
  // and the destinations go on waiting for a later element.
  if (image.SuppressMarkedContent || image.IsBackgroundDecoration || !image.AltText ||
      core::text::IsBlank(*image.AltText))
    return;
  image.NavigationTarget = ReservePendingStructureDestination(context, u"Figure");
}

// Takes the first element registered for the key. If its parent's type starts with H, the parent
// is returned instead: a "Span" under "H1" resolves to the "H1", while a "P" under "Sect" resolves
// to itself.
StructureElementPtr ResolveMarkedStructure(const LayoutContext& context, bool marked, const void* key) {
  if (!marked || !context.currentPage) return nullptr;
  for (const StructureElementPtr& element : context.currentPage->StructElements) {
    if (element->Key != key) continue;
    const StructureElementPtr& parent = element->Parent;
    if (parent && parent->StructureType.starts_with(u'H')) return parent;
    return element;
  }
  return nullptr;
}

StructureRegistration RegisterStructureContainer(LayoutContext& context, const StructureElementPtr& parent,
                                                 std::u16string_view role, const void* key,
                                                 const PdfWriter::PageStructAttributes& attributes) {
  // A container only groups other elements, so it takes no marked-content id.
  return Register(context, parent, role, key, attributes, false);
}

StructureRegistration RegisterTextStructureElement(LayoutContext& context, const StructureElementPtr& parent,
                                                   std::u16string_view tag, const void* key,
                                                   const PdfWriter::PageStructAttributes& attributes) {
  return Register(context, parent, tag, key, attributes, true);
}

StructureRegistration RegisterFigureStructureElement(LayoutContext& context,
                                                     const StructureElementPtr& parent, const void* key,
                                                     const std::optional<std::u16string>& alternativeText) {
  PdfWriter::PageStructAttributes attributes;
  attributes.AlternateText = alternativeText;
  // A figure marks its own paint, so it takes an id as text does.
  return Register(context, parent, u"Figure", key, attributes, true);
}

void EnsurePageStructureContainer(LayoutContext& context, std::u16string_view role, const void* key,
                                  StructureElementPtr& element, std::int32_t& structureNumber) {
  // Leaves element and structureNumber as the caller set them when nothing is registered.
  if (!RegistersStructure(context)) return;
  StructureRegistration registration = EnsureContainer(context, role, key, context.currentStructureElement);
  element = std::move(registration.Element);
  structureNumber = registration.StructureNumber;
}

// Nests one container per open scope, each the parent of the next: scopes "Sect" and "Div" give a
// "Div" under a "Sect" under the current element, and the "Div" is returned. Containers are looked
// up per page, so a group that runs onto a new page gets fresh ones there. With no scope open, the
// current element is returned.
StructureElementPtr ResolveFlowSemanticParent(LayoutContext& context) {
  if (!RegistersStructure(context)) return nullptr;
  StructureElementPtr parent = context.currentStructureElement;
  for (const FlowSemanticScope& scope : context.semanticScopes)
    parent = EnsureContainer(context, scope.StructureType, scope.Key, parent).Element;
  return parent;
}

void AppendMarkedContentBegin(std::string& content, std::u16string_view tag, bool marked, std::int32_t id) {
  if (!marked || core::text::IsBlank(tag)) return;
  // Structure types are ASCII names.
  content.push_back('/');
  // The cast keeps the low byte only. For tag "P" and id 3 the whole operator reads "/P <</MCID
  // 3>> BDC".
  for (const char16_t c : tag) content.push_back(static_cast<char>(c));
  content.append(" <</MCID ").append(std::to_string(id)).append(">> BDC\n");
}

void AppendMarkedContentEnd(std::string& content, bool marked) {
  if (marked) content.append("EMC\n");
}

void DrawSourceStructuredElement(LayoutContext& context, const core::drawing::OfficeDrawingElement& element,
                                 const std::function<void()>& draw) {
  // Without a map there is no ownership to check, and a group is drawn without a check or wrapper
  // of its own.
  if (!context.drawingStructureMap || element.Kind() == core::drawing::OfficeDrawingElementKind::Group) {
    draw();
    return;
  }
  // Looked up before the branches because the search itself throws when the element's sources have
  // different owners, even where the owner is not used further.
  const StructureElementPtr owner = FindSemanticOwner(*context.drawingStructureMap, element);
  if (context.artifactDepth == 0) {
    // Text is drawn outside any artifact, so that it can still register structure; other kinds are
    // wrapped as artifacts.
    if (IsDrawingText(element)) {
      draw();
      return;
    }
    ArtifactPaintScope artifact(context);
    draw();
    return;
  }
  // Within an artifact the element must have exactly the owner in force. ArtifactPaintScope sets
  // that to null, so unless the paint sets another, only elements without an owner pass.
  if (owner != context.structureOwner)
    throw core::InvalidOperationError(std::string(kOverlappingSourceStructureMessage));
  draw();
}

}  // namespace marlune::pdf
