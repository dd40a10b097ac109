// The editing operations of the picture facade.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/Utf.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordImage.h"
#include "word/package/WordOwnedParts.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace dn = drawing_names;
namespace w = ox::names::w;

// An inch is 914,400 EMU and 96 CSS pixels, so one pixel is 9,525 EMU.
constexpr double kEmuPerPixel = 9525.0;
constexpr const char* kHyperlinkRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The shortest digits that read back as the same double, whatever the locale: 100.0 gives "100"
// and 0.5 gives "0.5". The buffer holds the longest such text, so the error code is not looked at.
std::string Shortest(double value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

// An absent and an empty value both delete the attribute. A null element is skipped, so callers
// may pass a lookup that found nothing.
void SetOrRemove(pugi::xml_node element, const char* name, const std::optional<std::u16string>& value) {
  if (!element) return;
  if (value && !value->empty())
    ox::SetAttribute(element, ox::QName{name}, core::text::Utf16ToUtf8(*value));
  else
    ox::RemoveAttribute(element, ox::QName{name});
}

}  // namespace

void WordImage::Remove() {
  const pugi::xml_node anchor = AnchorElement();
  if (!anchor || !anchor.parent())
    throw core::InvalidOperationError("The image occurrence is no longer attached to the document.");
  // Its SVG, raster or linked target goes with the last picture naming it.
  WordOwnedParts::RemoveWithOwnedParts(*document_, anchor);
  // Cleared last: the handles would otherwise refer to nodes that the removal has taken out of the
  // tree.
  drawing_ = vmlShape_ = imageData_ = pugi::xml_node();
  imagePart_ = nullptr;
  externalLinkId_.reset();
}

void WordImage::SetAltText(const std::optional<std::u16string>& text) {
  if (vmlShape_) {
    // VML loses the attribute when the text is absent or empty, while the DrawingML branch below
    // writes an empty descr.
    SetOrRemove(vmlShape_, "alt", text);
    return;
  }
  if (const pugi::xml_node properties = GetWritableDocProperties())
    ox::SetAttribute(properties, ox::QName{"descr"}, core::text::Utf16ToUtf8(text.value_or(u"")));
}

pugi::xml_node WordImage::GetWritableDocProperties() {
  // An inline picture gets the properties it lacks; an anchor does not.
  if (!GetDocProperties()) {
    if (const pugi::xml_node inlined = ox::FirstChild(drawing_, dn::wp::inline_))
      ox::AppendElement(inlined, dn::wp::docPr);
  }
  // Looked up again so that a docPr appended above is returned; for an anchor without one the
  // result is null and the callers write nothing there.
  return GetDocProperties();
}

void WordImage::SetTitle(const std::optional<std::u16string>& title) {
  title_ = title;
  SetOrRemove(GetWritableDocProperties(), "title", title);
  SetOrRemove(ox::FirstChild(ox::FirstChild(GetPicture(), dn::pic::nvPicPr), dn::pic::cNvPr), "title", title);
}

void WordImage::SetWidth(std::optional<std::int64_t> emu) {
  if (!emu) throw core::ArgumentNullError("value");
  WriteDisplayedLength(true, *emu);
}

void WordImage::SetHeight(std::optional<std::int64_t> emu) {
  if (!emu) throw core::ArgumentNullError("value");
  WriteDisplayedLength(false, *emu);
}

WordImage& WordImage::SetMaximumWidth(std::int64_t maximumWidth) {
  if (maximumWidth < 1) throw core::ArgumentOutOfRangeError("width", "The maximum width must be positive.");
  const std::optional<std::int64_t> width = ReadDisplayedLength(true);
  // A width that cannot be read is treated as too wide and gets the maximum; a narrower picture is
  // not enlarged. The height is left alone either way.
  if (width && *width <= maximumWidth) return *this;
  WriteDisplayedLength(true, maximumWidth);
  return *this;
}

// VML keeps the length as CSS pixels in its style, DrawingML as whole EMU in attributes. A width
// of 952,500 EMU becomes "width:100px" in the first and a cx of 952500 in the second.
void WordImage::WriteDisplayedLength(bool width, std::int64_t emu) {
  if (vmlShape_) {
    WriteVmlDimension(width ? "width" : "height", static_cast<double>(emu) / kEmuPerPixel);
    return;
  }
  pugi::xml_node extent = ox::FirstChild(ox::FirstChild(drawing_, dn::wp::inline_), dn::wp::extent);
  if (!extent) extent = ox::FirstChild(ox::FirstChild(drawing_, dn::wp::anchor), dn::wp::extent);
  if (!extent) return;
  const ox::QName name{width ? "cx" : "cy"};
  ox::SetAttribute(extent, name, std::to_string(emu));
  // The picture's own a:ext repeats the size held by wp:extent, so both are changed together to
  // stay equal.
  if (const pugi::xml_node ext = ox::FirstChild(
          ox::FirstChild(ox::FirstChild(GetPicture(), dn::pic::spPr), dn::a::xfrm), dn::a::ext))
    ox::SetAttribute(ext, name, std::to_string(emu));
}

// Replaces one declaration of the style and keeps the others in order. The first match gives its
// place to the new value and later duplicates are dropped: with "width" and 96 pixels,
// "width:10pt; height:5pt;WIDTH:3pt" becomes "width:96px;height:5pt".
void WordImage::WriteVmlDimension(std::string_view name, double pixels) {
  if (!std::isfinite(pixels) || pixels < 0)
    throw core::ArgumentOutOfRangeError("pixels", "A length in pixels must be finite and not negative.");
  const std::string declaration = std::string(name) + ":" + Shortest(pixels) + "px";
  const std::string_view style = vmlShape_.attribute("style").value();
  std::vector<std::string> pieces;
  bool replaced = false;
  std::size_t start = 0;
  while (start <= style.size()) {
    // After the last semicolon find gives npos, which min turns into size(), so start ends one
    // past the text and the loop stops.
    const std::size_t end = std::min(style.find(';', start), style.size());
    const std::string_view piece = Trim(style.substr(start, end - start));
    start = end + 1;
    if (piece.empty()) continue;
    const std::size_t colon = piece.find(':');
    if (colon != std::string_view::npos && EqualsIgnoringCase(Trim(piece.substr(0, colon)), name)) {
      if (!replaced) pieces.push_back(declaration);
      replaced = true;
      continue;
    }
    pieces.emplace_back(piece);
  }
  if (!replaced) pieces.push_back(declaration);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i > 0 ? ";" : "") + pieces[i];
  ox::SetAttribute(vmlShape_, ox::QName{"style"}, joined);
}

// Returns a run that holds the picture alone apart from rPr, splitting the old run when it has
// other content. Text A, picture, text B becomes three runs in that order, the two new ones with a
// copy of the run properties.
pugi::xml_node WordImage::IsolateImageRun(pugi::xml_node run) {
  // The anchor may lie deeper in the run, so the climb looks for the direct child holding it; that
  // child later moves as a whole.
  pugi::xml_node child = AnchorElement();
  while (child && ox::ParentElement(child) != run) child = ox::ParentElement(child);
  if (!child) throw core::InvalidOperationError("The image is not contained in its run.");
  std::vector<pugi::xml_node> content;
  for (const pugi::xml_node node : ox::ChildElementList(run)) {
    if (!ox::Is(node, w::rPr)) content.push_back(node);
  }
  if (content.size() == 1) return run;
  const pugi::xml_node properties = ox::FirstChild(run, w::rPr);
  const auto newRun = [&](pugi::xml_node after) {
    const pugi::xml_node made = ox::InsertElementAfter(after, w::r);
    if (properties) ox::AppendCopy(made, properties);
    return made;
  };
  pugi::xml_node trailing;
  bool after = false;
  for (const pugi::xml_node node : content) {
    if (node == child) {
      after = true;
      continue;
    }
    if (!after) continue;
    if (!trailing) trailing = newRun(run);
    ox::MoveToEnd(trailing, node);
  }
  // Inserted right after the old run, hence in front of the trailing run made earlier. Creating it
  // before the trailing run would put the following content ahead of the picture.
  const pugi::xml_node pictureRun = newRun(run);
  ox::MoveToEnd(pictureRun, child);
  return pictureRun;
}

// A link that already encloses the run is retargeted as it stands, or unwrapped when no URI is
// given; a new link is made only for an unlinked picture.
void WordImage::SetHyperlink(const std::optional<std::string>& uri) {
  pugi::xml_node run = ox::NearestAncestor(AnchorElement(), w::r);
  if (!run) throw core::InvalidOperationError("The image is not attached to a run.");
  const WordParagraph paragraph = Paragraph();
  const pugi::xml_node enclosing = ox::ParentElement(run);
  if (ox::Is(enclosing, w::hyperlink)) {
    if (!uri) {
      for (const pugi::xml_node node : ox::ChildElementList(enclosing))
        enclosing.parent().insert_move_before(node, enclosing);
      ox::RemoveElement(enclosing);
      return;
    }
    ox::Part* owner = WordHyperLink::ResolveRelationshipPart(*document_, paragraph.Paragraph());
    if (owner == nullptr) throw core::InvalidOperationError("The image's relationship owner is missing.");
    // Copied, because the next call overwrites the attribute this text comes from.
    const std::string previous(ox::Attribute(enclosing, ox::names::r::id).value_or(""));
    ox::SetAttribute(enclosing, ox::names::r::id,
                     owner->AddExternalRelationship(kHyperlinkRelationship, *uri));
    // The old target goes unless another link still names it.
    if (!previous.empty() && WordHyperLink::FindHyperlinkRelationship(owner, previous) != nullptr &&
        !WordOwnedParts::IsRelationshipReferenced(owner->Root(), previous))
      owner->DeleteRelationship(previous);
    return;
  }
  if (!uri) return;
  // A w:hyperlink wraps whole runs, so content sharing the picture's run must be split off first
  // or it would become part of the link.
  const pugi::xml_node isolated = IsolateImageRun(run);
  ox::Part* owner = WordHyperLink::ResolveRelationshipPart(*document_, paragraph.Paragraph());
  if (owner == nullptr) throw core::InvalidOperationError("The image's relationship owner is missing.");
  const pugi::xml_node hyperlink = ox::InsertElementBefore(isolated, w::hyperlink);
  ox::SetAttribute(hyperlink, ox::names::r::id, owner->AddExternalRelationship(kHyperlinkRelationship, *uri));
  ox::MoveToEnd(hyperlink, isolated);
}

}  // namespace marlune::word
