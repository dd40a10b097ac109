/*
 * Builds an invoice table of 54 rows, saves it as a PDF and checks the printed result by the
 * position of its words. InvoiceTable sets up style and rows, InvoicePdf saves the document to a
 * string, and Check turns that string into pages and words with the help of external tools. The
 * tests skip when the font or the tools are not installed. They compare pages, word order and
 * heights, with YMin growing down the page, and use the word Fiyat to find the header and the item
 * codes to find the rows.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/tables/flow/TableFlowTestSupport.h"

using namespace flowtest;

namespace {

// The texts of one row, exactly as printed. Nothing is calculated from them: 24 packages at 45,90
// simply come with the amount 1.101,60, with a dot for thousands and a comma for decimals.
struct Item {
  std::u16string Code, Description, Quantity, Unit, Price, Vat, Amount;
};

// The items of the invoice acceptance case.
const std::vector<Item>& Items() {
  // Built once and returned by reference. The codes are unique and contain no spaces, and the
  // tests rely on both: a code identifies its row and can be found as a single word. The order of
  // the list is the order expected in the PDF.
  static const std::vector<Item> items = {
      {u"KAG-1001", u"Kavrulmuş İç Fındık 500 g (Vakumlu Paket)", u"24", u"Paket", u"45,90", u"1",
       u"1.101,60"},
      {u"KAG-1002", u"Çiğ İç Fındık 1 kg – Giresun Tombul", u"12", u"Paket", u"83,35", u"1", u"1.000,20"},
      {u"KAG-1003", u"Fındık Ezmesi Kakaolu 350 g Cam Kavanoz", u"48", u"Adet", u"120,80", u"10",
       u"5.798,40"},
      {u"KAG-1004", u"Fındık Ezmesi Sade 350 g Cam Kavanoz", u"36", u"Adet", u"158,25", u"10", u"5.697,00"},
      {u"KAG-1005", u"Fındık Unu 250 g", u"20", u"Paket", u"195,70", u"1", u"3.914,00"},
      {u"KAG-1006", u"Fındıklı Çikolata Tablet 80 g", u"60", u"Adet", u"233,15", u"10", u"13.989,00"},
      {u"KAG-1007", u"Fındık Kreması Şekersiz 200 g", u"18", u"Adet", u"270,60", u"10", u"4.870,80"},
      {u"KAG-1008", u"Kavrulmuş Fındık 3 kg Ekonomik Boy", u"6", u"Paket", u"304,90", u"1", u"1.829,40"},
      {u"KAG-1009", u"Karadeniz Tereyağı 500 g", u"30", u"Adet", u"342,35", u"1", u"10.270,50"},
      {u"KAG-1010", u"Karadeniz Tereyağı 1 kg – Kraft Ambalaj", u"24", u"Adet", u"379,80", u"1", u"9.115,20"},
      {u"KAG-1011", u"Köy Peyniri Tam Yağlı 600 g", u"24", u"Adet", u"417,25", u"1", u"10.014,00"},
      {u"KAG-1012", u"Kaşar Peyniri Taze 400 g", u"12", u"Adet", u"454,70", u"1", u"5.456,40"},
      {u"KAG-1013", u"Süzme Yoğurt 1 kg Kova", u"48", u"Adet", u"82,15", u"1", u"3.943,20"},
      {u"KAG-1014", u"Ayran 1 L (12'li Koli)", u"36", u"Koli", u"119,60", u"1", u"4.305,60"},
      {u"KAG-1015", u"Kefir Sade 1 L", u"20", u"Adet", u"153,90", u"1", u"3.078,00"},
      {u"KAG-1016", u"Mısır Unu 1 kg – Taşdeğirmen", u"60", u"Paket", u"191,35", u"1", u"11.481,00"},
      {u"KAG-1017", u"Karalahana Turşusu 720 g", u"18", u"Adet", u"228,80", u"1", u"4.118,40"},
      {u"KAG-1018", u"Hamsi Kurusu 250 g", u"12.5", u"Kg", u"266,25", u"1", u"3.328,13"},
      {u"KAG-1019", u"Kuru Fasulye Şeker 1 kg", u"30", u"Paket", u"303,70", u"1", u"9.111,00"},
      {u"KAG-1020", u"Mısır Ekmeği Karışımı 500 g", u"24", u"Paket", u"341,15", u"1", u"8.187,60"},
      {u"KAG-1021", u"Organik Çay Bahçe Filiz 500 g", u"24", u"Paket", u"378,60", u"1", u"9.086,40"},
      {u"KAG-1022", u"Siyah Çay Tiryaki 1 kg", u"12", u"Paket", u"412,90", u"1", u"4.954,80"},
      {u"KAG-1023", u"Bitki Çayı Ihlamur 50 g", u"48", u"Kutu", u"450,35", u"1", u"21.616,80"},
      {u"KAG-1024", u"Kestane Balı 460 g Cam Kavanoz", u"36", u"Adet", u"77,80", u"1", u"2.800,80"},
      {u"KAG-1025", u"Çiçek Balı Süzme 850 g", u"20", u"Adet", u"115,25", u"1", u"2.305,00"},
      {u"KAG-1026", u"Petek Bal 400 g", u"60", u"Adet", u"152,70", u"1", u"9.162,00"},
      {u"KAG-1027", u"Pekmez Dut 700 g", u"18", u"Adet", u"190,15", u"1", u"3.422,70"},
      {u"KAG-1028", u"Kestane Şekeri 250 g Hediye Kutusu", u"6", u"Kutu", u"227,60", u"1", u"1.365,60"},
      {u"KAG-1029", u"Pestil Dut 300 g", u"30", u"Paket", u"261,90", u"1", u"7.857,00"},
      {u"KAG-1030", u"Köme Cevizli 250 g", u"24", u"Paket", u"299,35", u"1", u"7.184,40"},
      {u"KAG-1031", u"Kuru Kayısı Gün Kurusu 500 g", u"24", u"Paket", u"336,80", u"1", u"8.083,20"},
      {u"KAG-1032", u"Kuru İncir Aydın 500 g", u"12", u"Paket", u"374,25", u"1", u"4.491,00"},
      {u"KAG-1033", u"Antep Fıstığı Kavrulmuş 200 g", u"48", u"Paket", u"411,70", u"1", u"19.761,60"},
      {u"KAG-1034", u"Ceviz İçi Kelebek 250 g", u"36", u"Paket", u"449,15", u"1", u"16.169,40"},
      {u"KAG-1035", u"Badem İçi Çiğ 250 g", u"20", u"Paket", u"76,60", u"1", u"1.532,00"},
      {u"KAG-1036", u"Leblebi Sarı 500 g", u"60", u"Paket", u"110,90", u"1", u"6.654,00"},
      {u"KAG-1037", u"Zeytinyağı Natürel Sızma 1 L Teneke", u"18", u"Adet", u"148,35", u"1", u"2.670,30"},
      {u"KAG-1038", u"Zeytin Siyah Gemlik 800 g", u"6", u"Adet", u"185,80", u"1", u"1.114,80"},
      {u"KAG-1039", u"Domates Salçası 830 g", u"30", u"Adet", u"223,25", u"1", u"6.697,50"},
      {u"KAG-1040", u"Biber Salçası Acı 650 g", u"24", u"Adet", u"260,70", u"1", u"6.256,80"},
      {u"KAG-1041", u"Erişte Ev Yapımı 500 g", u"24", u"Paket", u"298,15", u"1", u"7.155,60"},
      {u"KAG-1042", u"Tarhana Ekşi 500 g", u"12", u"Paket", u"335,60", u"1", u"4.027,20"},
      {u"KAG-1043", u"Bulgur Pilavlık 2,5 kg", u"48", u"Paket", u"369,90", u"1", u"17.755,20"},
      {u"KAG-1044", u"Pirinç Baldo 2 kg", u"36", u"Paket", u"407,35", u"1", u"14.664,60"},
      {u"KAG-1045", u"Nohut Koçbaşı 1 kg", u"20", u"Paket", u"444,80", u"1", u"8.896,00"},
      {u"KAG-1046", u"Mercimek Kırmızı 1 kg", u"60", u"Paket", u"72,25", u"1", u"4.335,00"},
      {u"KAG-1047", u"Fındık Yağı 500 ml Cam Şişe", u"18", u"Adet", u"109,70", u"10", u"1.974,60"},
      {u"KAG-1048", u"Teşhir Standı Ahşap (Depozitolu)", u"6", u"Adet", u"147,15", u"20", u"882,90"},
  };
  return items;
}

// Labels and values are matched by index, so both arrays must keep the same order and length.
const std::array<std::u16string, 5> kTotalLabels = {u"Ara Toplam", u"İskonto (%3)", u"Matrah", u"KDV",
                                                    u"Genel Toplam"};
// Fixed texts that agree with each other: 323.486,63 less 9.704,60 gives 313.782,03, and adding
// 6.122,93 gives 319.904,96.
const std::array<std::u16string, 5> kTotalValues = {u"323.486,63", u"9.704,60", u"313.782,03", u"6.122,93",
                                                    u"319.904,96"};

// The items table of the invoice, without its frame or with the collapsed
// frame Word tables get: no border or padding, padded by the rows' outsets.
std::shared_ptr<TableBlock> InvoiceTable(double continuationSpacing, bool framed) {
  const marlune::core::OfficeColor grid(0xA6, 0xA6, 0xA6);
  auto style = std::make_shared<PdfTableStyle>();
  // Eight widths for the eight columns, 481.9 pt in total. The header row, the item rows and the
  // list of vertical alignments have to match this number.
  style->SetColumnWidths({Pt(25), Pt(62.5), Pt(159.4), Pt(40), Pt(35), Pt(62.5), Pt(32.5), Pt(65)});
  style->SetHeaderRowCount(1);
  style->HeaderFill = marlune::core::OfficeColor(0x1F, 0x38, 0x64);
  style->HeaderTextColor = marlune::core::OfficeColor(0xFF, 0xFF, 0xFF);
  style->AlternateRowFill.reset();
  style->SetHeaderFontSize(Pt(8.5));
  style->SetFontSize(Pt(8));
  style->BorderColor = grid;
  style->SetBorderWidth(Pt(0.5));
  style->RowSeparatorColor = grid;
  style->SetRowSeparatorWidth(Pt(0.5));
  style->SetCellPaddingX(Pt(3));
  style->SetCellPaddingY(Pt(1));
  style->SetVerticalAlignments(std::vector<PdfCellVerticalAlign>(8, PdfCellVerticalAlign::Middle));
  // Space above the table where it continues on a later page. The first page is not affected.
  style->SetPageContinuationSpacingBefore(Pt(continuationSpacing));
  PdfTableRows rows;
  rows.push_back({tabletest::Cell(u"Sıra"), tabletest::Cell(u"Stok Kodu"), tabletest::Cell(u"Açıklama"),
                  tabletest::Cell(u"Miktar"), tabletest::Cell(u"Birim"), tabletest::Cell(u"Birim Fiyat"),
                  tabletest::Cell(u"KDV %"), tabletest::Cell(u"Tutar")});
  int number = 0;
  for (const Item& item : Items()) {
    // The number is raised before it is used, so the first item is printed as 1 and the last as
    // 48.
    const std::u16string index = marlune::core::text::Utf8ToUtf16(std::to_string(++number));
    rows.push_back({tabletest::Cell(index), tabletest::Cell(item.Code), tabletest::Cell(item.Description),
                    tabletest::Cell(item.Quantity), tabletest::Cell(item.Unit), tabletest::Cell(item.Price),
                    tabletest::Cell(item.Vat), tabletest::Cell(item.Amount)});
  }
  // The label spans seven columns and the value takes the eighth, so two cells fill the row and
  // the value lines up with the item amounts.
  for (std::size_t i = 0; i < kTotalLabels.size(); ++i)
    rows.push_back({tabletest::Cell(kTotalLabels[i], 7), tabletest::Cell(kTotalValues[i])});
  // The values read the other way round from the variable's name: false means that the row may not
  // break across pages. Rows 1 to 48, the items, get it. The header at 0 and the totals from 49 on
  // stay without a setting of their own.
  std::vector<std::optional<bool>> unbreakable(rows.size(), std::nullopt);
  for (std::size_t row = 1; row <= Items().size(); ++row) unbreakable[row] = false;
  style->RowAllowBreakAcrossPages = unbreakable;
  // Row 53, the grand total. Cell fills are keyed by row and column; because the label starts at
  // column 0 and spans up to column 6, the keys 0 and 7 colour the whole row.
  const auto last = static_cast<std::int32_t>(rows.size() - 1);
  const marlune::core::OfficeColor total(0xD9, 0xE2, 0xF3);
  style->SetCellFills({{{last, 0}, total}, {{last, 7}, total}});
  // Only the frame differs between the two variants. Rows, widths, fills and padding are the same,
  // which is why their pages can be compared directly.
  if (framed) {
    style->BorderFrame = std::make_shared<PdfTableBorderFrame>();
    style->BorderFrame->UseMeasuredOutsets = true;
  }
  return std::make_shared<TableBlock>(&rows, style);
}

std::string InvoicePdf(double continuationSpacing, bool framed = false) {
  auto options = PageOptions();
  // Text set in Helvetica is printed with the registered family. The registration goes into the
  // options before the document is made from them. Without the font it is left out, so the tests
  // ask Installed first.
  if (const auto sans = marlune::core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans"))
    options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  PdfDocument document(options);
  const PdfTableRecord record = document.AddTableBlock(InvoiceTable(continuationSpacing, framed));
  // One header row, 48 items and 5 totals make 54. An item added to the list changes this number.
  EXPECT_EQ(record.RowCount, 54u);
  EXPECT_EQ(record.ColumnCount, 8);
  EXPECT_EQ(record.Reserved, 0);
  return Save(document);
}

bool Installed(const char* family) {
  return marlune::core::fonts::PdfEmbeddedFontFamily::TryFromSystem(family) != nullptr;
}

// Fiyat stands in the heading of the price column and in no item or total, so its top edge gives
// the height of the header. The result is -1 when the page has no such word, a value no word
// inside the page can have.
double HeaderTopOn(const CheckedPdf& pdf, int page) {
  for (const Word* word : Find(pdf, "Fiyat"))
    if (word->Page == page) return word->YMin;
  return -1;
}

}  // namespace

TEST(TableFlowInvoiceTest, ItemsFlowOverPagesUnderTheRepeatedHeader) {
  if (!Installed("Liberation Sans")) GTEST_SKIP() << "Liberation Sans is not installed";
  const std::string file = InvoicePdf(0);
  // Builds the document a second time from scratch and expects the same bytes, so nothing that
  // varies between runs may enter the file.
  EXPECT_EQ(file, InvoicePdf(0)) << "two saves differ";
  const CheckedPdf pdf = Check(file, "marlune-invoice-table.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is not installed";
  EXPECT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  // Stops here on a single page, because the checks of the repeated header below need a second
  // one.
  ASSERT_GE(pdf.Pages, 2);

  // Counts the headers per page. Looking up a page without one yields 0, so a missing header fails
  // just as a doubled one does.
  std::map<int, int> headers;
  for (const Word* word : Find(pdf, "Fiyat")) ++headers[word->Page];
  for (int page = 1; page <= pdf.Pages; ++page) EXPECT_EQ(headers[page], 1) << "page " << page;
  // Later pages are measured against page 2, the first that continues the table. With two pages
  // the loop has nothing to do.
  for (int page = 3; page <= pdf.Pages; ++page)
    EXPECT_NEAR(HeaderTopOn(pdf, page), HeaderTopOn(pdf, 2), 0.01);

  std::vector<const Word*> codes;
  for (const Word& word : pdf.Words)
    if (word.Text.rfind("KAG-", 0) == 0) codes.push_back(&word);
  // Must hold before the loop, which uses one index for both lists. A lost or repeated row shows
  // up here as a different count.
  ASSERT_EQ(codes.size(), Items().size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i]->Text, Utf8(Items()[i].Code));
    if (i > 0) {
      // A code has to stand on a later page than the one before it, or further down on the same
      // page.
      EXPECT_TRUE(codes[i]->Page > codes[i - 1]->Page ||
                  (codes[i]->Page == codes[i - 1]->Page && codes[i]->YMin > codes[i - 1]->YMin));
    }
    // The row's amount stands on the code's page, on its line.
    bool beside = false;
    // The same amount may be printed more than once, so one match next to the code is enough. Tops
    // may differ by less than 1.
    for (const Word* amount : Find(pdf, Utf8(Items()[i].Amount)))
      beside |= amount->Page == codes[i]->Page && std::fabs(amount->YMin - codes[i]->YMin) < 1;
    EXPECT_TRUE(beside) << Utf8(Items()[i].Code);
  }
  // No word, header and totals included, may leave the page sideways, start less than 105 from its
  // top or end less than 65 from its bottom. The 0.01 allows for rounding.
  for (const Word& word : pdf.Words) {
    EXPECT_GE(word.XMin, 0) << word.Text;
    EXPECT_LE(word.XMax, pdf.PageWidth) << word.Text;
    EXPECT_GE(word.YMin, 105 - 0.01) << word.Text;
    EXPECT_LE(word.YMax, pdf.PageHeight - 65 + 0.01) << word.Text;
  }
  // The grand total is printed once, so the closing rows are not repeated the way the header is.
  EXPECT_EQ(Find(pdf, "319.904,96").size(), 1u);
}

TEST(TableFlowInvoiceTest, ContinuationSpacingLowersTheRepeatedHeader) {
  if (!Installed("Liberation Sans")) GTEST_SKIP() << "Liberation Sans is not installed";
  const CheckedPdf plain = Check(InvoicePdf(0), "marlune-invoice-plain.pdf");
  const CheckedPdf spaced = Check(InvoicePdf(12), "marlune-invoice-spaced.pdf");
  if (plain.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is not installed";
  ASSERT_GE(spaced.Pages, 2);
  // On the first page the table starts and does not continue, so the spacing must not move it.
  EXPECT_NEAR(HeaderTopOn(spaced, 1), HeaderTopOn(plain, 1), 0.01);
  // The 12 pt apply afresh on each continued page and do not add up: page 3 is also 12 below the
  // unspaced header of page 2, not 24.
  for (int page = 2; page <= spaced.Pages; ++page)
    EXPECT_NEAR(HeaderTopOn(spaced, page), HeaderTopOn(plain, 2) + 12, 0.01) << "page " << page;
}

TEST(TableFlowInvoiceTest, TheCollapsedFrameKeepsThePagesAndTheRows) {
  if (!Installed("Liberation Sans")) GTEST_SKIP() << "Liberation Sans is not installed";
  const CheckedPdf plain = Check(InvoicePdf(0), "marlune-invoice-unframed.pdf");
  const CheckedPdf framed = Check(InvoicePdf(0, true), "marlune-invoice-framed.pdf");
  if (plain.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is not installed";
  EXPECT_EQ(framed.QpdfStatus, 0) << framed.QpdfOutput;
  // The row comparison below makes sense only if both files have the same number of pages.
  ASSERT_EQ(framed.Pages, plain.Pages);
  std::map<int, int> headers;
  for (const Word* word : Find(framed, "Fiyat")) ++headers[word->Page];
  for (int page = 1; page <= framed.Pages; ++page) EXPECT_EQ(headers[page], 1) << "page " << page;
  for (const Item& item : Items()) {
    const std::vector<const Word*> before = Find(plain, Utf8(item.Code));
    const std::vector<const Word*> after = Find(framed, Utf8(item.Code));
    // Exactly one match is required in both files before the first element is read, so an empty
    // result stops the test instead of being indexed.
    ASSERT_EQ(after.size(), 1u) << Utf8(item.Code);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(after[0]->Page, before[0]->Page) << Utf8(item.Code);
    // Heights start again on every page, so the page is compared separately. The frame may shift a
    // row by up to 0.5 but must not push it to another page.
    EXPECT_NEAR(after[0]->YMin, before[0]->YMin, 0.5) << Utf8(item.Code);
  }
}
