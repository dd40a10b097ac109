#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/drawing/OfficeDrawingElement.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// The structure bookkeeping of tagged output: navigation targets of form
// fields and pictures, structure elements of the page, and the artifact
// marking of drawings with a source structure. The options of this system
// never ask for tagged output, so every reservation and registration here
// yields none; the tagged branches serve callers of the layout that set it.

using StructureElementPtr = std::shared_ptr<const PdfWriter::PageStructElement>;

// A new element of the type bound to the page's destinations that wait for
// one; none while registration is suspended, untagged, without a page or
// when no destination of the page waits.
StructureElementPtr ReservePendingStructureDestination(
    LayoutContext& context, std::u16string_view structureType,
    std::optional<std::int64_t> logicalOrder = std::nullopt);
// Bind the waiting destinations of the current page to a reserved element,
// or hand those bound to it back to waiting; other elements do nothing.
void BindPendingStructureDestinations(LayoutContext& context, const StructureElementPtr& element);
void ReleasePendingStructureDestination(LayoutContext& context, const StructureElementPtr& element);

// A form field's target ("Form", in its style's logical order), shared by
// its first radio button.
void CaptureFormNavigationTarget(LayoutContext& context, PdfWriter::FormFieldAnnotation& field);
// A picture's target ("Figure"): only for a picture that opens marked
// content of its own, is no background decoration and has alternative text.
void ReserveImageNavigationTarget(LayoutContext& context, PdfWriter::PageImage& image);

// The page's element registered for the key, or its parent when that is a
// heading ("H..."); none unless marked content is asked for on an open page.
StructureElementPtr ResolveMarkedStructure(const LayoutContext& context, bool marked, const void* key);

// What a registration produced: the element, its structure number (from 1
// on its page), its parent and, for an element that marks text, the
// marked-content id it took from its page; all empty while untagged.
struct StructureRegistration {
  StructureElementPtr Element;
  std::int32_t StructureNumber = 0;
  StructureElementPtr Parent;
  std::optional<std::int32_t> MarkedContentId;
};

// Appends a new element of the type to the page under the parent; one that
// marks content takes the page's next marked-content id. For callers that
// hold a page and no layout context (an inline figure of marked text);
// nothing untagged reaches it.
StructureRegistration RegisterPageStructElement(PdfWriter::Page& page, std::u16string_view type,
                                                const StructureElementPtr& parent, const void* key,
                                                bool marksContent,
                                                const PdfWriter::PageStructAttributes& attributes = {});
// A container ("Table", "TR", "Note" ...), an element that marks text
// ("P", "TD", "Span" ...) and a figure with its description, under the
// parent (none: the current structure element), registered on the current
// page for the key. The last two take a marked-content id.
StructureRegistration RegisterStructureContainer(LayoutContext& context, const StructureElementPtr& parent,
                                                 std::u16string_view role, const void* key,
                                                 const PdfWriter::PageStructAttributes& attributes = {});
StructureRegistration RegisterTextStructureElement(LayoutContext& context, const StructureElementPtr& parent,
                                                   std::u16string_view tag, const void* key,
                                                   const PdfWriter::PageStructAttributes& attributes = {});
StructureRegistration RegisterFigureStructureElement(
    LayoutContext& context, const StructureElementPtr& parent, const void* key,
    const std::optional<std::u16string>& alternativeText = std::nullopt);
// The container of the role for the key on the current page, registered
// the first time the page asks; untagged, the outputs stay as they are.
void EnsurePageStructureContainer(LayoutContext& context, std::u16string_view role, const void* key,
                                  StructureElementPtr& element, std::int32_t& structureNumber);
// The parent flow content is registered under: the container of the
// innermost open semantic scope, each scope's container registered on the
// current page the first time it is asked, under the scope around it (the
// outermost under the current structure element); without open scopes the
// current structure element. None while untagged.
StructureElementPtr ResolveFlowSemanticParent(LayoutContext& context);

// Open and close the marked-content sequence of text marked under the tag
// with its id ("/TD <</MCID 3>> BDC" ... "EMC"); nothing unless marked, or
// to open, without a tag.
void AppendMarkedContentBegin(std::string& content, std::u16string_view tag, bool marked, std::int32_t id);
void AppendMarkedContentEnd(std::string& content, bool marked);
// Puts the element, when given, in force as the parent of what is
// registered while it lives, and the previous one back on every exit.
class CurrentStructureElementScope {
 public:
  CurrentStructureElementScope(LayoutContext& context, const StructureElementPtr& element)
      : context_(context), previous_(context.currentStructureElement) {
    if (element) context.currentStructureElement = element;
  }
  ~CurrentStructureElementScope() { context_.currentStructureElement = std::move(previous_); }
  CurrentStructureElementScope(const CurrentStructureElementScope&) = delete;
  CurrentStructureElementScope& operator=(const CurrentStructureElementScope&) = delete;

 private:
  LayoutContext& context_;
  StructureElementPtr previous_;
};

inline constexpr std::string_view kOverlappingSourceStructureMessage =
    "Source structure assigns overlapping paint to different semantic owners.";

// Paints one element of a drawing. Without a source structure map (always,
// in this system) or for a group it is just drawn; with one, paint that is
// not text stands in a layout artifact, and one element's paint belongs to
// one semantic owner. Callers pass the draw step through std::ref so that
// no copy of it is made.
void DrawSourceStructuredElement(LayoutContext& context, const core::drawing::OfficeDrawingElement& element,
                                 const std::function<void()>& draw);

}  // namespace marlune::pdf
