// End-to-end checks of the shared library and of marlune-pdf as a host sees them.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/Base64.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"
#include "support/PdfFontResources.h"
#include "support/SharedData.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when no pipe could be made, and is also -1 when a signal ended the child.
struct Result {
  int exitCode = -1;
  std::string out;
};

// How a child is started beyond its arguments and working directory.
struct Launch {
  // Standard error goes to this file (else it is inherited).
  std::optional<fs::path> errorFile;
  // The child may run on one core only, as on a host machine that allows it
  // no more.
  bool oneCore = false;
};

// Runs in the child between fork and exec; the affinity mask survives exec, so the program starts
// with it. A failure exits with 126, apart from the 127 that tests take for a missing tool.
void RestrictToOneCore() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) _exit(126);
  // The core must come from the allowed set, as core 0 may be outside it: with cores 2 and 3
  // allowed, the loop stops at 2.
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(126);
}

// Runs a program with arguments (no shell), in a working directory, and
// collects its standard output.
Result RunProgram(const std::vector<std::string>& args, const fs::path& cwd = fs::current_path(),
                  const Launch& launch = {}) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Once standard output is a copy of the write end, the child needs neither original
    // descriptor, and the program it starts should not inherit them.
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // Done before exec, so relative paths among the arguments are resolved against this folder.
    if (chdir(cwd.c_str()) != 0) _exit(127);
    if (launch.errorFile) {
      const int error = open(launch.errorFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (error < 0 || dup2(error, STDERR_FILENO) < 0) _exit(127);
      close(error);
    }
    if (launch.oneCore) RestrictToOneCore();
    // execvp wants a null-terminated array of mutable pointers. They point into the strings of
    // args, which stay alive until exec replaces the process.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. 127 is the shell's code for a command not found, and the
    // tests skip on it for optional tools. _exit leaves out the exit handlers and stream buffers
    // copied from the test process.
    _exit(127);
  }
  // The parent must give up its own write end, or the read loop below would never see the end of
  // the output.
  close(pipeFds[1]);
  Result result;
  std::array<char, 4096> buffer;
  ssize_t n;
  while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0) result.out.append(buffer.data(), n);
  close(pipeFds[0]);
  int status = 0;
  // The wait comes after the pipe is drained: a child with more output than the pipe holds would
  // block on writing, and waiting for it first would hang both.
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The process ID keeps test programs that run side by side apart, and leftovers of an earlier run
// with the same ID are cleared. Within one process each test needs a name of its own, since a
// second call with the same name empties the folder.
fs::path TempDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("marlune-tools-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file is complete before a child program reads it.
void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace

// Comparing whole sets makes the test fail for an extra symbol as well as for a missing one, so a
// helper that leaks into the dynamic symbol table is noticed.
TEST(SharedLibrary, ExportsExactlyTheFiveFunctions) {
  const Result nm = RunProgram({"nm", "-D", "--defined-only", MARLUNE_SHARED_LIBRARY});
  if (nm.exitCode == 127) GTEST_SKIP() << "nm not available";
  ASSERT_EQ(nm.exitCode, 0);
  std::set<std::string> names;
  std::istringstream lines(nm.out);
  for (std::string line; std::getline(lines, line);) {
    // A line of nm ends with the name, as in "0000000000001139 T QuvoSurum"; what follows the last
    // space is kept.
    const auto space = line.rfind(' ');
    names.insert(line.substr(space + 1));
  }
  EXPECT_EQ(names, (std::set<std::string>{"QuvoBilinmeyeniSil", "QuvoEksikAlanlar", "QuvoHataMetni",
                                          "QuvoPdfOlustur", "QuvoSurum"}));
}

// libheif sets up its decoders when loaded: the library opens it for the
// first HEIC or AVIF picture, so loading the library must not pull it in.
TEST(SharedLibrary, DoesNotLoadTheHeifDecoderAtStart) {
  const Result objdump = RunProgram({"objdump", "-p", MARLUNE_SHARED_LIBRARY});
  if (objdump.exitCode == 127) GTEST_SKIP() << "objdump not available";
  ASSERT_EQ(objdump.exitCode, 0);
  std::vector<std::string> needed;
  std::istringstream lines(objdump.out);
  for (std::string line; std::getline(lines, line);)
    if (line.find("NEEDED") != std::string::npos) needed.push_back(line);
  // Without this check the loop below would pass on output that lists no dependency at all.
  ASSERT_FALSE(needed.empty());
  for (const std::string& line : needed) EXPECT_EQ(line.find("libheif"), std::string::npos) << line;
}

// A failed conversion still prints its three lines, with an empty list of missing fields. The tool
// then exits with 1 and leaves no PDF behind.
TEST(MarlunePdf, PrintsStatusErrorAndMissingLines) {
  const fs::path dir = TempDir("lines");
  WriteFile(dir / "empty.docx", "");
  WriteFile(dir / "data.json", "{}");
  const Result r = RunProgram({MARLUNE_PDF_TOOL, "empty.docx", "data.json", "out.pdf"}, dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "status: -1\nerror: Word şablonu (base64) boş.\nmissing: \n");
  EXPECT_FALSE(fs::exists(dir / "out.pdf"));
}

// A library prints nothing on its host's streams: neither when the process
// may use fewer cores than the machine has (the font scan's thread library
// once warned there) nor otherwise.
TEST(MarlunePdf, WritesNothingOnStandardErrorOnOneCore) {
  const fs::path dir = TempDir("one-core");
  WriteFile(dir / "t.docx", marlune::testsupport::MinimalDocx(marlune::testsupport::DocumentXml(
                                "<w:p><w:r><w:t>Tek çekirdek</w:t></w:r></w:p>")));
  WriteFile(dir / "data.json", "{}");
  // Standard error goes to a file of its own, so the status lines collected through the pipe
  // cannot hide or mix with a stray warning.
  const Result r = RunProgram({MARLUNE_PDF_TOOL, "t.docx", "data.json", "t.pdf"}, dir,
                              {.errorFile = dir / "stderr.txt", .oneCore = true});
  // An empty error stream means something only if the conversion ran to its end, so success is
  // checked as well.
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::ifstream error(dir / "stderr.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(error), {}), "");
}

// The exports never show the conversion report; the tool prints each of
// its warnings after the missing fields, here a template picture whose
// header claims 100,000 x 100,000 pixels.
TEST(MarlunePdf, PrintsEachWarningOfTheConversionReport) {
  namespace fx = marlune::testsupport::images;
  const fs::path dir = TempDir("warnings");
  // The eight signature bytes that open a PNG file; the chunks are appended after them.
  fx::Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The bytes 0, 1, 0x86, 0xA0 are 100,000 in big-endian order, once for the width and once for
  // the height. The header thus claims 10,000,000,000 pixels while the image data unpacks to four
  // bytes, so the claimed size must be what gets the picture refused.
  for (const fx::Bytes& chunk : {fx::PngChunk("IHDR", {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 2, 0, 0, 0}),
                                 fx::PngChunk("IDAT", fx::Deflate({0, 1, 2, 3})), fx::PngChunk("IEND", {})})
    png.insert(png.end(), chunk.begin(), chunk.end());
  const std::string r = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The smallest package that leads to the picture: the root relationship names the document, the
  // blip in the document names rIdP, and the document's own relationships map rIdP to
  // media/image1.png. A break in that chain would bring a different outcome from the warning
  // expected below.
  WriteFile(dir / "t.docx",
            marlune::testsupport::BuildPackage(
                {{"[Content_Types].xml",
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                  "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"png\" ContentType=\"image/png\"/><Override PartName=\"/word/document.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                  "</Types>"},
                 {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                 "<Relationship Id=\"rId1\" Type=\"" + r + "/officeDocument\" Target=\"word/document.xml\"/>"
                                 "</Relationships>"},
                 {"word/document.xml",
                  "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns:r=\"" + r +
                      "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body><w:p><w:r><w:t>Logo:"
                      "</w:t></w:r><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/><wp:docPr "
                      "id=\"1\" name=\"p\"/><a:graphic><a:graphicData "
                      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr><pic:cNvPr "
                      "id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdP\"/>"
                      "</pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>"
                      "</w:p></w:body></w:document>"},
                 {"word/_rels/document.xml.rels",
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                  "Id=\"rIdP\" Type=\"" + r + "/image\" Target=\"media/image1.png\"/></Relationships>"},
                 {"word/media/image1.png", std::string(png.begin(), png.end())}}));
  WriteFile(dir / "data.json", "{}");
  const Result run = RunProgram({MARLUNE_PDF_TOOL, "t.docx", "data.json", "t.pdf"}, dir);
  // The refused picture is left out, but the document still converts, so the exit code is 0 and
  // the reason shows up only as a warning.
  EXPECT_EQ(run.exitCode, 0);
  // The admission prefix comes from the library's constant, so it may be reworded there without
  // touching this test; the rest of the line is spelled out and must match exactly.
  EXPECT_EQ(run.out,
            "status: 0\nerror: \nmissing: \nwarning: NativeBodyImageUnsupported Word image was not exported "
            "because the shared PDF image pipeline could not prepare it. " +
                std::string(marlune::pdf::PdfImagePreparation::kAdmissionPrefix) +
                " PNG dimensions exceed the supported pixel count limit.\n");
}

// For a .b64 file the tool hands the content over as the template text itself. The colon,
// backslashes and dot of a path are outside the base64 alphabet, so the library's own error must
// come back. Had the tool encoded the content first, as it must for a .docx file, the text would
// have been valid base64 and the error another one.
TEST(MarlunePdf, PassesB64TemplatesOnUnchanged) {
  const fs::path dir = TempDir("b64");
  // As a host that passes a path instead of the file's content would.
  WriteFile(dir / "sablon.b64", "C:\\Raporlar\\fatura.docx");
  WriteFile(dir / "data.json", "{}");
  const Result r = RunProgram({MARLUNE_PDF_TOOL, "sablon.b64", "data.json", "out.pdf"}, dir);
  EXPECT_EQ(r.out, "status: -1\nerror: Word şablonu geçerli bir base64 metni değil.\nmissing: \n");
}

TEST(MarlunePdf, RefusesPathsWindows1254CannotHold) {
  const fs::path dir = TempDir("path");
  WriteFile(dir / "data.json", "{}");
  WriteFile(dir / "t.docx", "PK");
  // The three escaped bytes are U+2192, a right arrow, which Windows-1254 has no code for.
  const Result r = RunProgram({MARLUNE_PDF_TOOL, "t.docx", "data.json", "rapor-\xE2\x86\x92.pdf"}, dir);
  // Exit code 2 with no output sets a refused argument apart from a failed conversion, which
  // prints its status lines and exits with 1.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  // The two files are the inputs written above. A third would mean that a PDF was written after
  // all, perhaps under a name with the arrow replaced.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// The acceptance cases whose outcome is an error; the script runs them
// through marlune-pdf exactly as a user would.
TEST(MarlunePdf, AcceptanceErrorCasesPass) {
  MARLUNE_REQUIRE_SHARED(shared);
  const fs::path acceptance = shared / "acceptance";
  const fs::path cases = TempDir("acceptance");
  for (const auto& entry : fs::directory_iterator(acceptance)) {
    const std::string name = entry.path().filename().string();
    // Everything is copied except the expectations of the other cases: hata-x.expect.json comes
    // along, while x.expect.json stays behind. The script is thus given expectations for the error
    // cases alone.
    if (name.rfind("hata-", 0) == 0 || name.find(".expect.json") == std::string::npos) {
      fs::copy_file(entry.path(), cases / name);
    }
  }
  const Result r = RunProgram({"bash", (acceptance / "check.sh").string(), MARLUNE_PDF_TOOL, cases.string()});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The count is fixed as well, so a run in which the script finds fewer cases does not pass
  // unnoticed. A new error case in the shared folder means changing the 4.
  EXPECT_NE(r.out.find("4 passed, 0 failed"), std::string::npos) << r.out;
}

// The contract's clause numbers: "MADDE n –" with its space suffix inline, the
// sub-clauses as a numbered list whose counter runs on past the repeated ones.
TEST(MarlunePdf, AcceptanceContractShowsItsClauseNumbersInOrder) {
  MARLUNE_REQUIRE_SHARED(shared);
  const fs::path acceptance = shared / "acceptance";
  const fs::path dir = TempDir("contract");
  const Result r = RunProgram({MARLUNE_PDF_TOOL, (acceptance / "sozlesme.docx").string(),
                               (acceptance / "sozlesme.json").string(), "sozlesme.pdf"},
                              dir);
  // The conversion is checked before pdftotext is needed, so a machine without that tool still
  // tests this much.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const Result text = RunProgram({"pdftotext", "sozlesme.pdf", "-"}, dir);
  if (text.exitCode == 127) GTEST_SKIP() << "pdftotext not available";
  marlune::testsupport::ExpectPdfFontsDeclared((dir / "sozlesme.pdf").string());
  // Each search starts where the one before it matched, so the texts must appear in the order
  // listed. If "1.1." is found at offset 40, a "1.2." that stands only before 40 counts as
  // missing.
  std::size_t at = 0;
  // The bytes E2 80 93 are an en dash. One literal is split after \xB1 because a hex escape takes
  // in all hex digits that follow, and the "da" of the word would become part of it.
  for (const char* expected : {"MADDE 1 \xE2\x80\x93 TARAFLAR", "1.1.", "1.2.", "MADDE 4 \xE2\x80\x93",
                               "4.1.", "4.2.", "Uzaktan teknik destek:", "4.6.", "4.7.",
                               "Yukar\xC4\xB1"
                               "da say\xC4\xB1lmayan",
                               "MADDE 5 \xE2\x80\x93", "5.1.", "MADDE 16 \xE2\x80\x93"}) {
    const std::size_t found = text.out.find(expected, at);
    ASSERT_NE(found, std::string::npos) << expected << " after offset " << at << "\n" << text.out;
    at = found;
  }
}

// The demo's invoice: every merged value outside the items table reaches the
// page text, the lira signs through a fallback font, and no token is left.
TEST(MarlunePdf, ExampleInvoiceBecomesAPdfOfItsMergedText) {
  const fs::path dir = TempDir("example");
  const fs::path examples = MARLUNE_EXAMPLES_DIR;
  const Result r = RunProgram({MARLUNE_PDF_TOOL, (examples / "fatura.docx").string(),
                               (examples / "fatura.json").string(), "fatura.pdf"},
                              dir);
  // Matching the whole output also rules out missing fields and warnings, either of which would
  // add text to it.
  ASSERT_EQ(r.out, "status: 0\nerror: \nmissing: \n");
  const Result text = RunProgram({"pdftotext", "fatura.pdf", "-"}, dir);
  if (text.exitCode == 127) GTEST_SKIP() << "pdftotext not available";
  marlune::testsupport::ExpectPdfFontsDeclared((dir / "fatura.pdf").string());
  ASSERT_EQ(text.exitCode, 0);
  for (const char* expected :
       {"Sayın Çağdaş Market Zinciri Gıda Pazarlama Ltd. Şti.",
        "İnönü Mahallesi Şükrü Işık Sokak No: 8/2, Ümraniye / İSTANBUL", "Fatura No: KAG2026000000042",
        "Tarih: 05.01.2026", "Ödeme vadesi: 04.02.2026", "Genel Toplam: 7562.52 ₺",
        "TR32 0020 6001 2345 6789 0100 01", "Sevkiyat soğuk zincir korunarak yapılmıştır."}) {
    // EXPECT rather than ASSERT, so one run reports all the values that are absent.
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
  }
  // Merge tokens are written in square brackets, as in [Ad], and the invoice has no other use for
  // a bracket, so a single one on the page means a token that was not replaced.
  EXPECT_EQ(text.out.find('['), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("\xEF\xBF\xBD"), std::string::npos) << "no replacement character";
}

// One token stands for a whole JSON object here: its table part becomes rows with a header and a
// total, and its plain value a labelled line.
TEST(MarlunePdf, JsonTableValuesBecomeTablesWithARepeatedHeader) {
  const fs::path dir = TempDir("generated-tables");
  WriteFile(dir / "t.docx",
            marlune::testsupport::MinimalDocx(marlune::testsupport::DocumentXml(
                "<w:p><w:r><w:t>[Kazanc]</w:t></w:r></w:p><w:p><w:r><w:t>Son</w:t></w:r></w:p>")));
  // A hundred rows make the table run past one page, without which a repeated header could not be
  // seen. Row 7 reads ["Kalem 7", "7,50"].
  std::string rows;
  for (int i = 0; i < 100; ++i)
    rows += std::string(i > 0 ? "," : "") + "[\"Kalem " + std::to_string(i) + "\", \"" + std::to_string(i) +
            ",50\"]";
  WriteFile(dir / "d.json",
            "{\"Kazanc\": {\"kazanclar\": {\"columns\": [\"Açıklama\", \"Tutar\"], \"rows\": [" + rows +
                "], \"totals\": [[\"Toplam\", \"4950,00\"]]}, \"net_odeme\": \"45.000,00\"}}");
  ASSERT_EQ(RunProgram({MARLUNE_PDF_TOOL, "t.docx", "d.json", "t.pdf"}, dir).out,
            "status: 0\nerror: \nmissing: \n");
  // With -bbox, pdftotext writes one line per word with the coordinates of its box, which the loop
  // below reads.
  const Result text = RunProgram({"pdftotext", "-bbox", "t.pdf", "-"}, dir);
  if (text.exitCode == 127) GTEST_SKIP() << "pdftotext not available";
  marlune::testsupport::ExpectPdfFontsDeclared((dir / "t.pdf").string());
  ASSERT_EQ(text.exitCode, 0);
  // Every page starts with the header; the numbers of a column end at one x.
  std::istringstream lines(text.out);
  std::string line;
  int pages = 0, headers = 0, numbers = 0;
  std::vector<double> numberEnds;
  while (std::getline(lines, line)) {
    pages += line.find("<page ") != std::string::npos;
    headers += line.find(">Açıklama<") != std::string::npos;
    // The angle brackets make a number match as a whole word: ">7,50<" is not found in the line
    // for "17,50".
    for (const char* number : {">7,50<", ">42,50<", ">4950,00<", ">45.000,00<"}) {
      if (line.find(number) == std::string::npos) continue;
      ++numbers;
      // The 6 is the length of the text searched for, so the position is that of the first digit;
      // the number runs up to the closing quote.
      const auto at = line.find("xMax=\"") + 6;
      numberEnds.push_back(std::stod(line.substr(at, line.find('"', at) - at)));
    }
  }
  // With a single page the header count below would prove nothing about repetition.
  EXPECT_GT(pages, 1);
  EXPECT_EQ(headers, pages);
  // Four hits show that each number was found, so the alignment check covers body rows, the total
  // and the net amount.
  EXPECT_EQ(numbers, 4);
  const auto [left, right] = std::minmax_element(numberEnds.begin(), numberEnds.end());
  // Numbers of different widths share a right edge only if the column is right-aligned; the 0.05
  // points allow for rounding in the coordinates.
  EXPECT_LT(*right - *left, 0.05) << text.out;
  const Result plain = RunProgram({"pdftotext", "-layout", "t.pdf", "-"}, dir);
  // The label is derived from the key net_odeme, as the template and the data contain no such
  // text. The -layout option keeps the words of a line together for the search.
  EXPECT_NE(plain.out.find("NET ÖDEME"), std::string::npos);
  EXPECT_EQ(plain.out.find("[Kazanc]"), std::string::npos);
}

namespace {

// Binary mode matters for the comparison of PDFs below. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A one-paragraph template whose run is set in the family given.
std::string OneRunTemplate(const std::string& family, const std::string& text) {
  // The bold run names the family for both the ascii and hAnsi slots and ends in the [Ad] token,
  // so the result depends on the font as well as on the data.
  return marlune::testsupport::MinimalDocx(marlune::testsupport::DocumentXml(
      "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" + family +
      "\"/><w:b/></w:rPr><w:t>" + text + " [Ad]</w:t></w:r></w:p>"));
}

}  // namespace

// A host converts report after report in one process. Whatever an earlier
// call left in the process (fonts found, programs parsed, subsets), each
// call must write the bytes that a lone call in a fresh process writes,
// also when the template behind the same output path has changed.
TEST(SharedLibrary, WarmCallsGiveTheBytesOfALoneCall) {
  const fs::path dir = TempDir("warm");
  const fs::path examples = MARLUNE_EXAMPLES_DIR;
  struct Report {
    std::string name;
    std::string docx;
    std::string json;
  };
  // The second and third reports differ only in font, the third and fourth only in data. A warm
  // call that reused too much from its neighbour would therefore show up in the bytes.
  const std::vector<Report> reports{
      {"invoice", ReadFile(examples / "fatura.docx"), ReadFile(examples / "fatura.json")},
      {"serif", OneRunTemplate("Times New Roman", "Sayın"), R"({"Ad": "Çağla Işık"})"},
      {"changed template", OneRunTemplate("Courier New", "Sayın"), R"({"Ad": "Çağla Işık"})"},
      {"other data", OneRunTemplate("Courier New", "Sayın"), R"({"Ad": "Ümit Öztürk"})"},
  };
  // The reference bytes: each report gets a process of its own, with the input files rewritten
  // under the same names.
  std::vector<std::string> lone;
  for (const Report& report : reports) {
    WriteFile(dir / "t.docx", report.docx);
    WriteFile(dir / "d.json", report.json);
    ASSERT_EQ(RunProgram({MARLUNE_PDF_TOOL, "t.docx", "d.json", "lone.pdf"}, dir).out,
              "status: 0\nerror: \nmissing: \n")
        << report.name;
    lone.push_back(ReadFile(dir / "lone.pdf"));
  }
  // If two neighbouring references were equal, stale output from one report could pass for the
  // other, and the comparison below would miss it.
  for (std::size_t i = 1; i < lone.size(); ++i) ASSERT_NE(lone[i], lone[i - 1]) << reports[i].name;

  // RTLD_NOW resolves all symbols at once, so an unresolved one fails here rather than in the
  // middle of a conversion.
  void* library = dlopen(MARLUNE_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Export = int (*)(const char*, const char*, const char*);
  // dlsym returns an untyped pointer, so the signature above has to match the export: template as
  // base64, data as JSON, output path, and 0 for success.
  const auto pdfOlustur = reinterpret_cast<Export>(dlsym(library, "QuvoPdfOlustur"));
  ASSERT_NE(pdfOlustur, nullptr);
  const std::string out = (dir / "warm.pdf").string();
  // Every report after every other, in both orders, into one path.
  for (const std::size_t i : {0, 1, 2, 3, 2, 1, 0, 3, 0}) {
    // The export takes the template as base64 text, an encoding that marlune-pdf did for the
    // reference runs.
    const std::string base64 = marlune::core::text::EncodeBase64(reports[i].docx);
    ASSERT_EQ(pdfOlustur(base64.c_str(), reports[i].json.c_str(), out.c_str()), 0) << reports[i].name;
    // Read back at once, since the next call writes to the same path. The comparison is made
    // inside EXPECT_TRUE so that a failure prints the report's name and not two whole PDFs.
    EXPECT_TRUE(ReadFile(out) == lone[i]) << reports[i].name << ": the bytes differ from a lone call";
  }
  dlclose(library);
}
