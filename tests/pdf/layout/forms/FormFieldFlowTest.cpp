/*
 * Adds check box, text and choice fields to a document as blocks of their own, saves it to memory
 * and compares the raw PDF text with dictionaries and rectangles worked out from the page options.
 * Expected positions follow the flow: each block starts below the one before it, with the spacing
 * between them added. Appearance streams are read only after qpdf has unpacked them, so those
 * checks and the tool checks are skipped where the tools are missing. The last tests cover what a
 * save refuses, narrows or leaves out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "../../PdfTestSupport.h"
#include "../../writer/WriterTestPages.h"
#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/forms/FormFieldBlocks.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"
#include "pdf/writer/content/PdfNumberFormatter.h"

namespace marlune::pdf {
namespace {

std::string Save(PdfDocument& document) {
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Uses the writer's own number formatter, so the text can be matched byte for byte. Each number
// leaves a blank behind it, and the last blank is turned into the closing bracket.
std::string Rect(double x1, double y1, double x2, double y2) {
  std::string text = "/Rect [";
  for (const double value : {x1, y1, x2, y2}) text += PdfNumberFormatter::FixedDecimals(3, value) + " ";
  text.back() = ']';
  return text;
}

// Fixes the size at 12 pt and the checked state's name at Yes; the rectangles and the /V and /AS
// entries expected below rest on both.
std::shared_ptr<CheckBoxBlock> Box(const std::u16string& name, bool checked, PdfAlign align, double before,
                                   double after) {
  return std::make_shared<CheckBoxBlock>(name, checked, 12, align, before, after, u"Yes", nullptr);
}

TEST(FormFieldFlow, CheckBoxBlocksBecomeWidgetsOfOneAcroForm) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetMargins(PdfPageMargins(pdftest::Pt(50), pdftest::Pt(60), pdftest::Pt(50), pdftest::Pt(60)));
  const double left = options->MarginLeft().ToPoints();
  // PDF measures y from the bottom of the page, so the frame's top is the page height less the top
  // margin.
  const double top = options->PageHeight().ToPoints() - options->MarginTop().ToPoints();
  const double width = options->PageWidth().ToPoints() - left - options->MarginRight().ToPoints();
  PdfDocument document(options);
  document.AddBlock(Box(u"Onay", true, PdfAlign::Left, 10, 4));
  document.AddBlock(Box(u"Red", false, PdfAlign::Center, 2, 0));
  const std::string file = Save(document);

  // No spacing before at the top of the frame; 4 after and 2 before between.
  EXPECT_NE(file.find("/FT /Btn /T <4F6E6179> /V /Yes /DV /Yes " + Rect(left, top - 12, left + 12, top) +
                      " /F 4 /AS /Yes /MK << /BC [0.75 0.75 0.75] /BG [1 1 1] >> /AP << /N << /Off"),
            std::string::npos);
  const double x = left + (width - 12) / 2;
  // The first box is 12 high, and the 4 after it and the 2 before the next are summed, not reduced
  // to the larger: 12 + 6 = 18 below the top.
  const double second = top - 12 - 6;
  EXPECT_NE(
      file.find("/T <526564> /V /Off /DV /Off " + Rect(x, second - 12, x + 12, second) + " /F 4 /AS /Off"),
      std::string::npos);
  // This offset is the start of the form dictionary, and the next search begins there so that an
  // earlier match cannot satisfy it.
  const std::size_t acroForm = file.find("<< /Fields [ ");
  ASSERT_NE(acroForm, std::string::npos);
  EXPECT_NE(file.find("/NeedAppearances false /DR << /Font << /Helv ", acroForm), std::string::npos);
  EXPECT_NE(file.find("/AcroForm "), std::string::npos);

  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdfinfo"))
    GTEST_SKIP() << "qpdf or pdfinfo is not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-form-fields.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + path.string());
  EXPECT_EQ(check.Status, 0) << check.Output;
  const writertest::ToolRun info = writertest::RunTool("pdfinfo " + path.string());
  std::filesystem::remove(path);
  EXPECT_NE(info.Output.find("AcroForm"), std::string::npos) << info.Output;
}

// The appearance streams, decompressed by qpdf; empty without qpdf.
std::string Uncompressed(const std::string& file, const std::string& name) {
  // The empty result is the caller's signal to skip, so it must not be taken for a file without
  // appearances.
  if (!writertest::ToolAvailable("qpdf")) return {};
  const auto path = writertest::SaveTemporary(file, name);
  const auto plain = path.string() + ".qdf";
  const writertest::ToolRun run =
      writertest::RunTool("qpdf --qdf --object-streams=disable " + path.string() + " " + plain);
  std::ifstream in(plain, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();  // Windows removes no file that is still open
  std::filesystem::remove(path);
  std::filesystem::remove(plain);
  return text;
}

TEST(FormFieldFlow, TextAndChoiceBlocksShowTheirValuesInTheirAppearances) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetMargins(PdfPageMargins(pdftest::Pt(72), pdftest::Pt(72), pdftest::Pt(72), pdftest::Pt(72)));
  PdfDocument document(options);
  document.AddBlock(std::make_shared<TextFieldBlock>(u"WordDatePicker.1", 150, 20, u"2025-01-14",
                                                     PdfAlign::Left, 10, 0, 4, nullptr));
  auto combo = std::make_shared<PdfFormFieldStyle>();
  combo->ShowDropDownArrow = true;
  document.AddBlock(std::make_shared<ChoiceFieldBlock>(
      u"WordDropDownList.1", std::vector<std::u16string>{u"Evet", u"S\u00ED"},
      std::vector<std::u16string>{u"S\u00ED"}, 150, 20, PdfAlign::Left, 10, 2, 0, true, false, combo));
  const std::string file = Save(document);
  const double top = options->PageHeight().ToPoints() - 72;
  // The value is plain ASCII and is written as one byte per character in hex, the same in /V and
  // /DV. The box spans 72 to 72 + 150 = 222.
  EXPECT_NE(file.find("/FT /Tx /T <576F7264446174655069636B65722E31> /V <323032352D30312D3134> /DV "
                      "<323032352D30312D3134> " +
                      Rect(72, top - 20, 222, top) +
                      " /F 4 /DA (/Helv 10 Tf 0 0 0 rg) /MK << /BC [0.75 0.75 0.75] /BG [1 1 1] >> /AP"),
            std::string::npos);
  // 20 for the text field's height, 4 after it and 2 before the choice field.
  const double second = top - 26;
  EXPECT_NE(file.find("/V <FEFF005300ED> /DV <FEFF005300ED> /Opt [ <45766574> "
                      "<FEFF005300ED> ] /Ff 131072 " +
                      Rect(72, second - 20, 222, second)),
            std::string::npos);

  const std::string plain = Uncompressed(file, "marlune-form-text.pdf");
  if (plain.empty()) GTEST_SKIP() << "qpdf is not installed; the appearances were not read";
  // The 1 pt border is stroked along a rectangle moved in by half its width, 0.5 0.5 149 19, so
  // that its outer edge falls on the 150 by 20 box and is not cut off.
  EXPECT_NE(plain.find("1 1 1 rg 0 0 150 20 re f\n0.75 0.75 0.75 RG 1 w 0.5 0.5 149 19 re S\n"),
            std::string::npos);
  EXPECT_NE(plain.find("/Helv 10 Tf"), std::string::npos);
  EXPECT_NE(plain.find("1 0 0 1 3 6 Tm"), std::string::npos);
  // The arrow is a triangle pointing down, 6.4 wide and 3.2 high, centred on x = 150 - 10 = 140
  // and on half the height, y = 10. Only the choice field asks for it through its style.
  EXPECT_NE(plain.find("0 0 0 rg 136.8 11.6 m 143.2 11.6 l 140 8.4 l h f"), std::string::npos);
}

// The appearances are written in WinAnsi Helvetica: a value beyond it with
// no font to write it stops the save instead of losing its letters.
TEST(FormFieldFlow, ValuesNoFontWritesStopTheSave) {
  const std::vector<std::u16string> choices{u"Evet", u"Hay\u0131r"};
  PdfDocument text(std::make_shared<PdfCreateOptions>());
  text.AddBlock(std::make_shared<TextFieldBlock>(u"Ad", 150, 20, u"I\u011Fd\u0131r", PdfAlign::Left, 10, 0, 4,
                                                 nullptr));
  PdfDocument choice(std::make_shared<PdfCreateOptions>());
  // The selected value Evet could be written; it is the unselected second option that cannot. All
  // options are therefore checked, not just the one shown.
  choice.AddBlock(std::make_shared<ChoiceFieldBlock>(u"Cevap", choices, std::vector<std::u16string>{u"Evet"}, 150,
                                                     20, PdfAlign::Left, 10, 2, 0, true, false, nullptr));
  for (PdfDocument* document : {&text, &choice})
    EXPECT_THROW(Save(*document), PdfTextEncodingPreflightException);
}

TEST(FormFieldFlow, NamesMustBeUniqueAndBoxesFitTheFrame) {
  PdfDocument repeated(std::make_shared<PdfCreateOptions>());
  repeated.AddBlock(Box(u"Onay", true, PdfAlign::Left, 0, 0));
  repeated.AddBlock(Box(u"Onay", false, PdfAlign::Left, 0, 0));
  // Adding both blocks succeeds and the clash surfaces in the save, so names are compared across
  // the whole document and not block by block.
  pdftest::ExpectError<core::ArgumentError>([&] { Save(repeated); }, "pages",
                                            "PDF generated form field names must be unique: Onay");

  PdfDocument wide(std::make_shared<PdfCreateOptions>());
  wide.AddBlock(
      std::make_shared<CheckBoxBlock>(u"Geniş", false, 2000, PdfAlign::Left, 0, 0, u"Yes", nullptr));
  pdftest::ExpectError<core::ArgumentError>([&] { Save(wide); }, "",
                                            "Check box width exceeds the available page content width.");

  // A text field wider than the frame is narrowed to it.
  auto narrowOptions = std::make_shared<PdfCreateOptions>();
  // Leaves a frame of exactly 126 pt for a field of 150. The narrowed field fills the frame, so
  // centring has nothing to share out and the left edge is the margin itself; the height stays 20.
  const double margin = (narrowOptions->PageWidth().ToPoints() - 126) / 2;
  narrowOptions->SetMargins(
      PdfPageMargins(pdftest::Pt(margin), pdftest::Pt(72), pdftest::Pt(margin), pdftest::Pt(72)));
  PdfDocument narrow(narrowOptions);
  narrow.AddBlock(std::make_shared<TextFieldBlock>(u"Tarih", 150, 20, u"2025-01-14", PdfAlign::Center, 10, 0,
                                                   4, nullptr));
  const double top = narrowOptions->PageHeight().ToPoints() - 72;
  EXPECT_NE(Save(narrow).find(Rect(margin, top - 20, margin + 126, top)), std::string::npos);

  PdfDocument plain(std::make_shared<PdfCreateOptions>());
  plain.AddBlock(std::make_shared<SpacerBlock>(10));
  // A document without fields must not carry an empty form.
  EXPECT_EQ(Save(plain).find("/AcroForm"), std::string::npos);
}

}  // namespace
}  // namespace marlune::pdf
