/*
 * Gathers what a cell holds besides text: check boxes, form fields, pictures and charts. Controls
 * wrapping the whole cell are tried first, and if they give a field the paragraphs are not read at
 * all. Otherwise each paragraph is scanned cheaply, and only those with a drawing have their runs
 * collected. The results pile up in one content object in document order, and the lists' current
 * sizes serve as the numbers passed on for field names, so the order of calls affects the names.
 */
#include "convert/tables/cells/NativeTableCellEmbeddedContent.h"

#include <cstddef>
#include <memory>
#include <string_view>

#include "convert/WordPdfExportOptions.h"
#include "convert/controls/NativeFormFieldNames.h"
#include "convert/pictures/NativeCellImages.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/tables/cells/NativeCellCharts.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellParagraphMetrics.h"
#include "convert/tables/cells/NativeCellParagraphs.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/RecordText.h"
#include "core/text/Utf.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace m = ox::names::m;

// Fixed sizes in points, held as EMU (12700 to the point): the field width of 150 points is
// 1905000 EMU.
constexpr core::OfficeLength kFieldWidth{150 * core::OfficeLength::kEmuPerPoint};
constexpr core::OfficeLength kFieldHeight{20 * core::OfficeLength::kEmuPerPoint};
constexpr core::OfficeLength kFieldFontSize{10 * core::OfficeLength::kEmuPerPoint};

// Most cell paragraphs hold neither picture nor control: one walk tells
// before their runs are read.
struct ParagraphObjects {
  bool Pictures = false;
  bool Controls = false;
};

// The scan is coarse: any w:drawing or VML shape counts as a picture, and the later steps decide
// what it really is. It ends early only when both kinds are found, so a plain paragraph is walked
// to its end.
ParagraphObjects FindParagraphObjects(pugi::xml_node paragraph) {
  ParagraphObjects found;
  ox::WalkDescendantsUntil(paragraph, [&](pugi::xml_node node) {
    if (ox::Is(node, w::drawing) || ox::Is(node, word::drawing_names::v::shape)) found.Pictures = true;
    if (ox::Is(node, w::sdt)) found.Controls = true;
    return found.Pictures && found.Controls ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
  return found;
}

bool HasEquation(pugi::xml_node paragraph) {
  return ox::FirstDescendant(paragraph, m::oMath) || ox::FirstDescendant(paragraph, m::oMathPara);
}

// An inline drawing of the paragraph's own text, outside picture controls
// and text boxes.
bool StaysInLine(const word::WordImage& picture, pugi::xml_node paragraph) {
  return ox::FirstChild(picture.DrawingElement(), word::drawing_names::wp::inline_) &&
         !IsInsideNativePictureControl(picture.AnchorElement()) &&
         ox::NearestAncestor(picture.AnchorElement(), w::txbxContent) ==
             ox::NearestAncestor(paragraph, w::txbxContent);
}

// The count is the size of the target list before the new item is added, so the first item passes
// 0. With a name registry, the name it returns from the claim is the one used, which may differ
// from the proposed one.
std::u16string FieldName(pugi::xml_node control, std::size_t count, std::string_view prefix,
                         NativeFormFieldNames* names) {
  std::u16string name = core::text::Utf8ToUtf16(
      GetNativeContentControlFieldName(control, static_cast<std::int32_t>(count), prefix));
  return names != nullptr ? names->Claim(name) : name;
}

void AddCheckBox(NativeTableCellEmbeddedContent& content, pugi::xml_node control,
                 NativeFormFieldNames* names) {
  content.CheckBoxes.push_back(std::make_shared<pdf::PdfTableCellCheckBox>(
      FieldName(control, content.CheckBoxes.size(), "WordTableCheckBox", names),
      IsNativeCheckBoxChecked(control), pdf::PdfTableCellCheckBox::kDefaultSize, u"Yes", nullptr));
}

// The controls the line cannot hold.
void AddControls(NativeTableCellEmbeddedContent& content, pugi::xml_node paragraph,
                 NativeFormFieldNames* names) {
  const NativeInlineControlLists lists = GetNativeInlineControlLists(paragraph);
  for (const pugi::xml_node control : lists.CheckBoxes) {
    // A control that can be projected into the line belongs to the cell's text; adding it here too
    // would show it twice.
    if (!CanProjectNativeInlineContentControl(control)) AddCheckBox(content, control, names);
  }
  for (const pugi::xml_node control : lists.FormFields) {
    // Check boxes were handled by the loop above, so one listed here as well is passed over.
    if (IsNativeCheckBoxControl(control) || CanProjectNativeInlineContentControl(control)) continue;
    AddNativeTableCellFormField(content.FormFields, control, names);
  }
}

// The cell-level controls wrapping the cell, outermost first: no line holds
// them, so a check box, date picker or list among them becomes the cell's
// object. The cell's text is that control's display, which the field shows.
void AddWrappingControls(NativeTableCellEmbeddedContent& content, pugi::xml_node cell,
                         NativeFormFieldNames* names) {
  std::vector<pugi::xml_node> controls;
  // Climbs two levels at a time, from w:sdtContent to its w:sdt and on to that one's parent. It
  // stops at the first parent that is not control content, normally the row, so controls around a
  // row or table are not taken.
  for (pugi::xml_node node = cell.parent(); ox::Is(node, w::sdtContent) && ox::Is(node.parent(), w::sdt);
       node = node.parent().parent())
    controls.push_back(node.parent());
  // The climb collects the innermost control first; reading the list backwards gives the outermost
  // first.
  for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
    if (IsNativeCheckBoxControl(*control))
      AddCheckBox(content, *control, names);
    else if (IsNativeSupportedFormFieldContentControl(*control))
      AddNativeTableCellFormField(content.FormFields, *control, names);
  }
  // Read from the lists, not from the controls met: a wrapping list control without options adds
  // nothing, the flag stays false and the cell's text is kept. This relies on both lists being
  // empty when the function is called.
  content.FieldReplacesText = !content.CheckBoxes.empty() || !content.FormFields.empty();
}

// Sends each picture of a paragraph either into the text line or into the stack below the text.
// Only a paragraph with an equation keeps its inline pictures in the line.
void AddPictures(NativeTableCellEmbeddedContent& content, const word::WordParagraph& paragraph,
                 const std::vector<word::WordParagraph>& runs, pdf::PdfAlign alignment, std::int32_t limit,
                 const core::CancellationToken& token, WordPdfExportOptions* options) {
  const NativeParagraphPictures pictures = CollectNativeParagraphPictures(paragraph, runs);
  if (!pictures.Any) return;
  const bool equation = HasEquation(paragraph.Paragraph());
  std::int32_t count = 0;
  const auto add = [&](const word::WordImage& picture) {
    token.ThrowIfCancellationRequested();
    // The count starts anew for each paragraph and covers runs and picture controls together. With
    // a limit of 2, the third picture throws before it is prepared.
    if (++count > limit) ThrowNativeImageLimitExceeded();
    if (equation && StaysInLine(picture, paragraph.Paragraph())) {
      // A picture meant for the line that cannot be prepared is left out; it does not fall back to
      // the stack. The anchor element is the key by which the cell's text finds its image.
      if (auto image = TryCreateNativeCellInlineImage(picture, options, token, true, false,
                                                      GetNativeTableCellImageLink(picture)))
        content.InlineImages.emplace(picture.AnchorElement(), std::move(image));
      return;
    }
    AddNativeTableCellImage(content.Images, picture, options, alignment);
  };
  for (const std::vector<word::WordImage>& run : pictures.ByRun) {
    for (const word::WordImage& picture : run) add(picture);
  }
  // Pictures in controls come after those of all runs, and are stacked in that order.
  for (const word::WordImage& picture : pictures.Controls) add(picture);
}

}  // namespace

NativeTableCellEmbeddedContent CreateNativeTableCellEmbeddedContent(
    const word::WordTableCell& cell, bool formControls, bool charts, WordPdfExportOptions* options,
    NativeFormFieldNames* names, const NativeTableStyleDefaults& cellStyle) {
  // Without options there is no token to take, and a default one stands in.
  NativeCellElements elements(cell,
                              options != nullptr ? options->CancellationToken : core::CancellationToken());
  return CreateNativeTableCellEmbeddedContent(elements, formControls, charts, options, names, cellStyle);
}

NativeTableCellEmbeddedContent CreateNativeTableCellEmbeddedContent(
    NativeCellElements& elements, bool formControls, bool charts, WordPdfExportOptions* options,
    NativeFormFieldNames* names, const NativeTableStyleDefaults& cellStyle) {
  const word::WordTableCell& cell = elements.Cell();
  const std::int32_t limit = ResolveNativeImageLimit(options);
  const core::CancellationToken& token = elements.Token();
  NativeTableCellEmbeddedContent content;
  // The cell it continues shows the merged cell's content, wrapping
  // controls included.
  if (ContinuesNativeCellMerge(cell)) return content;
  if (formControls) {
    AddWrappingControls(content, cell.Element(), names);
    // Returning here also leaves out the pictures and charts of the cell's paragraphs.
    if (content.FieldReplacesText) return content;
  }
  EnumerateNativeTableCellParagraphs(elements, [&](const word::WordParagraph& element) {
    if (!element.Paragraph()) return;
    const ParagraphObjects found = FindParagraphObjects(element.Paragraph());
    if (found.Pictures) {
      const word::WordParagraph paragraph(element.Document(), element.Paragraph());
      const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
      // Resolved once per paragraph, so its pictures and charts stand at the same side.
      const pdf::PdfAlign alignment = ResolveNativeTableCellObjectAlign(paragraph, cellStyle);
      AddPictures(content, paragraph, runs, alignment, limit, token, options);
      // A chart sits in a w:drawing, so the picture flag covers it and paragraphs without one need
      // no chart search.
      if (charts) AddNativeTableCellCharts(content.Drawings, runs, alignment, options);
    }
    if (found.Controls && formControls) AddControls(content, element.Paragraph(), names);
  });
  return content;
}

void AddNativeTableCellFormField(std::vector<pdf::PdfTableCellFormFieldPtr>& fields, pugi::xml_node control,
                                 NativeFormFieldNames* names) {
  // Tested first because a date picker has no options and would be dropped by the checks for lists
  // below. It becomes a plain text field showing its value.
  if (IsNativeDatePickerControl(control)) {
    fields.push_back(
        pdf::PdfTableCellFormField::TextField(FieldName(control, fields.size(), "WordTableDatePicker", names),
                                              core::text::Utf8ToUtf16(GetNativeDatePickerValue(control)),
                                              kFieldWidth, kFieldHeight, kFieldFontSize, nullptr));
    return;
  }
  const std::vector<std::string> options = GetNativeChoiceFieldOptions(control);
  const std::optional<std::string> value = GetNativeChoiceFieldValue(control, options);
  // A choice field needs something to choose from and something to show; a blank value counts as
  // none.
  if (options.empty() || !value || core::text::IsBlankUtf8(*value)) return;
  std::vector<std::u16string> texts;
  texts.reserve(options.size());
  for (const std::string& option : options) texts.push_back(core::text::Utf8ToUtf16(option));
  // Drop-down lists too are combo boxes: a list box would show its options
  // in the 20-point field.
  const std::string_view prefix =
      IsNativeComboBoxControl(control) ? "WordTableComboBox" : "WordTableDropDownList";
  fields.push_back(pdf::PdfTableCellFormField::ChoiceField(
      FieldName(control, fields.size(), prefix, names), texts, core::text::Utf8ToUtf16(*value), kFieldWidth,
      kFieldHeight, kFieldFontSize, true, nullptr));
}

namespace {

// Hashes the address, matching the comparison of shared pointers in operator==: two separate
// objects with the same content count as different. The value is therefore only good within one
// process.
std::int32_t HashIdentity(const void* item) noexcept {
  return core::FoldHash(std::hash<const void*>{}(item));
}

template <typename Item>
std::int32_t HashItems(const std::vector<std::shared_ptr<Item>>& items) noexcept {
  // The size goes in first and the items follow in order, just as vector equality looks at both.
  std::int32_t hash = core::HashInteger(static_cast<std::int64_t>(items.size()));
  for (const auto& item : items) hash = core::CombineHash(hash, HashIdentity(item.get()));
  return hash;
}

}  // namespace

std::int32_t NativeTableCellEmbeddedContent::GetHashCode() const noexcept {
  std::int32_t inlineImages = core::HashInteger(static_cast<std::int64_t>(InlineImages.size()));
  for (const auto& [element, image] : InlineImages)
    inlineImages = core::CombineHash(core::CombineHash(inlineImages, core::FoldHash(element.hash_value())),
                                     HashIdentity(image.get()));
  std::int32_t hash = core::HashRecordType("NativeTableCellEmbeddedContent");
  // Every member that operator== compares goes in here; a new member has to be added as well, or
  // contents differing only in it will share a hash.
  for (const std::int32_t next :
       {HashItems(CheckBoxes), HashItems(FormFields), HashItems(Images), HashItems(Drawings), inlineImages,
        static_cast<std::int32_t>(FieldReplacesText)})
    hash = core::CombineHash(hash, next);
  return hash;
}

std::string NativeTableCellEmbeddedContent::ToString() const {
  std::vector<std::string> sources;
  for (const auto& [element, image] : InlineImages) sources.emplace_back(element.name());
  // The inner lambda copies the name, since it is used after the outer call and its parameter are
  // gone.
  const auto named = [](std::string name) { return [name](const auto&) { return name; }; };
  return core::text::RecordText("NativeTableCellEmbeddedContent")
      .List("CheckBoxes", CheckBoxes, named("PdfTableCellCheckBox"))
      .List("FormFields", FormFields, named("PdfTableCellFormField"))
      .List("Images", Images, named("PdfTableCellImage"))
      .List("Drawings", Drawings, named("DrawingBlock"))
      .List("InlineImages", sources, [](const std::string& source) { return source; })
      .Add("FieldReplacesText", FieldReplacesText)
      .Finish();
}

}  // namespace marlune::convert
