/*
 * Compares the dictionaries of interactive form fields with exact PDF text, and their refusals
 * with exact parameter names and messages. Widget builders join a field's name, value, flags,
 * style and appearance object into one annotation. A field shown in several places is split
 * instead: a parent dictionary holds name and value, and its kid widgets point to it. The AcroForm
 * dictionary lists the fields and supplies the default font, while the appearance stream
 * dictionaries describe the drawings the widgets refer to. Object numbers are plain integers here,
 * since no file is written.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"
#include "pdf/writer/forms/PdfWidgetAnnotations.h"

namespace marlune::pdf {
namespace {

using core::ArgumentError;
using pdftest::ExpectError;
using pdftest::Pt;
namespace Widgets = PdfAnnotationDictionaryBuilder;
namespace AcroForm = PdfAcroFormDictionaryBuilder;

// Left, bottom, right and top, so the widget is 150 by 20 points.
const Widgets::WidgetRect kRect{72, 700, 222, 720};

// The defaults describe a list box with single selection and no stated indices or first row.
Widgets::ChoiceSelection Selection(std::vector<std::u16string> values, std::vector<std::int32_t> indices = {},
                                   std::optional<std::int32_t> topIndex = std::nullopt,
                                   bool multiSelect = false, bool comboBox = false) {
  Widgets::ChoiceSelection selection;
  selection.Values = std::move(values);
  selection.SelectedIndices = std::move(indices);
  selection.TopIndex = topIndex;
  selection.IsMultiSelect = multiSelect;
  selection.IsComboBox = comboBox;
  return selection;
}

// Object 5 draws the checked state and object 6 the unchecked one; "Yes" is the name of the
// checked state.
std::string CheckBox(bool checked, const std::u16string& exportValue,
                     const PdfFormFieldStyle* style = nullptr) {
  return Widgets::BuildCheckBoxWidgetAnnotation(u"Onay", checked, exportValue, std::nullopt, style, 5, 6,
                                                u"Yes", kRect);
}

TEST(WriterFormFieldDictionaries, CheckBoxWidgetsNameBothStatesAndTheirExportValue) {
  EXPECT_EQ(
      CheckBox(false, u""),
      "<< /Type /Annot /Subtype /Widget /FT /Btn /T <4F6E6179> /V /Off /DV /Off /Rect [72 700 222 720] /F 4 "
      "/AS /Off /MK << /BC [0.75 0.75 0.75] /BG [1 1 1] >> /AP << /N << /Off 6 0 R /Yes 5 0 R >> >> >>\n");
  // The state name goes into /V, /DV and /AS, where it must match a key under /AP /N for the
  // viewer to find the drawing. The export value stands apart in /Opt, which is left out when it
  // is empty, as in the first check.
  EXPECT_NE(CheckBox(true, u"1").find(" /V /Yes /DV /Yes "), std::string::npos);
  EXPECT_NE(CheckBox(true, u"1").find(" /AS /Yes /Opt [<31>] /MK"), std::string::npos);

  // "Off" already names the unchecked state, so both drawings would share one key.
  ExpectError<ArgumentError>(
      [] { Widgets::BuildCheckBoxWidgetAnnotation(u"c", true, u"", {}, nullptr, 5, 6, u"Off", kRect); },
      "checkedValueName", "PDF check box selected value name cannot be Off.");
  ExpectError<ArgumentError>(
      [] {
        // The dotless i at the end is outside ASCII, which is enough to refuse the whole name.
        Widgets::BuildCheckBoxWidgetAnnotation(u"c", true, u"", {}, nullptr, 5, 6, u"Evet\u0131", kRect);
      },
      "checkedValueName", "PDF check box selected value name must contain only ASCII PDF name characters.");
}

TEST(WriterFormFieldDictionaries, StylesWriteFlagsMetadataAndBorders) {
  // Each case looks for one fragment that must appear and, if given, one that must not.
  struct Case {
    const char* what;
    std::function<void(PdfFormFieldStyle&)> set;
    std::string present;
    std::string absent;
  };
  // A default solid border needs no /BS entry, and flags that add up to zero leave /Ff out. A
  // dashed border without its own pattern gets [3], and a border of width 0 also loses its colour
  // entry.
  const Case cases[] = {
      {"default style", [](PdfFormFieldStyle&) {}, " /MK << /BC [0.75 0.75 0.75] /BG [1 1 1] >>", " /BS"},
      {"dashed without pattern",
       [](PdfFormFieldStyle& s) { s.SetBorderStyle(PdfFormFieldBorderStyle::Dashed); },
       " /BS << /S /D /W 1 /D [3] >>", " /Ff"},
      {"solid with pattern",
       [](PdfFormFieldStyle& s) {
         // A pattern turns a border into a dashed one even though its style was left solid.
         s.SetBorderDashPattern(std::vector{Pt(2), Pt(1.5)});
       },
       " /BS << /S /D /W 1 /D [2 1.5] >>", ""},
      {"no border width", [](PdfFormFieldStyle& s) { s.SetBorderWidth(Pt(0)); }, " /MK << /BG [1 1 1] >>",
       " /BC"},
      {"beveled", [](PdfFormFieldStyle& s) { s.SetBorderStyle(PdfFormFieldBorderStyle::Beveled); },
       " /BS << /S /B /W 1 >>", ""},
      {"flags and length",
       [](PdfFormFieldStyle& s) {
         // The flags are added up: 1 for read-only, 4096 for multiline and 8388608 for no
         // scrolling make 8392705.
         s.IsReadOnly = true;
         s.IsMultiline = true;
         s.DoNotScroll = true;
         s.SetMaxLength(8);
       },
       " /Ff 8392705 /MaxLen 8 /V", ""},
      {"metadata and quadding",
       [](PdfFormFieldStyle& s) {
         // This name starts with a letter outside ASCII, so it is written as UTF-16 with a leading
         // FEFF, while "map" stays at one byte per character. The alternate name fills both /TU
         // and /Contents.
         s.AlternateName = u"İpucu";
         s.MappingName = u"map";
         s.SetTextAlignment(PdfFormFieldTextAlignment::Right);
       },
       " /TU <FEFF01300070007500630075> /TM <6D6170> /Contents <FEFF01300070007500630075>", ""},
  };
  for (const Case& c : cases) {
    PdfFormFieldStyle style;
    c.set(style);
    const std::string text =
        Widgets::BuildTextFieldWidgetAnnotation(u"Ad", u"Ali", false, 0, std::nullopt, &style, 9, 10, kRect);
    EXPECT_NE(text.find(c.present), std::string::npos) << c.what << ": " << text;
    // An empty string is found at position 0 in any text, so without this check a case that
    // forbids nothing would fail.
    if (!c.absent.empty()) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << c.what << ": " << text;
    }
  }

  // The maximum length gives the number of comb cells, so a comb without one cannot be laid out.
  PdfFormFieldStyle comb;
  comb.IsComb = true;
  ExpectError<ArgumentError>(
      [&] { Widgets::BuildTextFieldWidgetAnnotation(u"Ad", u"", false, 0, {}, &comb, 9, 10, kRect); },
      "style",
      "PDF comb text fields require MaxLength and cannot also be multiline, password, or file-select "
      "fields.");
}

TEST(WriterFormFieldDictionaries, TextWidgetsStandAloneOrAsKidsOfAParent) {
  // A stand-alone widget is field and annotation in one, so it carries type, name, value and
  // default value itself. The parent number 0 is accepted because the kid flag is false.
  EXPECT_EQ(
      Widgets::BuildTextFieldWidgetAnnotation(u"Tarih", u"2025-01-14", false, 0, std::nullopt, nullptr, 9, 10,
                                              kRect),
      "<< /Type /Annot /Subtype /Widget /FT /Tx /T <5461726968> /V <323032352D30312D3134> /DV "
      "<323032352D30312D3134> /Rect [72 700 222 720] /F 4 /DA (/Helv 10 Tf 0 0 0 rg) /MK << /BC [0.75 0.75 "
      "0.75] /BG [1 1 1] >> /AP << /N 9 0 R >> >>\n");
  // A kid leaves out /FT, /T, /V and /DA, which its parent holds, so the name and value passed in
  // do not appear. Structure parent 0 is a real key and is written; an empty optional is what
  // leaves it out.
  EXPECT_EQ(Widgets::BuildTextFieldWidgetAnnotation(u"Tarih", u"", true, 3, 0, nullptr, 9, 10, kRect),
            "<< /Type /Annot /Subtype /Widget /Parent 3 0 R /Rect [72 700 222 720] /F 4 /MK << /BC [0.75 "
            "0.75 0.75] "
            "/BG [1 1 1] >> /AP << /N 9 0 R >> /StructParent 0 >>\n");
  // The parent has no rectangle or appearance of its own; its kids 7 and 8 do.
  EXPECT_EQ(
      Widgets::BuildTextFieldDictionary(u"Tarih", u"x", nullptr, {7, 8}, 10.5),
      "<< /FT /Tx /T <5461726968> /V <78> /DV <78> /DA (/Helv 10.5 Tf 0 0 0 rg) /Kids [ 7 0 R 8 0 R ] >>\n");

  ExpectError<ArgumentError>([] { Widgets::BuildTextFieldDictionary(u"T", u"", nullptr, {}, 10); },
                             "widgetObjectIds", "PDF shared form fields require at least one widget.");
  ExpectError<ArgumentError>(
      [] {
        // A widget listed twice would be two kids with one object, so repeated numbers are refused
        // as well as numbers below 1.
        Widgets::BuildTextFieldDictionary(u"T", u"", nullptr, {7, 7}, 10);
      },
      "widgetObjectIds", "PDF shared form field widget object ids must be positive and unique.");
  ExpectError<core::ArgumentOutOfRangeError>(
      [] { Widgets::BuildChildFormWidgetAnnotation(0, 9, {}, nullptr, kRect); }, "parentObjectId",
      "PDF widget parent object id must be positive.");
  // Here 9 is the appearance object and 0 the font size that is refused.
  ExpectError<core::ArgumentOutOfRangeError>(
      [] { Widgets::BuildTextFieldWidgetAnnotation(u"T", u"", false, 0, {}, nullptr, 9, 0, kRect); },
      "fontSize", "PDF text field font size must be a positive finite number.");
}

TEST(WriterFormFieldDictionaries, ChoiceFieldsCheckTheirSelection) {
  // Option pairs are written as export value and display text, even where both are equal, as for
  // B. /V holds the export value, and 131072 is the combo box flag.
  const auto dropDown = Selection({u"A"}, {}, std::nullopt, false, true);
  EXPECT_EQ(Widgets::BuildChoiceFieldWidgetAnnotation(
                u"L", std::vector<PdfFormFieldOption>{{u"A", u"Alpha"}, {u"B", u"B"}}, false, 0, dropDown,
                std::nullopt, nullptr, 4, 10, kRect),
            "<< /Type /Annot /Subtype /Widget /FT /Ch /T <4C> /V <41> /DV <41> /Opt [ [<41> <416C706861>] "
            "[<42> <42>] "
            "] /Ff 131072 /Rect [72 700 222 720] /F 4 /DA (/Helv 10 Tf 0 0 0 rg) /MK << /BC [0.75 0.75 0.75] "
            "/BG [1 "
            "1 1] >> /AP << /N 4 0 R >> >>\n");

  const std::vector<std::u16string> abc{u"a", u"b", u"c"};
  // The selection keeps the order it was given: b, a with indices 1, 0. Index by index it must
  // match the values. Plain options are written as single strings, and 2097152 is the flag for
  // multiple selection.
  const auto list = Selection({u"b", u"a"}, {1, 0}, 0, true);
  const std::string listText = Widgets::BuildChoiceFieldWidgetAnnotation(u"L", abc, false, 0, list,
                                                                         std::nullopt, nullptr, 4, 10, kRect);
  EXPECT_NE(
      listText.find(" /V [<62> <61>] /DV [<62> <61>] /I [1 0] /TI 0 /Opt [ <61> <62> <63> ] /Ff 2097152"),
      std::string::npos)
      << listText;

  // An editable combo box may hold a value that is not among its options. Its flags are 131072 +
  // 262144 = 393216.
  PdfFormFieldStyle editable;
  editable.IsEditable = true;
  const auto custom = Selection({u"z"}, {}, std::nullopt, false, true);
  EXPECT_NE(
      Widgets::BuildChoiceFieldWidgetAnnotation(u"L", abc, false, 0, custom, {}, &editable, 4, 10, kRect)
          .find(" /Ff 393216"),
      std::string::npos);

  struct Refusal {
    Widgets::ChoiceSelection selection;
    std::vector<std::u16string> options;
    std::string param;
    std::string message;
  };
  // The first case is the same value "z" without the editable flag. In the second, index 0 is
  // option "a" while the first value is "b", so the counts agree but the pairing does not. Top
  // index 3 is one past the last of three options. Top index 0 would be in range, but a combo box
  // has no first visible row, so it is refused with the same message.
  const Refusal refusals[] = {
      {Selection({u"z"}, {}, std::nullopt, false, true), abc, "values",
       "PDF choice field values must match the provided options."},
      {Selection({u"b", u"a"}, {0, 1}, std::nullopt, true), abc, "selectedIndices",
       "PDF list-box selected indices must uniquely identify selected option values in order."},
      {Selection({u"b", u"a"}, {1}, std::nullopt, true), abc, "selectedIndices",
       "PDF list-box selected indices must correspond one-to-one with selected values."},
      {Selection({u"a", u"b"}), abc, "values",
       "PDF scalar choice field cannot contain multiple selected values."},
      {Selection({u"a"}), {u"a", u"a"}, "options", "PDF choice field options must be unique."},
      {Selection({u"a"}, {}, 3), abc, "topIndex", "PDF list-box top index must refer to a provided option."},
      {Selection({u"a"}, {}, 0, false, true), abc, "topIndex",
       "PDF list-box top index must refer to a provided option."},
  };
  for (const Refusal& r : refusals) {
    // Both the parameter name and the message are compared, so rewording a message in the builder
    // means changing it here too.
    ExpectError<ArgumentError>(
        [&] {
          Widgets::BuildChoiceFieldWidgetAnnotation(u"L", r.options, false, 0, r.selection, {}, nullptr, 4,
                                                    10, kRect);
        },
        r.param, r.message);
  }
  // Option pairs may repeat an export value.
  EXPECT_NO_THROW(Widgets::BuildSharedChoiceFieldDictionary(
      u"L", std::vector<PdfFormFieldOption>{{u"1", u"One"}, {u"1", u"Bir"}},
      Selection({u"1"}, {}, std::nullopt, false, true), nullptr, {5}, 10));
}

TEST(WriterFormFieldDictionaries, AcroFormAndAppearanceStreamDictionaries) {
  // Without an alignment there is no /Q entry; centred text adds /Q 1. Font object 3 becomes
  // /Helv, the name that the default appearance string uses.
  EXPECT_EQ(AcroForm::BuildAcroFormDictionary({4, 9}, 3, std::nullopt),
            "<< /Fields [ 4 0 R 9 0 R ] /NeedAppearances false /DR << /Font << /Helv 3 0 R >> >> /DA (/Helv "
            "10 Tf 0 "
            "g) >>\n");
  EXPECT_NE(AcroForm::BuildAcroFormDictionary({4}, 3, PdfFormFieldTextAlignment::Center).find(" /Q 1 >>"),
            std::string::npos);
  ExpectError<ArgumentError>([] { AcroForm::BuildAcroFormDictionary({}, 3, std::nullopt); }, "fieldObjectIds",
                             "PDF AcroForm dictionary requires at least one field object.");

  EXPECT_EQ(AcroForm::BuildCheckBoxAppearanceStreamDictionary(40, 12, 12),
            "<< /Type /XObject /Subtype /Form /BBox [0 0 12 12] /Length 40 >>");
  // A font name may come with or without its leading slash and is written with exactly one. The
  // fonts keep the order of the list.
  EXPECT_EQ(AcroForm::BuildTextFieldAppearanceStreamDictionary({{"/F1", 7}, {"Helv", 3}}, 88, 150.5, 20),
            "<< /Type /XObject /Subtype /Form /BBox [0 0 150.5 20] /Resources << /Font << /F1 7 0 R /Helv 3 "
            "0 R >> >> "
            "/Length 88 >>");
  // No fonts means no /Resources entry at all, and a length of 0 is valid for an empty drawing.
  EXPECT_EQ(AcroForm::BuildTextFieldAppearanceStreamDictionary({}, 0, 1, 1),
            "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Length 0 >>");
  ExpectError<core::ArgumentOutOfRangeError>(
      [] {
        // Object number 0 is the head of the free list in a PDF file and cannot be a font.
        AcroForm::BuildTextFieldAppearanceStreamDictionary({{"F1", 0}}, 1, 1, 1);
      },
      "fontResources", "PDF appearance font resource object id must be positive.");
  // Lengths may be 0 but not negative, while box sides must be greater than 0.
  ExpectError<core::ArgumentOutOfRangeError>(
      [] { AcroForm::BuildCheckBoxAppearanceStreamDictionary(-1, 1, 1); }, "contentLength",
      "PDF appearance stream length cannot be negative.");
  ExpectError<core::ArgumentOutOfRangeError>(
      [] { AcroForm::BuildCheckBoxAppearanceStreamDictionary(1, 0, 1); }, "width",
      "Parameter 'width' must be a finite positive number.");
}

}  // namespace
}  // namespace marlune::pdf
