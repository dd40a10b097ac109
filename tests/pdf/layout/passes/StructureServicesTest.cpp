/*
 * Tests the services that tie page content to tagged PDF structure: reserving an element for a
 * destination that waits, registering elements with their numbers and marked content ids, and
 * wrapping drawn source elements as artifacts. The fixture opens a page on a context that starts
 * untagged, and a test turns structure on by setting context.tagged. From there the state shared
 * by the calls sits in the context and its current page: the element list, the next marked content
 * id, the waiting destinations, the artifact depth and the structure owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"

namespace marlune::pdf {
namespace structure_services_test {
namespace {

using core::drawing::OfficeDrawingElementKind;
using PdfWriter::PageStructElement;

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

// A drawing element of a kind, made from the given source elements.
class SourceElement : public core::drawing::OfficeDrawingElement {
 public:
  SourceElement(OfficeDrawingElementKind kind, std::initializer_list<std::string> ids)
      : OfficeDrawingElement(kind) {
    // The source ids are what the drawing test looks up in its structure map, so the list given
    // here decides which owners the element's paint has.
    for (const std::string& id : ids) RetainSourceElementId(id);
  }
  std::shared_ptr<OfficeDrawingElement> CloneElement() const override {
    return std::make_shared<SourceElement>(*this);
  }
};

PdfWriter::FormFieldAnnotation RadioField() {
  PdfWriter::FormFieldAnnotation field;
  field.Kind = PdfWriter::FormFieldKind::RadioGroup;
  // Two widgets are the fewest that can show that the first one takes the navigation target and
  // the others do not.
  field.RadioWidgets.resize(2);
  return field;
}

PdfWriter::PageImage Picture(std::optional<std::u16string> alt) {
  PdfWriter::PageImage image;
  image.AltText = std::move(alt);
  return image;
}

// The options must stay declared before the context: members are initialised in declaration order,
// and the context's initialiser reads the options. StartPage then supplies the currentPage that
// the tests and AddWaitingDestination dereference.
struct StructureServicesTest : testing::Test {
  StructureServicesTest() : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
  }
  void AddWaitingDestination() {
    PdfWriter::NamedDestination destination;
    destination.Name = u"bolum";
    // This flag is what makes the destination wait; binding an element to it clears the flag, and
    // releasing that element sets it again.
    destination.AwaitsStructureElement = true;
    context.currentPage->NamedDestinations.push_back(destination);
  }
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

TEST_F(StructureServicesTest, UntaggedOutputReservesAndRegistersNothing) {
  AddWaitingDestination();
  PdfWriter::FormFieldAnnotation field = RadioField();
  CaptureFormNavigationTarget(context, field);
  EXPECT_FALSE(field.NavigationTarget);
  EXPECT_FALSE(field.RadioWidgets[0].NavigationTarget);
  PdfWriter::PageImage image = Picture(u"Logo");
  ReserveImageNavigationTarget(context, image);
  EXPECT_FALSE(image.NavigationTarget);

  // Registrations are keyed by the address of a local variable; its value plays no part.
  const int key = 0;
  for (const StructureRegistration& registration :
       {RegisterStructureContainer(context, nullptr, u"Table", &key),
        RegisterTextStructureElement(context, nullptr, u"P", &key),
        RegisterFigureStructureElement(context, nullptr, &key)}) {
    EXPECT_FALSE(registration.Element);
    EXPECT_EQ(registration.StructureNumber, 0);
    EXPECT_FALSE(registration.Parent);
    EXPECT_FALSE(registration.MarkedContentId);
  }
  // None of the three calls may use up an id, or the numbering would start with a gap once content
  // is marked.
  EXPECT_EQ(context.currentPage->NextMarkedContentId, 0);
  // The element and number are in-out arguments. Without tagging, what the caller passed in has to
  // come back as it was, here the same pointer and 7, instead of being reset.
  auto kept = std::make_shared<const PageStructElement>();
  StructureElementPtr element = kept;
  std::int32_t number = 7;
  EnsurePageStructureContainer(context, u"Table", &key, element, number);
  EXPECT_EQ(element, kept);
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(ResolveFlowSemanticParent(context));
  EXPECT_TRUE(context.currentPage->StructElements.empty());
  // The destination is still waiting, so nothing was bound to it along the way.
  EXPECT_TRUE(context.currentPage->NamedDestinations[0].AwaitsStructureElement);
}

TEST_F(StructureServicesTest, TaggedPagesBindWaitingDestinationsToReservedElements) {
  context.tagged = true;
  PdfWriter::FormFieldAnnotation alone = RadioField();
  CaptureFormNavigationTarget(context, alone);
  EXPECT_FALSE(alone.NavigationTarget) << "no destination waits";

  AddWaitingDestination();
  // Suppression wins over a waiting destination on a tagged page. The refused call must also leave
  // the destination waiting, since the capture further down still binds it.
  context.suppressStructure = true;
  EXPECT_FALSE(ReservePendingStructureDestination(context, u"Form"));
  context.suppressStructure = false;

  PdfWriter::FormFieldAnnotation field = RadioField();
  // The order is set before the capture because the reserved element takes its LogicalOrder from
  // the field's style.
  field.Style->LogicalOrder = 7;
  CaptureFormNavigationTarget(context, field);
  ASSERT_TRUE(field.NavigationTarget);
  EXPECT_EQ(field.NavigationTarget->StructureType, u"Form");
  EXPECT_EQ(field.NavigationTarget->LogicalOrder, 7);
  // The field and its first widget share one element, compared here by pointer, so a jump to the
  // group has a single target; the second widget gets none.
  EXPECT_EQ(field.RadioWidgets[0].NavigationTarget, field.NavigationTarget);
  EXPECT_FALSE(field.RadioWidgets[1].NavigationTarget);
  // This is a reference into a vector, so no destination may be added to the page while it is in
  // use.
  PdfWriter::NamedDestination& destination = context.currentPage->NamedDestinations[0];
  EXPECT_EQ(destination.StructElement, field.NavigationTarget);
  EXPECT_FALSE(destination.AwaitsStructureElement);

  // Only a reserved element releases or binds.
  const auto plain = std::make_shared<const PageStructElement>();
  // An element that was not reserved leaves the existing binding alone. Releasing the reserved one
  // undoes the capture in full: the pointer is cleared and the destination waits again.
  ReleasePendingStructureDestination(context, plain);
  EXPECT_EQ(destination.StructElement, field.NavigationTarget);
  ReleasePendingStructureDestination(context, field.NavigationTarget);
  EXPECT_FALSE(destination.StructElement);
  EXPECT_TRUE(destination.AwaitsStructureElement);
  // The destination waits at this point, so only the kind of element can be the reason that
  // nothing is bound.
  BindPendingStructureDestinations(context, plain);
  EXPECT_TRUE(destination.AwaitsStructureElement);
}

TEST_F(StructureServicesTest, OnlyPicturesWithTheirOwnMarkedContentAndTextBecomeFigures) {
  context.tagged = true;
  struct Case {
    const char* Name;
    PdfWriter::PageImage Image;
    bool Target;
  };
  // Only the first picture has visible alternative text and neither flag. The last two carry the
  // same text, so it is the flag set on each below that rules them out.
  Case cases[] = {{"alternative text", Picture(u"Logo"), true},
                  {"blank text", Picture(u"  "), false},
                  {"no text", Picture(std::nullopt), false},
                  {"a background decoration", Picture(u"Logo"), false},
                  {"inside marked content", Picture(u"Logo"), false}};
  cases[3].Image.IsBackgroundDecoration = true;
  cases[4].Image.SuppressMarkedContent = true;
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A destination that has been bound no longer waits, so each case starts with a fresh one;
    // otherwise the cases after the first would pass for want of a destination.
    context.currentPage->NamedDestinations.clear();
    AddWaitingDestination();
    ReserveImageNavigationTarget(context, c.Image);
    EXPECT_EQ(c.Image.NavigationTarget != nullptr, c.Target);
    if (c.Target) {
      EXPECT_EQ(c.Image.NavigationTarget->StructureType, u"Figure");
    }
  }
}

TEST_F(StructureServicesTest, MarkedStructureFindsTheKeysElementOrItsHeading) {
  context.tagged = true;
  // All three hold 0 and differ only in address, so the lookups below can succeed only if keys are
  // compared by identity.
  const int heading = 0, paragraph = 0, cell = 0;
  const StructureRegistration h1 = RegisterStructureContainer(context, nullptr, u"H1", &heading);
  const StructureRegistration span = RegisterTextStructureElement(context, h1.Element, u"Span", &paragraph);
  const StructureRegistration td = RegisterTextStructureElement(context, nullptr, u"TD", &cell);
  EXPECT_EQ(span.Parent, h1.Element);
  // Numbers count the registrations: H1, Span and TD come in that order, so TD is 3. An untagged
  // registration reports 0.
  EXPECT_EQ(td.StructureNumber, 3);
  // The key belongs to the Span, but its parent is a heading, and the heading is returned. The TD
  // has no such parent and is returned itself; with the flag false there is no result even for a
  // known key.
  EXPECT_EQ(ResolveMarkedStructure(context, true, &paragraph), h1.Element);
  EXPECT_EQ(ResolveMarkedStructure(context, true, &cell), td.Element);
  EXPECT_FALSE(ResolveMarkedStructure(context, false, &cell));

  StructureElementPtr table;
  std::int32_t number = 0;
  // The key already stands for the TD, yet asking for a Table under it makes a new element. The
  // second call starts from empty arguments and finds that Table again, so the page ends with 3 +
  // 1 = 4 elements.
  EnsurePageStructureContainer(context, u"Table", &cell, table, number);
  StructureElementPtr again;
  std::int32_t againNumber = 0;
  EnsurePageStructureContainer(context, u"Table", &cell, again, againNumber);
  EXPECT_EQ(again, table);
  EXPECT_EQ(againNumber, number);
  EXPECT_EQ(context.currentPage->StructElements.size(), 4u);
}

TEST_F(StructureServicesTest, ElementsThatMarkTextTakeTheirPagesNextIdAndKeepTheirAttributes) {
  context.tagged = true;
  const int row = 0, cell = 0, link = 0;
  PdfWriter::PageStructAttributes attributes;
  attributes.Column = 2;
  attributes.RowSpan = 3;
  attributes.Scope = u"Row";
  const StructureRegistration tr = RegisterStructureContainer(context, nullptr, u"TR", &row);
  const StructureRegistration th =
      RegisterTextStructureElement(context, tr.Element, u"TH", &cell, attributes);
  const StructureRegistration linked = RegisterTextStructureElement(context, th.Element, u"Link", &link);
  // The row only groups its cells and takes no id, so the header cell gets 0 and the link 1. The
  // id is kept both in the registration and in the element, and the two must agree.
  EXPECT_FALSE(tr.MarkedContentId);
  EXPECT_FALSE(tr.Element->MarkedContentId);
  EXPECT_EQ(th.MarkedContentId, 0);
  EXPECT_EQ(th.Element->MarkedContentId, 0);
  EXPECT_EQ(th.Element->Attributes.Column, 2);
  EXPECT_EQ(th.Element->Attributes.RowSpan, 3);
  EXPECT_EQ(th.Element->Attributes.Scope, u"Row");
  EXPECT_EQ(linked.MarkedContentId, 1);
  EXPECT_EQ(context.currentPage->NextMarkedContentId, 2);
  // Every page counts its own ids.
  FlushPage(context, true);
  StartPage(context, options);
  // The new page starts again at 0 although the flushed one had reached 2. The same key also
  // registers afresh here.
  EXPECT_EQ(RegisterTextStructureElement(context, nullptr, u"TD", &cell).MarkedContentId, 0);
  // Paint inside an artifact stands in no element and takes no id.
  ++context.artifactDepth;
  EXPECT_FALSE(RegisterTextStructureElement(context, nullptr, u"TD", &cell).Element);
  --context.artifactDepth;
  // Only the first TD of this page took an id, so the counter stands at 1. The depth is put back
  // by hand because later registrations depend on it.
  EXPECT_EQ(context.currentPage->NextMarkedContentId, 1);

  struct Case {
    const char* Name;
    std::u16string_view Tag;
    bool Marked;
    const char* Begin;
    const char* End;
  };
  for (const Case& c : {Case{"marked", u"TD", true, "/TD <</MCID 7>> BDC\n", "EMC\n"},
                        Case{"not marked", u"TD", false, "", ""}}) {
    SCOPED_TRACE(c.Name);
    std::string begin, end;
    // Begin and end get the same flag. If they disagreed, a BDC would lack its EMC or the reverse,
    // and the content stream would be unbalanced; unmarked content appends nothing on either side.
    AppendMarkedContentBegin(begin, c.Tag, c.Marked, 7);
    AppendMarkedContentEnd(end, c.Marked);
    EXPECT_EQ(begin, c.Begin);
    EXPECT_EQ(end, c.End);
  }
}

TEST_F(StructureServicesTest, ElementsThatMarkContentTakeThePagesNextIds) {
  const int key = 0;
  // This call must not use up an id: the first tagged paragraph below still gets 0.
  EXPECT_FALSE(RegisterTextStructureElement(context, nullptr, u"P", &key).MarkedContentId) << "untagged";
  context.tagged = true;
  const StructureRegistration table = RegisterStructureContainer(context, nullptr, u"Table", &key);
  const StructureRegistration paragraph = RegisterTextStructureElement(context, nullptr, u"P", &key);
  // Text and figures draw on one counter. The paragraph takes 0, the figure 1, and the next free
  // id is 2.
  const StructureRegistration figure = RegisterFigureStructureElement(context, nullptr, &key, u"Logo");
  EXPECT_FALSE(table.MarkedContentId) << "a container marks no content";
  EXPECT_EQ(paragraph.MarkedContentId, 0);
  EXPECT_EQ(figure.MarkedContentId, 1);
  EXPECT_EQ(figure.Element->MarkedContentId, 1);
  EXPECT_EQ(figure.Element->Attributes.AlternateText, u"Logo");
  EXPECT_EQ(context.currentPage->NextMarkedContentId, 2);
  // Suppression also holds on a tagged page, and the refused figure leaves the counter at 2.
  context.suppressStructure = true;
  EXPECT_FALSE(RegisterFigureStructureElement(context, nullptr, &key).MarkedContentId);
  EXPECT_EQ(context.currentPage->NextMarkedContentId, 2);
}

TEST_F(StructureServicesTest, SourceStructuredPaintStandsInLayoutArtifacts) {
  int draws = 0;
  const auto draw = [&] {
    ++draws;
    context.content.append("paint\n");
  };
  const SourceElement shape(OfficeDrawingElementKind::Shape, {"a"});
  DrawSourceStructuredElement(context, shape, std::ref(draw));
  EXPECT_EQ(context.content, "paint\n") << "no structure map: drawn as it is";

  const auto figure = std::make_shared<const PageStructElement>();
  const auto other = std::make_shared<const PageStructElement>();
  auto map = std::make_shared<PdfWriter::DrawingStructureMap>();
  (*map)["a"] = figure;
  (*map)["b"] = other;
  context.drawingStructureMap = map;
  // The owner is set to the element that "a" maps to, so the shape's paint belongs to the
  // structure being painted and there is no conflict.
  context.structureOwner = figure;
  context.content.clear();
  // While the callback runs, the paint is inside the artifact: the depth is raised and the owner
  // cleared, so that nothing drawn there registers as structure. Both are restored afterwards,
  // which the checks after the call confirm.
  DrawSourceStructuredElement(context, shape, [&] {
    EXPECT_EQ(context.artifactDepth, 1);
    EXPECT_FALSE(context.structureOwner);
    draw();
  });
  EXPECT_EQ(context.content, "/Artifact << /Type /Layout >> BDC\npaint\nEMC\n");
  EXPECT_EQ(context.artifactDepth, 0);
  EXPECT_EQ(context.structureOwner, figure);

  context.content.clear();
  // The group covers "a" and "b", which map to different elements, and still does not fail: the
  // overlap rule applies to the shape below, not to a group.
  DrawSourceStructuredElement(context, SourceElement(OfficeDrawingElementKind::Text, {"a"}), std::ref(draw));
  DrawSourceStructuredElement(context, SourceElement(OfficeDrawingElementKind::Group, {"a", "b"}),
                              std::ref(draw));
  EXPECT_EQ(context.content, "paint\npaint\n") << "text and groups stand unmarked";

  const auto expectOverlap = [&](const SourceElement& element) {
    try {
      DrawSourceStructuredElement(context, element, std::ref(draw));
      ADD_FAILURE() << "no error";
    } catch (const core::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), "Source structure assigns overlapping paint to different semantic owners.");
    }
  };
  // A single shape cannot be split between two owners, so mapping to both figure and other is an
  // error.
  expectOverlap(SourceElement(OfficeDrawingElementKind::Shape, {"a", "b"}));
  // Inside an artifact, paint of an owner other than the artifact's.
  context.artifactDepth = 1;
  // With no owner set inside the artifact, a shape that maps to an element has nothing to agree
  // with and is refused.
  context.structureOwner = nullptr;
  expectOverlap(SourceElement(OfficeDrawingElementKind::Shape, {"b"}));
  // The count is reset so that it covers this call alone. "c" is not in the map, so the shape has
  // no owner to conflict with and is drawn exactly once, even inside an artifact.
  draws = 0;
  DrawSourceStructuredElement(context, SourceElement(OfficeDrawingElementKind::Shape, {"c"}), std::ref(draw));
  EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace structure_services_test
}  // namespace marlune::pdf
