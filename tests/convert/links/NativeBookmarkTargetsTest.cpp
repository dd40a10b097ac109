// Which bookmarks the conversion writes as destinations and which links it
// checks, asked of the targets directly: a note's bookmarks count only when
// the note is cited and drawn in full, and nesting is bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/links/NativeBookmarkTargets.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NoteFixture.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/Errors.h"

namespace marlune::convert {
namespace {

using namespace note_fixture;

// The link's anchor is the name that Bookmarked gives its bookmark, which is what ties the two
// together.
const std::string kLink =
    "<w:p><w:hyperlink w:anchor=\"Bayrak\"><w:r><w:t>Git</w:t></w:r></w:hyperlink></w:p>";

// Wraps the content in a bookmark inside a note. The kind becomes the element name, so "endnote"
// gives an endnote with the same bookmark.
std::string Bookmarked(const std::string& id, const std::string& content,
                       const std::string& kind = "footnote") {
  return "<w:" + kind + " w:id=\"" + id + "\"><w:p><w:bookmarkStart w:id=\"9\" w:name=\"Bayrak\"/>" +
         content + "<w:bookmarkEnd w:id=\"9\"/></w:p></w:" + kind + ">";
}

// Holds what the targets are created from. Members are initialised in the order they are declared,
// so document and options have to stand before numbering, which is built from both.
struct Targets {
  explicit Targets(std::unique_ptr<word::WordDocument> loaded)
      : document(std::move(loaded)),
        numbering(*document, &options),
        defaults(GetNativeDocumentDefaults(*document)) {}
  std::optional<NativeBookmarkTargets> Create() {
    return CreateNativeBookmarkTargets(*document, &options, numbering, &fontMap, defaults);
  }
  std::unique_ptr<word::WordDocument> document;
  WordPdfExportOptions options;
  NativeNoteNumbering numbering;
  NativeFontMap fontMap;
  NativeDocumentDefaults defaults;
};

TEST(NativeBookmarkTargets, ANotesBookmarkIsATargetWhenTheNoteIsCitedAndDrawnInFull) {
  const std::string text = "<w:r><w:t>Not</w:t></w:r>";
  // A page number field in the note is what makes it drawn as plain text, and its bookmark then
  // has no place to point to.
  const std::string field = "<w:fldSimple w:instr=\"PAGE\"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
  const struct {
    const char* Name;
    std::string Body;
    std::string Footnotes;
    std::string Endnotes;
    bool Target;
  } cases[] = {
      {"a cited footnote", Body("Metin", Reference("1")) + kLink, Bookmarked("1", text), "", true},
      {"a footnote nothing cites", Body("Metin") + kLink, Bookmarked("1", text), "", false},
      {"a footnote cited only in hidden text",
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r></w:p>" + kLink,
       Bookmarked("1", text), "", false},
      {"a cited footnote drawn as plain text", Body("Metin", Reference("1")) + kLink, Bookmarked("1", field),
       "", false},
      {"an endnote cited for the document's end", Body("Metin", Reference("1", "endnote")) + kLink, "",
       Bookmarked("1", text, "endnote"), true},
  };
  for (const auto& c : cases) {
    Targets targets(Load(c.Body, c.Footnotes, c.Endnotes));
    const std::optional<NativeBookmarkTargets> created = targets.Create();
    ASSERT_TRUE(created) << c.Name;
    EXPECT_EQ(created->Resolve("Bayrak").has_value(), c.Target) << c.Name;
    // A link that finds its target leaves no warning, and one that does not leaves exactly one.
    // The assertion also guards the index below.
    ASSERT_EQ(targets.options.ExportWarnings.size(), c.Target ? 0u : 1u) << c.Name;
    if (!c.Target) {
      // This code stands for a bookmark that exists in the document but is not written as a
      // destination; a name found nowhere gets "native-bookmark-target-missing", as in the next
      // test.
      EXPECT_EQ(targets.options.ExportWarnings[0].Code(), "native-bookmark-target-unprojected") << c.Name;
    }
  }
}

// Tries both sides of the limit: 16 levels pass, 17 throw.
TEST(NativeBookmarkTargets, LinksInTextBoxesNestedTooDeepAreRefused) {
  Targets sixteen(Load(NestedTextBoxes(16, kLink), ""));
  ASSERT_TRUE(sixteen.Create());
  // No bookmark exists here, so the one warning proves that the link at the sixteenth level was
  // still reached and checked.
  ASSERT_EQ(sixteen.options.ExportWarnings.size(), 1u);
  EXPECT_EQ(sixteen.options.ExportWarnings[0].Code(), "native-bookmark-target-missing");
  Targets seventeen(Load(NestedTextBoxes(17, kLink), ""));
  try {
    seventeen.Create();
    // Reached when nothing was thrown. An exception of another type is not caught here and fails
    // the test as well.
    ADD_FAILURE() << "17 text boxes";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Text-box nesting exceeds the supported limit of 16 levels.");
  }
}

}  // namespace
}  // namespace marlune::convert
