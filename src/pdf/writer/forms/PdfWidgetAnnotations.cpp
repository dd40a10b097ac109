/*
 * Formats form fields and their widgets as PDF dictionary text. The text and choice builders
 * collect a field's entries through TextFieldEntries or ChoiceFieldEntries, then pass them to
 * MergedWidget for a field that stands alone or to SharedParent for one with kids; the check box
 * and child builders assemble their text directly. Input that breaks a rule throws, so a caller
 * gets a whole dictionary or an exception. Parent and kid name each other by object id, so both
 * ids must be known before either text is built. The one thing kept between calls is a constant
 * default style.
 */
#include "pdf/writer/forms/PdfWidgetAnnotations.h"

#include <cmath>
#include <unordered_set>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/writer/content/PdfIntegerText.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/document/PdfAnnotationDictionaryBuilder.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"

namespace marlune::pdf::PdfAnnotationDictionaryBuilder {

namespace {

using PdfAcroFormDictionaryBuilder::AppendFormat;
using PdfAcroFormDictionaryBuilder::FormatColor;

// Field flags, by the bit values of the field flags entry.
constexpr std::int64_t kReadOnly = 1, kRequired = 2, kNoExport = 4, kMultiline = 4096, kPassword = 8192,
                       kCombo = 131072, kEdit = 262144, kSort = 524288, kFileSelect = 1048576,
                       kMultiSelect = 2097152, kDoNotSpellCheck = 4194304, kDoNotScroll = 8388608,
                       kComb = 16777216, kCommitOnSelChange = 67108864;

// The style is built on first use and lives until the program ends, so the reference handed out
// stays valid.
const PdfFormFieldStyle& DefaultStyle() {
  static const PdfFormFieldStyle style;
  return style;
}

const PdfFormFieldStyle& OrDefault(const PdfFormFieldStyle* style) {
  return style ? *style : DefaultStyle();
}

void RequireName(const std::u16string& name, const char* parameter) {
  if (core::text::IsBlank(name)) PdfArgument::ThrowBlank(parameter);
}

void RequireFontSize(double fontSize, const char* message) {
  // This test has to come first: a NaN compares false with zero and would pass the check below.
  if (!std::isfinite(fontSize))
    throw core::ArgumentOutOfRangeError("fontSize", "PDF annotation coordinates must be finite numbers.");
  if (fontSize <= 0) throw core::ArgumentOutOfRangeError("fontSize", message);
}

bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

// The contents entry describes an annotation, so parent fields, which are not annotations, pass
// false and get just the field names.
void AppendMetadata(std::string& text, const PdfFormFieldStyle* style, bool includeContents) {
  if (!style) return;
  if (HasText(style->AlternateName))
    text.append(" /TU ").append(PdfSyntaxEscaper::TextString(*style->AlternateName));
  if (HasText(style->MappingName))
    text.append(" /TM ").append(PdfSyntaxEscaper::TextString(*style->MappingName));
  if (includeContents) AppendContentsEntry(text, style->AlternateName);
}

std::int64_t CommonFlags(const PdfFormFieldStyle* style) {
  if (!style) return 0;
  return (style->IsReadOnly ? kReadOnly : 0) | (style->IsRequired ? kRequired : 0) |
         (style->NoExport ? kNoExport : 0);
}

void AppendFlags(std::string& text, std::int64_t flags) {
  // The standard's default for this entry is zero, so leaving it out means the same as writing it.
  if (flags == 0) return;
  text.append(" /Ff ");
  AppendInteger(text, flags);
}

std::int64_t TextFieldFlags(const PdfFormFieldStyle* style) {
  std::int64_t flags = CommonFlags(style);
  if (!style) return flags;
  // A comb divides the field into MaxLength equal cells, so it has no meaning without a length or
  // together with the three other modes. The check runs before the caller starts its text.
  if (style->IsComb &&
      (!style->MaxLength() || style->IsMultiline || style->IsPassword || style->IsFileSelect)) {
    throw core::ArgumentError(
        "PDF comb text fields require MaxLength and cannot also be multiline, password, or file-select "
        "fields.",
        "style");
  }
  // The bits add up without overlapping: a required multiline field gets 2 + 4096 = 4098.
  if (style->IsMultiline) flags |= kMultiline;
  if (style->IsPassword) flags |= kPassword;
  if (style->IsFileSelect) flags |= kFileSelect;
  if (style->DoNotSpellCheck) flags |= kDoNotSpellCheck;
  if (style->DoNotScroll) flags |= kDoNotScroll;
  if (style->IsComb) flags |= kComb;
  return flags;
}

void AppendMaxLength(std::string& text, const PdfFormFieldStyle* style) {
  if (!style || !style->MaxLength()) return;
  text.append(" /MaxLen ");
  AppendInteger(text, *style->MaxLength());
}

void AppendQuadding(std::string& text, const PdfFormFieldStyle* style) {
  if (!style || !style->TextAlignment()) return;
  text.append(" /Q ");
  AppendInteger(text, PdfAcroFormDictionaryBuilder::ToQuadding(*style->TextAlignment()));
}

// Unlike the border style, this falls back to the default style when none is given, so the default
// colours can still appear. The parts are collected first, so that no empty dictionary is written
// when there is no rotation, border or background.
void AppendAppearanceCharacteristics(std::string& text, const PdfFormFieldStyle* style,
                                     std::int32_t rotation) {
  const PdfFormFieldStyle& s = OrDefault(style);
  std::string inner;
  if (rotation != 0) {
    inner.append(" /R ");
    AppendInteger(inner, rotation);
  }
  // A border colour without a width would describe a border that is not drawn, so a zero width
  // drops it; the background does not depend on the width.
  if (s.BorderColor && s.BorderWidth().Emu() > 0)
    inner.append(" /BC [").append(FormatColor(*s.BorderColor)).append("]");
  if (s.BackgroundColor) inner.append(" /BG [").append(FormatColor(*s.BackgroundColor)).append("]");
  if (!inner.empty()) text.append(" /MK <<").append(inner).append(" >>");
}

// Null means a plain solid border, for which the caller writes nothing. A solid style that carries
// a dash pattern counts as dashed, so the pattern decides over the named style.
const char* BorderStyleName(const PdfFormFieldStyle& style) {
  switch (style.BorderStyle()) {
    case PdfFormFieldBorderStyle::Solid:
      return style.BorderDashPattern() && !style.BorderDashPattern()->empty() ? "D" : nullptr;
    case PdfFormFieldBorderStyle::Dashed:
      return "D";
    case PdfFormFieldBorderStyle::Underline:
      return "U";
    case PdfFormFieldBorderStyle::Beveled:
      return "B";
    case PdfFormFieldBorderStyle::Inset:
      return "I";
  }
  return nullptr;
}

void AppendBorderStyle(std::string& text, const PdfFormFieldStyle* style) {
  if (!style || style->BorderWidth().Emu() <= 0) return;
  const char* name = BorderStyleName(*style);
  if (!name) return;
  text.append(" /BS << /S /").append(name).append(" /W ");
  AppendFormat(text, style->BorderWidth().ToPoints());
  // The first letter is enough to tell, since no other style name starts with D. A pattern of 4
  // and 2 points writes both numbers with a space between them; a dashed border without a pattern
  // gets the single number 3.
  if (name[0] == 'D') {
    text.append(" /D [");
    if (style->BorderDashPattern() && !style->BorderDashPattern()->empty()) {
      bool first = true;
      for (const core::OfficeLength value : *style->BorderDashPattern()) {
        if (!first) text.push_back(' ');
        first = false;
        AppendFormat(text, value.ToPoints());
      }
    } else {
      text.push_back('3');
    }
    text.push_back(']');
  }
  text.append(" >>");
}

// Builds a small piece of content stream: the font name and size before Tf, then the text colour
// before rg. It is put together in full before escaping, because the entry's value is one string
// and not loose operators. The font name is a resource name, which a viewer looks up in the form's
// default resources.
void AppendDefaultAppearance(std::string& text, const PdfFormFieldStyle* style, double fontSize) {
  std::u16string appearance = u"/Helv ";
  std::string number;
  AppendFormat(number, fontSize);
  appearance.append(number.begin(), number.end());
  const std::string color = FormatColor(OrDefault(style).TextColor);
  appearance.append(u" Tf ").append(color.begin(), color.end()).append(u" rg");
  text.append(PdfSyntaxEscaper::LiteralString(appearance));
}

void AppendRect(std::string& text, const WidgetRect& rect) {
  text.append(" /Rect [");
  AppendRectangleNumbers(text, rect.X1, rect.Y1, rect.X2, rect.Y2);
  text.push_back(']');
}

void AppendReference(std::string& text, std::int32_t id) {
  text.push_back(' ');
  PdfSyntaxEscaper::AppendIndirectReference(text, id);
}

void AppendNormalAppearance(std::string& text, std::int32_t id) {
  text.append(" /AP << /N");
  AppendReference(text, id);
  text.append(" >>");
}

// The result starts with a space and has no dictionary brackets, so that MergedWidget can put it
// after the annotation's type and SharedParent right after the opening brackets. Name, font size
// and flags are checked before any text is made. An empty value is allowed and still written.
std::string TextFieldEntries(const std::u16string& name, const std::u16string& value, bool includeContents,
                             const PdfFormFieldStyle* style, double fontSize) {
  RequireName(name, "name");
  RequireFontSize(fontSize, "PDF text field font size must be a positive finite number.");
  const std::int64_t flags = TextFieldFlags(style);
  std::string text = " /FT /Tx /T " + PdfSyntaxEscaper::TextString(name);
  AppendMetadata(text, style, includeContents);
  AppendFlags(text, flags);
  AppendMaxLength(text, style);
  const std::string valueText = PdfSyntaxEscaper::TextString(value);
  // The default value equals the current one, so resetting the form in a viewer brings back the
  // value written here.
  text.append(" /V ").append(valueText).append(" /DV ").append(valueText);
  return text;
}

// Checks the whole selection against the options first and formats afterwards. The two option
// switches go together in the callers: plain strings are shortened and must be unique, while given
// pairs are written in full and may repeat an export value.
std::string ChoiceFieldEntries(const std::u16string& name, const std::vector<PdfFormFieldOption>& options,
                               bool shortenOptions, bool requireUniqueOptions,
                               const ChoiceSelection& selection, bool includeContents,
                               const PdfFormFieldStyle* style, double fontSize) {
  RequireName(name, "name");
  RequireFontSize(fontSize, "PDF choice field font size must be a positive finite number.");
  if (options.empty()) throw core::ArgumentError("PDF choice field requires at least one option.", "options");
  if (!selection.IsMultiSelect && selection.Values.size() > 1)
    throw core::ArgumentError("PDF scalar choice field cannot contain multiple selected values.", "values");
  // The standard ties multiple selection to list boxes; a combo box shows a single value.
  if (selection.IsComboBox && selection.IsMultiSelect)
    throw core::ArgumentError("PDF multi-select choice fields must be list boxes, not combo boxes.",
                              "isComboBox");

  std::string optionArray;
  std::unordered_set<std::u16string> exportValues;
  for (const PdfFormFieldOption& option : options) {
    RequireName(option.DisplayText, "options");
    // The insert stands left of the condition so that it runs in both modes. Swapping the two
    // would leave the set empty for option pairs, and the value check further down would then
    // reject their selections.
    if (!exportValues.insert(option.ExportValue).second && requireUniqueOptions)
      throw core::ArgumentError("PDF choice field options must be unique.", "options");
    optionArray.push_back(' ');
    // An option that exports its own text can be a single string; otherwise it is a two-element
    // array with the export value before the displayed text. Export value r shown as Red therefore
    // needs the array, while Red exporting Red does not.
    if (shortenOptions && option.ExportValue == option.DisplayText) {
      optionArray.append(PdfSyntaxEscaper::TextString(option.ExportValue));
    } else {
      optionArray.append("[")
          .append(PdfSyntaxEscaper::TextString(option.ExportValue))
          .append(" ")
          .append(PdfSyntaxEscaper::TextString(option.DisplayText))
          .append("]");
    }
  }

  // An editable combo box takes typed text, so its value may be missing from the options. The flag
  // has no effect on a list box, neither in the check below nor in the field flags.
  const bool editable = selection.IsComboBox && style && style->IsEditable;
  std::unordered_set<std::u16string> seenValues;
  for (const std::u16string& value : selection.Values) {
    if (!editable && !exportValues.contains(value))
      throw core::ArgumentError("PDF choice field values must match the provided options.", "values");
    // Selected values must differ even where the options themselves may repeat an export value.
    if (!seenValues.insert(value).second)
      throw core::ArgumentError("PDF choice field selected values must be unique.", "values");
  }

  const std::vector<std::int32_t>& indices = selection.SelectedIndices;
  // Indices are optional, but once given there must be one for each value. They are useful when
  // two option pairs share an export value, because the value alone would not tell which row is
  // selected.
  if (!indices.empty()) {
    if (selection.IsComboBox || indices.size() != selection.Values.size()) {
      throw core::ArgumentError(
          "PDF list-box selected indices must correspond one-to-one with selected values.",
          "selectedIndices");
    }
    std::unordered_set<std::int32_t> seenIndices;
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const std::int32_t index = indices[i];
      // The order of these tests matters: the range is settled before the index is used to read an
      // option. With export values r, g, b and selected values r, b, the indices 0, 2 pass, while
      // 2, 0 throw because option 2 exports b and not r.
      if (index < 0 || static_cast<std::size_t>(index) >= options.size() ||
          !seenIndices.insert(index).second ||
          options[static_cast<std::size_t>(index)].ExportValue != selection.Values[i]) {
        throw core::ArgumentError(
            "PDF list-box selected indices must uniquely identify selected option values in order.",
            "selectedIndices");
      }
    }
  }
  // The sign is tested before the cast, which would turn a negative index into a huge unsigned
  // number. With three options the valid rows are 0 to 2.
  if (selection.TopIndex && (selection.IsComboBox || *selection.TopIndex < 0 ||
                             static_cast<std::size_t>(*selection.TopIndex) >= options.size())) {
    throw core::ArgumentOutOfRangeError("topIndex",
                                        "PDF list-box top index must refer to a provided option.");
  }

  // An editable combo box adds 131072 and 262144, which makes 393216 before the other flags.
  std::int64_t flags = CommonFlags(style);
  if (selection.IsMultiSelect) flags |= kMultiSelect;
  if (selection.IsComboBox) flags |= kCombo;
  if (style && style->DoNotSpellCheck) flags |= kDoNotSpellCheck;
  if (editable) flags |= kEdit;
  if (style && style->SortOptions) flags |= kSort;
  if (style && style->CommitOnSelectionChange) flags |= kCommitOnSelChange;

  std::string text = " /FT /Ch /T " + PdfSyntaxEscaper::TextString(name);
  AppendMetadata(text, style, includeContents);
  // A multi-select list writes its array even when nothing is selected, giving an empty array. A
  // scalar field without a selection gets no value entry at all.
  if (selection.IsMultiSelect || !selection.Values.empty()) {
    std::string valueText;
    // The form follows the mode and not the count: a multi-select list with one selected value
    // still writes an array of one.
    if (!selection.IsMultiSelect && selection.Values.size() == 1) {
      valueText = PdfSyntaxEscaper::TextString(selection.Values.front());
    } else {
      valueText = "[";
      for (std::size_t i = 0; i < selection.Values.size(); ++i) {
        if (i > 0) valueText.push_back(' ');
        valueText.append(PdfSyntaxEscaper::TextString(selection.Values[i]));
      }
      valueText.push_back(']');
    }
    text.append(" /V ").append(valueText).append(" /DV ").append(valueText);
  }
  if (!indices.empty()) {
    text.append(" /I [");
    for (std::size_t i = 0; i < indices.size(); ++i) {
      if (i > 0) text.push_back(' ');
      AppendInteger(text, indices[i]);
    }
    text.push_back(']');
  }
  if (selection.TopIndex) {
    text.append(" /TI ");
    AppendInteger(text, *selection.TopIndex);
  }
  // The options keep the order they came in, which the selected indices and the top row count on.
  // Sorting is passed on as a flag and not done here.
  text.append(" /Opt [").append(optionArray).append(" ]");
  AppendFlags(text, flags);
  return text;
}

// Export value and text are made equal, so that ChoiceFieldEntries, told to shorten, writes these
// options as plain strings again.
std::vector<PdfFormFieldOption> AsPairs(const std::vector<std::u16string>& options) {
  std::vector<PdfFormFieldOption> pairs;
  pairs.reserve(options.size());
  for (const std::u16string& option : options) pairs.push_back({option, option});
  return pairs;
}

// Field entries and annotation entries share one dictionary here, so the default appearance and
// alignment stand beside the rectangle, borders and appearance stream. Name, value and flags have
// already been checked by the function that made the entries.
std::string MergedWidget(const std::string& entries, const PdfFormFieldStyle* style, double fontSize,
                         std::int32_t normalAppearanceId, std::optional<std::int32_t> structParent,
                         const WidgetRect& rect) {
  std::string text = "<< /Type /Annot /Subtype /Widget" + entries;
  AppendRect(text, rect);
  text.append(" /F 4 /DA ");
  AppendDefaultAppearance(text, style, fontSize);
  AppendQuadding(text, style);
  AppendAppearanceCharacteristics(text, style, rect.Rotation);
  AppendBorderStyle(text, style);
  AppendNormalAppearance(text, normalAppearanceId);
  text.append(BuildStructParentEntry(structParent));
  text.append(" >>\n");
  return text;
}

void AppendKids(std::string& text, const std::vector<std::int32_t>& widgetObjectIds) {
  // A parent gets its place on the page through its kids alone, so an empty list would leave a
  // field that is shown nowhere.
  if (widgetObjectIds.empty())
    throw core::ArgumentError("PDF shared form fields require at least one widget.", "widgetObjectIds");
  std::unordered_set<std::int32_t> seen;
  text.append(" /Kids [");
  for (const std::int32_t id : widgetObjectIds) {
    // Object numbers start at 1, so an id still at zero is caught here. The list 5, 6, 5 throws at
    // its third entry.
    if (id < 1 || !seen.insert(id).second) {
      throw core::ArgumentError("PDF shared form field widget object ids must be positive and unique.",
                                "widgetObjectIds");
    }
    AppendReference(text, id);
  }
  text.append(" ]");
}

// Writes no annotation type, rectangle or appearance, since those belong to the kids. The default
// appearance and alignment stand here because kids inherit them from their parent field.
std::string SharedParent(const std::string& entries, const PdfFormFieldStyle* style, double fontSize,
                         const std::vector<std::int32_t>& widgetObjectIds) {
  std::string text = "<<" + entries + " /DA ";
  AppendDefaultAppearance(text, style, fontSize);
  AppendQuadding(text, style);
  AppendKids(text, widgetObjectIds);
  text.append(" >>\n");
  return text;
}

}  // namespace

std::string BuildTextFieldWidgetAnnotation(const std::u16string& name, const std::u16string& value,
                                           bool isChild, std::int32_t parentObjectId,
                                           std::optional<std::int32_t> structParent,
                                           const PdfFormFieldStyle* style, std::int32_t normalAppearanceId,
                                           double fontSize, const WidgetRect& rect) {
  ValidateRectangle(rect.X1, rect.Y1, rect.X2, rect.Y2);
  // For a child, the name, value and font size are neither checked nor written; they belong to the
  // parent dictionary built by BuildTextFieldDictionary. The rectangle is checked first in both
  // cases.
  if (isChild)
    return BuildChildFormWidgetAnnotation(parentObjectId, normalAppearanceId, structParent, style, rect);
  return MergedWidget(TextFieldEntries(name, value, true, style, fontSize), style, fontSize,
                      normalAppearanceId, structParent, rect);
}

// Has no default appearance string and so takes no font size: the two appearance streams passed in
// draw both states.
std::string BuildCheckBoxWidgetAnnotation(const std::u16string& name, bool isChecked,
                                          const std::u16string& exportValue,
                                          std::optional<std::int32_t> structParent,
                                          const PdfFormFieldStyle* style, std::int32_t onAppearanceId,
                                          std::int32_t offAppearanceId,
                                          const std::u16string& checkedValueName, const WidgetRect& rect) {
  ValidateRectangle(rect.X1, rect.Y1, rect.X2, rect.Y2);
  RequireName(name, "name");
  RequireName(checkedValueName, "checkedValueName");
  // Off names the unchecked state, so using it for the checked one would put the same key twice
  // into the appearance dictionary below.
  if (checkedValueName == u"Off")
    throw core::ArgumentError("PDF check box selected value name cannot be Off.", "checkedValueName");
  for (const char16_t c : checkedValueName) {
    // The name becomes a PDF name and not a text string, so a letter such as é (233) is refused
    // here.
    if (c > 126) {
      throw core::ArgumentError(
          "PDF check box selected value name must contain only ASCII PDF name characters.",
          "checkedValueName");
    }
  }
  // This one text serves as value, default value and appearance state. It must match a key of the
  // appearance dictionary exactly, which is why the checked name goes through the same escaping
  // there.
  const std::string state = isChecked ? PdfSyntaxEscaper::Name(checkedValueName) : "Off";
  // A blank export value falls back to the checked name, so the comparison further down finds no
  // difference and writes no option entry. With the checked name Yes and the export value
  // accepted, the state stays Yes and accepted goes into a one-element array.
  const std::u16string& exported = core::text::IsBlank(exportValue) ? checkedValueName : exportValue;

  std::string text = "<< /Type /Annot /Subtype /Widget /FT /Btn /T " + PdfSyntaxEscaper::TextString(name);
  AppendMetadata(text, style, true);
  AppendFlags(text, CommonFlags(style));
  text.append(" /V /").append(state).append(" /DV /").append(state);
  AppendRect(text, rect);
  text.append(" /F 4 /AS /").append(state);
  if (exported != checkedValueName)
    text.append(" /Opt [").append(PdfSyntaxEscaper::TextString(exported)).append("]");
  AppendAppearanceCharacteristics(text, style, rect.Rotation);
  AppendBorderStyle(text, style);
  // Both states are listed whichever one is current, so that a viewer can switch between them when
  // the box is clicked.
  text.append(" /AP << /N << /Off");
  AppendReference(text, offAppearanceId);
  text.append(" /").append(PdfSyntaxEscaper::Name(checkedValueName));
  AppendReference(text, onAppearanceId);
  text.append(" >> >>");
  text.append(BuildStructParentEntry(structParent));
  text.append(" >>\n");
  return text;
}

std::string BuildChoiceFieldWidgetAnnotation(const std::u16string& name,
                                             const std::vector<std::u16string>& options, bool isChild,
                                             std::int32_t parentObjectId, const ChoiceSelection& selection,
                                             std::optional<std::int32_t> structParent,
                                             const PdfFormFieldStyle* style, std::int32_t normalAppearanceId,
                                             double fontSize, const WidgetRect& rect) {
  ValidateRectangle(rect.X1, rect.Y1, rect.X2, rect.Y2);
  if (isChild)
    return BuildChildFormWidgetAnnotation(parentObjectId, normalAppearanceId, structParent, style, rect);
  // Plain strings take the strict path: repeated options throw, and the output is shortened to
  // single strings.
  return MergedWidget(
      ChoiceFieldEntries(name, AsPairs(options), true, true, selection, true, style, fontSize), style,
      fontSize, normalAppearanceId, structParent, rect);
}

std::string BuildChoiceFieldWidgetAnnotation(const std::u16string& name,
                                             const std::vector<PdfFormFieldOption>& options, bool isChild,
                                             std::int32_t parentObjectId, const ChoiceSelection& selection,
                                             std::optional<std::int32_t> structParent,
                                             const PdfFormFieldStyle* style, std::int32_t normalAppearanceId,
                                             double fontSize, const WidgetRect& rect) {
  ValidateRectangle(rect.X1, rect.Y1, rect.X2, rect.Y2);
  // As with text fields, a child skips the checks on options and selection, so faulty choice data
  // shows up when the parent is built.
  if (isChild)
    return BuildChildFormWidgetAnnotation(parentObjectId, normalAppearanceId, structParent, style, rect);
  // Pairs take the lenient path: two options may export the same value, and each is written as an
  // array even when export value and text are equal.
  return MergedWidget(ChoiceFieldEntries(name, options, false, false, selection, true, style, fontSize),
                      style, fontSize, normalAppearanceId, structParent, rect);
}

std::string BuildTextFieldDictionary(const std::u16string& name, const std::u16string& value,
                                     const PdfFormFieldStyle* style,
                                     const std::vector<std::int32_t>& widgetObjectIds, double fontSize) {
  // False leaves out the contents entry, which the kids write for themselves when the style has an
  // alternate name.
  return SharedParent(TextFieldEntries(name, value, false, style, fontSize), style, fontSize,
                      widgetObjectIds);
}

std::string BuildChoiceFieldDictionary(const std::u16string& name, const std::vector<std::u16string>& options,
                                       const ChoiceSelection& selection, const PdfFormFieldStyle* style,
                                       const std::vector<std::int32_t>& widgetObjectIds, double fontSize) {
  return SharedParent(
      ChoiceFieldEntries(name, AsPairs(options), true, true, selection, false, style, fontSize), style,
      fontSize, widgetObjectIds);
}

// The counterpart of BuildChoiceFieldDictionary for option pairs, with the same lenient rules as
// the pair overload of the widget builder.
std::string BuildSharedChoiceFieldDictionary(const std::u16string& name,
                                             const std::vector<PdfFormFieldOption>& options,
                                             const ChoiceSelection& selection, const PdfFormFieldStyle* style,
                                             const std::vector<std::int32_t>& widgetObjectIds,
                                             double fontSize) {
  return SharedParent(ChoiceFieldEntries(name, options, false, false, selection, false, style, fontSize),
                      style, fontSize, widgetObjectIds);
}

// Writes what differs from piece to piece and refers to the parent for the rest: there is no field
// type, name, value, flags or default appearance here. A style may be null; the border style and
// alternate name are then left out.
std::string BuildChildFormWidgetAnnotation(std::int32_t parentObjectId, std::int32_t normalAppearanceId,
                                           std::optional<std::int32_t> structParent,
                                           const PdfFormFieldStyle* style, const WidgetRect& rect) {
  ValidateRectangle(rect.X1, rect.Y1, rect.X2, rect.Y2);
  // Both ids end up as references in the text, and zero or less is not a valid object number, so
  // an unreserved id stops here.
  if (parentObjectId <= 0)
    throw core::ArgumentOutOfRangeError("parentObjectId", "PDF widget parent object id must be positive.");
  if (normalAppearanceId <= 0)
    throw core::ArgumentOutOfRangeError("normalAppearanceId",
                                        "PDF widget appearance object id must be positive.");
  std::string text =
      "<< /Type /Annot /Subtype /Widget /Parent " + PdfSyntaxEscaper::IndirectReference(parentObjectId);
  AppendRect(text, rect);
  text.append(" /F 4");
  // The alternate name is repeated on the kid along with the contents entry, so that the piece
  // carries its own description. The mapping name stays with the parent.
  if (style && HasText(style->AlternateName)) {
    text.append(" /TU ").append(PdfSyntaxEscaper::TextString(*style->AlternateName));
    AppendContentsEntry(text, style->AlternateName);
  }
  // Rotation and border are written per widget because the pieces of one field can have different
  // rectangles and turns.
  AppendAppearanceCharacteristics(text, style, rect.Rotation);
  AppendBorderStyle(text, style);
  AppendNormalAppearance(text, normalAppearanceId);
  text.append(BuildStructParentEntry(structParent));
  text.append(" >>\n");
  return text;
}

}  // namespace marlune::pdf::PdfAnnotationDictionaryBuilder
