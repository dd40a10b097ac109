#include <optional>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/BlockContentControls.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordShape.h"
#include "word/drawings/WordTextBox.h"
#include "word/drawings/smartart/WordSmartArt.h"
#include "word/fields/WordContentControls.h"
#include "word/fields/WordField.h"
#include "word/fields/WordPictureControl.h"
#include "word/math/WordEquation.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordBookmark.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace dn = drawing_names;

bool IsGraphicCandidate(pugi::xml_node node) {
  using namespace dn;
  return ox::Is(node, ox::names::w::drawing) || ox::Is(node, v::shape) || ox::Is(node, v::textbox) ||
         ox::Is(node, v::rect) || ox::Is(node, v::roundrect) || ox::Is(node, v::oval) ||
         ox::Is(node, v::line) || ox::Is(node, v::polyline);
}

bool HoldsPicture(pugi::xml_node graphic) {
  return ox::FirstChild(ox::FirstChild(graphic, dn::a::graphicData), dn::pic::pic);
}

bool IsVmlShapeElement(pugi::xml_node node) {
  using namespace dn;
  if (ox::Is(node, v::rect) || ox::Is(node, v::roundrect) || ox::Is(node, v::oval) || ox::Is(node, v::line) ||
      ox::Is(node, v::polyline))
    return true;
  return ox::Is(node, v::shape) && !ox::FirstDescendant(node, v::imagedata) &&
         !ox::FirstDescendant(node, v::textbox);
}

bool IsShapeDrawing(pugi::xml_node drawing) {
  bool shape = false;
  const bool clean = ox::WalkDescendantsUntil(drawing, [&](pugi::xml_node node) {
    if (ox::Is(node, dn::pic::pic) || ox::Is(node, ox::names::wps::txbx) || ox::Is(node, ox::names::wpg::wgp))
      return ox::WalkStep::Stop;
    shape = shape || ox::Is(node, dn::wps::wsp);
    return ox::WalkStep::Descend;
  });
  return clean && shape;
}

bool IsPictureDrawing(pugi::xml_node drawing) {
  if (pugi::xml_node inlined = ox::FirstChild(drawing, dn::wp::inline_))
    if (HoldsPicture(ox::FirstChild(inlined, dn::a::graphic))) return true;
  for (pugi::xml_node graphic :
       ox::ElementChildren(ox::FirstChild(drawing, dn::wp::anchor), dn::a::graphic)) {
    if (HoldsPicture(graphic)) return true;
  }
  return false;
}

// The element itself when it is of the kind, else its descendants of the kind.
template <typename Visit>
void VisitSelfOrDescendants(pugi::xml_node element, ox::QName kind, Visit&& visit) {
  if (ox::Is(element, kind)) {
    visit(element);
    return;
  }
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    if (ox::Is(node, kind)) visit(node);
    return true;
  });
}

// The element itself when it is of the kind, else its descendants of the
// kind, leaving out whatever a VML group holds (the group draws those) and
// whatever lies below an element of the kind `below` (those belong to it).
// One walk down: nested content thousands of levels deep would make a walk
// up to the root from each element quadratic.
template <typename Visit>
void VisitOutsideVmlGroups(pugi::xml_node element, ox::QName kind, std::optional<ox::QName> below,
                           Visit&& visit) {
  if (ox::Is(element, dn::v::group) || ox::NearestAncestor(element, dn::v::group)) return;
  if (ox::Is(element, kind)) {
    visit(element);
    return;
  }
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    if (ox::Is(node, dn::v::group) || (below && ox::Is(node, *below))) return false;
    if (ox::Is(node, kind)) visit(node);
    return true;
  });
}

// The typed facade over the control when its properties name the kind.
template <typename Control>
std::optional<Control> ControlOfKind(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control,
                                     ox::QName kind) {
  if (!ox::FirstChild(ox::FirstChild(control, ox::names::w::sdtPr), kind)) return std::nullopt;
  return Control(document, paragraph, control);
}

}  // namespace

bool WordParagraph::HasGraphicCandidate() const {
  return !FindVisibleSourceRunChild([](pugi::xml_node child) {
            // Run properties and text hold no drawing: most runs are only these.
            const char* name = child.name();
            if (ox::SameNameText(name, ox::names::w::rPr.text) ||
                ox::SameNameText(name, ox::names::w::t.text))
              return false;
            return IsGraphicCandidate(child) || !ox::WalkDescendantsUntil(child, [](pugi::xml_node node) {
                     return IsGraphicCandidate(node) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
                   });
          }).empty();
}

std::vector<WordImage> WordParagraph::EnumerateImages() const {
  std::vector<WordImage> images;
  if (!run_ || !HasGraphicCandidate()) return images;
  const std::vector<pugi::xml_node> content = EnumerateEffectiveRunContent();
  for (pugi::xml_node element : content) {
    VisitSelfOrDescendants(element, ox::names::w::drawing, [&](pugi::xml_node drawing) {
      if (IsPictureDrawing(drawing)) images.emplace_back(*document_, drawing);
    });
  }
  for (pugi::xml_node element : content) {
    VisitOutsideVmlGroups(element, dn::v::shape, std::nullopt, [&](pugi::xml_node shape) {
      if (ox::FirstChild(shape, dn::v::imagedata))
        images.push_back(WordImage::FromVmlShape(*document_, shape));
    });
  }
  return images;
}

std::vector<WordTextBox> WordParagraph::GetTextBoxes() const {
  std::vector<WordTextBox> boxes;
  if (!run_ || !HasGraphicCandidate()) return boxes;
  for (pugi::xml_node element : EnumerateEffectiveRunContent()) {
    if (ox::Is(element, ox::names::w::drawing)) {
      const bool ungrouped = !ox::WalkDescendantsUntil(element, [](pugi::xml_node node) {
        return ox::Is(node, ox::names::wps::txbx) && !ox::NearestAncestor(node, ox::names::wpg::wgp)
                   ? ox::WalkStep::Stop
                   : ox::WalkStep::Descend;
      });
      if (ungrouped)
        boxes.emplace_back(*document_, element, pugi::xml_node(), pugi::xml_node(), run_, paragraph_);
      continue;
    }
    // Boxes of runs nested in this run's boxes belong to those runs.
    VisitOutsideVmlGroups(element, ox::names::v::textbox, ox::names::w::r, [&](pugi::xml_node box) {
      boxes.emplace_back(*document_, pugi::xml_node(), box, pugi::xml_node(), run_, paragraph_);
    });
  }
  return boxes;
}

std::vector<WordTextBox> WordParagraph::GetGroupTextBoxes() const {
  std::vector<WordTextBox> boxes;
  if (!run_ || !HasGraphicCandidate()) return boxes;
  for (pugi::xml_node element : EnumerateEffectiveRunContent()) {
    if (!ox::Is(element, ox::names::w::drawing)) continue;
    bool grouped = false;
    bool ungrouped = false;
    ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
      if (!ox::Is(node, ox::names::wps::txbx)) return ox::WalkStep::Descend;
      (ox::NearestAncestor(node, ox::names::wpg::wgp) ? grouped : ungrouped) = true;
      return ungrouped ? ox::WalkStep::Stop : ox::WalkStep::Descend;
    });
    if (grouped && !ungrouped)
      boxes.emplace_back(*document_, element, pugi::xml_node(), pugi::xml_node(), run_, paragraph_);
  }
  return boxes;
}

std::vector<WordShape> WordParagraph::EnumerateShapes() const {
  std::vector<WordShape> shapes;
  if (!run_ || !HasGraphicCandidate() || !GetTextBoxes().empty()) return shapes;
  const std::vector<pugi::xml_node> content = EnumerateEffectiveRunContent();
  for (pugi::xml_node element : content) {
    const auto visit = [&](pugi::xml_node node) {
      if (IsVmlShapeElement(node) && !ox::NearestAncestor(node, dn::v::group))
        shapes.emplace_back(*document_, node, pugi::xml_node(), run_, paragraph_);
    };
    visit(element);
    ox::WalkDescendants(element, [&](pugi::xml_node node) {
      visit(node);
      return true;
    });
  }
  for (pugi::xml_node element : content) {
    if (ox::Is(element, ox::names::w::drawing) && IsShapeDrawing(element))
      shapes.emplace_back(*document_, pugi::xml_node(), element, run_, paragraph_);
  }
  return shapes;
}

std::optional<WordPictureControl> WordParagraph::PictureControl() const {
  if (!ox::FirstChild(ox::FirstChild(inlineControl_, ox::names::w::sdtPr), ox::QName{"w:picture"}))
    return std::nullopt;
  return WordPictureControl(*document_, paragraph_, inlineControl_);
}

std::optional<WordField> WordParagraph::Field() const {
  if (simpleField_) {
    std::vector<pugi::xml_node> runs;
    for (const pugi::xml_node run : ox::ElementChildren(simpleField_, ox::names::w::r)) runs.push_back(run);
    return WordField(*document_, paragraph_, std::move(runs), simpleField_);
  }
  if (fieldRuns_) return WordField(*document_, paragraph_, *fieldRuns_, {});
  return std::nullopt;
}

std::optional<WordSmartArt> WordParagraph::SmartArt() const {
  const pugi::xml_node drawing =
      FindVisibleSourceRunChild([](pugi::xml_node child) { return ox::Is(child, ox::names::w::drawing); });
  const pugi::xml_node graphicData = ox::FirstDescendant(drawing, ox::QName{"a:graphicData"});
  if (!graphicData || ox::Attribute(graphicData, ox::QName{"uri"}) !=
                          "http://schemas.openxmlformats.org/drawingml/2006/diagram")
    return std::nullopt;
  return WordSmartArt(drawing, *document_, *this);
}

std::optional<WordChart> WordParagraph::Chart() const {
  if (!run_ || !HasGraphicCandidate()) return std::nullopt;
  for (pugi::xml_node element : EnumerateEffectiveRunContent()) {
    if (ox::Is(element, ox::names::w::drawing) && WordChart::DrawingOwnsChart(element))
      return WordChart(*document_, element, *this);
  }
  return std::nullopt;
}

std::optional<WordEquation> WordParagraph::Equation() const {
  if (math_) return WordEquation::ForMath(*document_, paragraph_, math_, mathParagraph_);
  if (mathParagraph_) return WordEquation::ForMath(*document_, paragraph_, {}, mathParagraph_);
  if (simpleField_ || fieldRuns_) {
    if (Field()->GetParsedField().FieldType() != WordFieldType::EQ) return std::nullopt;
    return simpleField_ ? WordEquation::ForSimpleField(*document_, paragraph_, simpleField_)
                        : WordEquation::ForFieldRuns(*document_, paragraph_, *fieldRuns_);
  }
  const pugi::xml_node container = hyperlink_ ? hyperlink_ : inlineControl_;
  if (!container) return std::nullopt;
  return WordEquation::GetFirstOccurrenceForContainer(*document_, paragraph_, container);
}

bool WordParagraph::IsField() const {
  return simpleField_ || fieldRuns_.has_value();
}

std::optional<WordHyperLink> WordParagraph::Hyperlink() const {
  if (!hyperlink_) return std::nullopt;
  return WordHyperLink(*document_, paragraph_, hyperlink_, run_);
}

std::optional<WordBookmark> WordParagraph::Bookmark() const {
  if (!bookmarkStart_) return std::nullopt;
  return WordBookmark(paragraph_, bookmarkStart_);
}

bool WordParagraph::IsBookmark() const {
  return ox::Attribute(bookmarkStart_, ox::names::w::name).has_value();
}

std::optional<WordStructuredDocumentTag> WordParagraph::StructuredDocumentTag() const {
  if (!inlineControl_) return std::nullopt;
  return WordStructuredDocumentTag(*document_, inlineControl_);
}

std::optional<WordCheckBox> WordParagraph::CheckBox() const {
  return ControlOfKind<WordCheckBox>(*document_, paragraph_, inlineControl_, ox::names::w14::checkbox);
}

std::optional<WordDatePicker> WordParagraph::DatePicker() const {
  return ControlOfKind<WordDatePicker>(*document_, paragraph_, inlineControl_, ox::QName{"w:date"});
}

std::optional<WordDropDownList> WordParagraph::DropDownList() const {
  return ControlOfKind<WordDropDownList>(*document_, paragraph_, inlineControl_, ox::QName{"w:dropDownList"});
}

std::optional<WordComboBox> WordParagraph::ComboBox() const {
  return ControlOfKind<WordComboBox>(*document_, paragraph_, inlineControl_, ox::QName{"w:comboBox"});
}

std::optional<WordRepeatingSection> WordParagraph::RepeatingSection() const {
  return ControlOfKind<WordRepeatingSection>(*document_, paragraph_, inlineControl_,
                                             ox::QName{"w15:repeatingSection"});
}

std::optional<WordFootNote> WordParagraph::FootNote() const {
  const pugi::xml_node reference = ox::FirstChild(run_, ox::names::w::footnoteReference);
  if (!reference) return std::nullopt;
  return WordFootNote(*document_, paragraph_, run_, reference);
}

std::optional<WordEndNote> WordParagraph::EndNote() const {
  const pugi::xml_node reference = ox::FirstChild(run_, ox::names::w::endnoteReference);
  if (!reference) return std::nullopt;
  return WordEndNote(*document_, paragraph_, run_, reference);
}

}  // namespace marlune::word
