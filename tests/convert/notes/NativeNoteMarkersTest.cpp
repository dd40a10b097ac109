/*
 * Converts documents whose runs mix footnote marks with ordinary text and checks that none of that
 * text is lost or moved. Each case gives body XML and footnote XML; the PDF's text is extracted
 * and must contain the expected pieces one after another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/notes/NoteFixture.h"
#include "support/ExternalTool.h"

namespace marlune::convert {
namespace {

using note_fixture::Body;
using note_fixture::Load;
using note_fixture::Note;

// Shown holds pieces of extracted text, not single runs: a reference mark joins the word before
// it, so "Önce" with note 1 reads "Önce1".
struct RunCase {
  const char* Name;
  std::string Body;
  std::string Footnotes;
  std::vector<std::string> Shown;  // in this order in the text
};

// A run holding a note mark among other content keeps all of it, in order.
TEST(NativeNoteMarkers, TextSharingARunWithANoteMarkIsKept) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // The note's own mark and its text share one run here, whereas the other notes come from the
  // fixture's helper.
  const std::string ownMark =
      "<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/><w:t xml:space=\"preserve\"> Dipnotun metni</w:t>"
      "</w:r></w:p></w:footnote>";
  const std::vector<RunCase> cases = {
      {"text before and after a reference",
       "<w:p><w:r><w:t>Önce</w:t><w:footnoteReference w:id=\"1\"/><w:t xml:space=\"preserve\"> sonra</w:t>"
       "<w:tab/><w:t>uç</w:t></w:r></w:p>",
       Note("1", "Dipnot."),
       {"Önce1", "sonra", "uç", "1", "Dipnot."}},
      {"two references in one run",
       "<w:p><w:r><w:t>Bir</w:t><w:footnoteReference w:id=\"1\"/><w:t>iki</w:t>"
       "<w:footnoteReference w:id=\"2\"/></w:r></w:p>",
       Note("1", "Birinci.") + Note("2", "İkinci."),
       {"Bir1iki2", "Birinci.", "İkinci."}},
      {"a note's text in the run of its own mark",
       Body("Gövde", note_fixture::Reference("1")),
       ownMark,
       {"Gövde", "1", "Dipnotun", "metni"}},
      {"a reference to no note is plain run content",
       "<w:p><w:r><w:t>Yok</w:t><w:footnoteReference w:id=\"7\"/><w:t xml:space=\"preserve\"> ama metin</w:t>"
       "</w:r></w:p>",
       Note("1", "Kullanılmaz."),
       {"Yok", "ama", "metin"}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = Load(c.Body, c.Footnotes);
    const std::string path = testing::SavePdfToTempFile(*document, "note-run.pdf");
    // An empty path means that no file was written; going on would only blame the text search.
    ASSERT_FALSE(path.empty());
    // The trailing dash makes pdftotext write to standard output.
    const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
    // The search resumes after the last match, which enforces the order. In the first case the
    // lone "1" cannot match inside "Önce1" and must be the mark at the note itself.
    std::size_t at = 0;
    for (const std::string& word : c.Shown) {
      const std::size_t found = text.find(word, at);
      ASSERT_NE(found, std::string::npos) << word << " in " << text;
      // Both strings are UTF-8 and size() counts bytes, so the position stays right for Turkish
      // letters.
      at = found + word.size();
    }
  }
}

}  // namespace
}  // namespace marlune::convert
