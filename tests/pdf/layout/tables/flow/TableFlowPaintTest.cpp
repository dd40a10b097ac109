#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "pdf/layout/tables/flow/TableFlowTestSupport.h"
#include "pdf/writer/PageRaster.h"

using namespace flowtest;
using marlune::core::OfficeColor;

namespace {

const OfficeColor kNavy(31, 56, 100);
const OfficeColor kPale(200, 215, 240);
const OfficeColor kRed(220, 0, 0);
const OfficeColor kBlue(0, 0, 220);
const OfficeColor kGrey(120, 120, 120);
constexpr double kLeft = 56.7;
constexpr int kBodyRows = 60;

std::u16string Label(int number) {
  std::string text = "R";
  if (number < 100) text += '0';
  if (number < 10) text += '0';
  text += std::to_string(number);
  return marlune::core::text::Utf8ToUtf16(text);
}

PdfCellBorderSidePtr Side(const OfficeColor& color) {
  auto side = std::make_shared<PdfCellBorderSide>();
  side->Color = color;
  return side;
}

// A filled header over banded body rows that cross a page, their borders
// collapsed: the first column's cells meet with a Specified red bottom over
// an Unspecified blue top; the last row, 8 pt high, ends in rounded corners.
std::shared_ptr<TableBlock> BandedTable() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Pt(10));
  style->SetHeaderFontSize(Pt(10));
  style->SetCellPaddingY(Pt(2));
  style->SetColumnWidths({Pt(100), Pt(100), Pt(100)});
  style->SetHeaderRowCount(1);
  style->HeaderFill = kNavy;
  style->AlternateRowFill = kPale;
  style->BorderColor = kGrey;
  style->SetCornerRadius(Pt(6));
  style->CollapseBorders = true;
  PdfTableRows rows{{tabletest::Cell(u"Head"), tabletest::Cell(u"Mid"), tabletest::Cell(u"End")}};
  PdfTableCellBorderMap borders;
  for (int i = 1; i <= kBodyRows; ++i) {
    rows.push_back({tabletest::Cell(Label(i)), tabletest::Cell(u"x"), tabletest::Cell(u"y")});
    auto border = std::make_shared<PdfCellBorder>();
    border->SetColor(std::nullopt);
    border->Top = Side(kBlue);
    border->Bottom = Side(kRed);
    border->BottomPriority = PdfCellBorderPriority::Specified;
    borders[{i, 0}] = border;
  }
  rows.push_back({tabletest::Cell(u""), tabletest::Cell(u""), tabletest::Cell(u"")});
  std::vector<std::optional<marlune::core::OfficeLength>> fixed(rows.size());
  fixed.back() = Pt(8);
  style->SetFixedRowHeights(fixed);
  style->SetCellBorders(borders);
  return std::make_shared<TableBlock>(&rows, style);
}

struct RenderedTable {
  CheckedPdf Pdf;
  std::vector<writertest::Raster> Pages;
};

RenderedTable Render(const std::string& file) {
  RenderedTable rendered;
  rendered.Pdf = Check(file, "marlune-banded-table.pdf");
  if (rendered.Pdf.ToolsMissing || !writertest::ToolAvailable("pdftoppm")) return rendered;
  const auto path = writertest::SaveTemporary(file, "marlune-banded-table.pdf");
  const auto prefix = path.parent_path() / (path.stem().string() + "-page");
  const auto render = writertest::RunTool("pdftoppm -r 144 " + path.string() + " " + prefix.string());
  std::filesystem::remove(path);
  EXPECT_EQ(render.Status, 0) << render.Output;
  for (int page = 1; page <= rendered.Pdf.Pages; ++page) {
    const std::string ppm = prefix.string() + "-" + std::to_string(page) + ".ppm";
    rendered.Pages.push_back(writertest::ReadPpm(ppm));
    rendered.Pages.back().PageHeight = rendered.Pages.back().Height / 2.0;
    std::filesystem::remove(ppm);
  }
  return rendered;
}

// The page point under a word's middle (y from the bottom).
double MiddleY(const CheckedPdf& pdf, const Word& word) {
  return pdf.PageHeight - 0.5 * (word.YMin + word.YMax);
}

bool AnyPixel(const writertest::Raster& page, double x, double y1, double y2,
              bool (writertest::Raster::*test)(double, double) const) {
  for (double y = y1; y <= y2; y += 0.25)
    if ((page.*test)(x, y)) return true;
  return false;
}

}  // namespace

TEST(TableFlowPaintTest, FillsBandsCollapsedEdgesAndCornersAcrossPages) {
  PdfDocument document(PageOptions());
  document.AddTableBlock(BandedTable());
  const RenderedTable rendered = Render(Save(document));
  const CheckedPdf& pdf = rendered.Pdf;
  if (pdf.ToolsMissing || rendered.Pages.empty()) GTEST_SKIP() << "poppler or qpdf is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  ASSERT_EQ(pdf.Pages, 2);

  // The header is filled on each page, where its word stands.
  const auto heads = Find(pdf, "Mid");
  ASSERT_EQ(heads.size(), 2u);
  for (const Word* head : heads) {
    const unsigned char* p = rendered.Pages[head->Page - 1].At(kLeft + 150 + 30, MiddleY(pdf, *head));
    EXPECT_TRUE(p[0] < 80 && p[2] > p[0] + 40) << "page " << head->Page;
  }

  std::vector<const Word*> labels;
  for (const Word& word : pdf.Words)
    if (word.Text.size() == 4 && word.Text[0] == 'R') labels.push_back(&word);
  ASSERT_EQ(labels.size(), static_cast<std::size_t>(kBodyRows));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Word& word = *labels[i];
    const writertest::Raster& page = rendered.Pages[word.Page - 1];
    // The second, fourth, ... body rows are banded, counted over pages.
    const unsigned char* p = page.At(kLeft + 150 + 30, MiddleY(pdf, word));
    const bool banded = p[2] > 230 && p[0] < 215;
    EXPECT_EQ(banded, i % 2 == 1) << word.Text;
    // Between two rows of one page the first column's edge is red, never blue.
    if (i + 1 < labels.size() && labels[i + 1]->Page == word.Page) {
      const double low = MiddleY(pdf, *labels[i + 1]);
      const double high = MiddleY(pdf, word);
      EXPECT_TRUE(AnyPixel(page, kLeft + 50, low, high, &writertest::Raster::IsRed)) << word.Text;
      EXPECT_FALSE(AnyPixel(page, kLeft + 50, low, high, &writertest::Raster::IsBlue)) << word.Text;
    }
  }

  // The first fragment ends square on page 1; the last row rounds the
  // table's bottom corners with a radius of 4 (half its 8 pt height).
  for (const int number : {1, 2}) {
    const Word* last = nullptr;
    for (const Word* label : labels)
      if (label->Page == number) last = label;
    ASSERT_NE(last, nullptr);
    const writertest::Raster& page = rendered.Pages[number - 1];
    double bottom = MiddleY(pdf, *last) - 30;
    while (page.IsWhite(kLeft + 180, bottom) && bottom < MiddleY(pdf, *last)) bottom += 0.25;
    const bool cornerInked =
        !page.IsWhite(kLeft + 0.25, bottom) || !page.IsWhite(kLeft + 0.25, bottom + 0.25);
    EXPECT_EQ(cornerInked, number == 1) << "page " << number;
    EXPECT_FALSE(page.IsWhite(kLeft + 0.25, bottom + 5)) << "page " << number;
  }
}

// A field in a cell whose text reads upwards stands on the cell's turned
// box and reads upwards too: its appearance keeps the field's own size and
// the widget turns it by a quarter.
TEST(TableFlowPaintTest, AFieldInATurnedCellTurnsWithItsText) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetFontSize(Pt(10));
  style->SetColumnWidths({Pt(100), Pt(100)});
  PdfTableCell::Parameters turned;
  turned.Runs = {tabletest::Text(u"Onay")};
  turned.TextRotation = 90;
  turned.FormFields = {PdfTableCellFormField::TextField(u"WordTableDatePicker.1", u"2025-01-14", Pt(60),
                                                        Pt(18), Pt(10), nullptr)};
  const PdfTableRows rows{{std::make_shared<PdfTableCell>(turned), tabletest::Cell(u"Yan")}};
  PdfDocument document(PageOptions());
  document.AddTableBlock(tabletest::Table(rows, style));
  const CheckedPdf pdf = Check(Save(document), "marlune-turned-field.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "poppler or qpdf is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;

  EXPECT_TRUE(std::regex_search(pdf.Qdf, std::regex(R"(/MK\s*<<[^>]*/R\s+90\s)"))) << "turned by a quarter";
  std::smatch rect;
  ASSERT_TRUE(std::regex_search(
      pdf.Qdf, rect, std::regex(R"(/Rect\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])")));
  const double x1 = std::stod(rect[1]), y1 = std::stod(rect[2]), x2 = std::stod(rect[3]),
               y2 = std::stod(rect[4]);
  EXPECT_NEAR(x2 - x1, 18, 0.01);
  EXPECT_NEAR(y2 - y1, 60, 0.01);
  EXPECT_GE(x1, kLeft - 0.01);
  EXPECT_LE(x2, kLeft + 100 + 0.01);
  // Beside the cell's text, along the same stretch of the page.
  const Word* text = Find(pdf, "Onay").at(0);
  EXPECT_LT(pdf.PageHeight - y2, text->YMax);
  EXPECT_GT(pdf.PageHeight - y1, text->YMin);
  EXPECT_TRUE(std::regex_search(pdf.Qdf, std::regex(R"(/BBox\s*\[\s*0\s+0\s+60\s+18\s*\])")));
  EXPECT_TRUE(std::regex_search(pdf.Qdf, std::regex(R"(/Matrix\s*\[\s*0\s+1\s+-1\s+0\s+0\s+0\s*\])")));
}
