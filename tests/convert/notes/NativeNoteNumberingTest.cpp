/*
 * Checks how footnotes and endnotes get their labels, without producing a PDF. A document is
 * loaded, its sections are begun in order and notes are added under unique keys; the numbering
 * returns a label for each and writes its warnings into the export options. The tests cover
 * formats, start values, restarts, document-wide settings, lookup by ordinal, snapshots for
 * headers and the limit on total label length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/WordPdfExportOptions.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "core/Errors.h"
#include "word/WordFixture.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using word::fixture::ExtraPart;
using word::fixture::LoadBody;
using word::fixture::Story;

// A body of one paragraph per section, each closed by its properties.
std::string Sections(const std::vector<std::string>& properties) {
  std::string body;
  // All sections but the last keep their properties in a paragraph; the last one's stand directly
  // in the body. The list must hold at least one entry, since back() is read in any case.
  for (std::size_t i = 0; i + 1 < properties.size(); ++i)
    body += "<w:p><w:pPr><w:sectPr>" + properties[i] + "</w:sectPr></w:pPr></w:p>";
  return body + "<w:sectPr>" + properties.back() + "</w:sectPr>";
}

std::string FootnoteProperties(const std::string& content) {
  return "<w:footnotePr>" + content + "</w:footnotePr>";
}

// Holds a document and its numbering together. Member order matters: the numbering is built from
// the document and given the address of options, so both must come before it.
struct Numbered {
  std::unique_ptr<word::WordDocument> document;
  WordPdfExportOptions options;
  std::unique_ptr<NativeNoteNumbering> numbering;
  // Shared by both kinds and never reset, because adding the same key twice throws.
  std::int64_t nextId = 1;

  explicit Numbered(const std::string& body, const std::vector<ExtraPart>& parts = {})
      : document(LoadBody(body, parts)),
        numbering(std::make_unique<NativeNoteNumbering>(*document, &options)) {}

  std::u16string Add(NativeNoteKind kind) { return numbering->Add(kind, {kind, nextId++}); }
  // The labels of count notes of the kind in each section.
  std::vector<std::u16string> Labels(NativeNoteKind kind, const std::vector<int>& counts) {
    std::vector<std::u16string> labels;
    for (std::size_t section = 0; section < counts.size(); ++section) {
      // Called even for a section with a count of 0, since starting a section can change the
      // counter without any note. There must be no more counts than sections.
      numbering->BeginSection(*document->Sections()[section]);
      for (int i = 0; i < counts[section]; ++i) labels.push_back(Add(kind));
    }
    return labels;
  }
  int Warnings(const std::string& code) const {
    int count = 0;
    // Adds the comparison itself, 1 for a matching code and 0 otherwise.
    for (const PdfExportWarning& warning : options.ExportWarnings) count += warning.Code() == code;
    return count;
  }
};

TEST(NativeNoteNumbering, FormatsStartsAndRestartsFollowTheNoteProperties) {
  using K = NativeNoteKind;
  const auto f = FootnoteProperties;
  struct Case {
    std::vector<std::string> sections;
    K kind;
    std::vector<int> counts;
    std::vector<std::u16string> labels;
  };
  // Footnotes default to decimal and endnotes to lower roman. Zero has no roman form, so its label
  // is empty while the count still moves on to "i". With eachSect the third note restarts at 1;
  // with continuous the second section's start is ignored and the note becomes 3.
  const std::vector<Case> cases{
      {{""}, K::Footnote, {3}, {u"1", u"2", u"3"}},
      {{""}, K::Endnote, {2}, {u"i", u"ii"}},
      {{f("<w:numFmt w:val=\"upperLetter\"/>")}, K::Footnote, {2}, {u"A", u"B"}},
      {{f("<w:numFmt w:val=\"lowerLetter\"/>")}, K::Footnote, {1}, {u"a"}},
      {{f("<w:numStart w:val=\"0\"/>")}, K::Footnote, {2}, {u"0", u"1"}},
      {{f("<w:numFmt w:val=\"lowerRoman\"/><w:numStart w:val=\"0\"/>")}, K::Footnote, {2}, {u"", u"i"}},
      // Not an unsigned 16-bit number: start 1.
      {{f("<w:numStart w:val=\"70000\"/>")}, K::Footnote, {1}, {u"1"}},
      // Before the first note every section sets the counter afresh.
      {{f("<w:numStart w:val=\"5\"/>"), f("<w:numStart w:val=\"3\"/>")}, K::Footnote, {0, 1}, {u"3"}},
      {{"", f("<w:numRestart w:val=\"eachSect\"/><w:numStart w:val=\"1\"/>")},
       K::Footnote,
       {2, 1},
       {u"1", u"2", u"1"}},
      {{"", f("<w:numRestart w:val=\"continuous\"/><w:numStart w:val=\"1\"/>")},
       K::Footnote,
       {2, 1},
       {u"1", u"2", u"3"}},
  };
  for (const Case& c : cases) {
    Numbered numbered(Sections(c.sections));
    EXPECT_EQ(numbered.Labels(c.kind, c.counts), c.labels) << c.sections.back();
    // None of these cases may warn, not even the start value of 70000 that is replaced by 1.
    EXPECT_TRUE(numbered.options.ExportWarnings.empty()) << c.sections.back();
  }
}

TEST(NativeNoteNumbering, SettingsApplyWhereTheSectionIsSilent) {
  const std::string settings =
      "<w:settings xmlns:w=\"" + word::fixture::kW +
      "\"><w:footnotePr><w:numFmt w:val=\"upperRoman\"/><w:numStart w:val=\"4\"/></w:footnotePr>"
      "<w:endnotePr><w:pos w:val=\"sectEnd\"/></w:endnotePr></w:settings>";
  Numbered numbered(Sections({FootnoteProperties("<w:numFmt w:val=\"decimal\"/>"), ""}),
                    {{"word/settings.xml", settings, "settings", "rIdS"}});
  // Each property falls back by itself. The first section sets decimal and takes the start of 4
  // from the settings; the second is silent, so the next number, 5, appears in the settings' upper
  // roman as "V".
  EXPECT_EQ(numbered.Labels(NativeNoteKind::Footnote, {1, 1}), (std::vector<std::u16string>{u"4", u"V"}));
  EXPECT_FALSE(numbered.numbering->EndnotesAtDocumentEnd());
  // Without a position in the settings, endnotes go to the end of the document.
  EXPECT_TRUE(Numbered(Sections({""})).numbering->EndnotesAtDocumentEnd());
}

TEST(NativeNoteNumbering, UnsupportedFormatsAndPageRestartsAreWarned) {
  Numbered chicago(Sections({FootnoteProperties("<w:numFmt w:val=\"chicago\"/>")}));
  EXPECT_EQ(chicago.Labels(NativeNoteKind::Footnote, {2}), (std::vector<std::u16string>{u"1", u"2"}));
  // The labels fall back to decimal, and the warning comes once for each label.
  EXPECT_EQ(chicago.Warnings("native-note-number-format-unsupported"), 2);

  Numbered eachPage(Sections({FootnoteProperties("<w:numRestart w:val=\"eachPage\"/>")}));
  EXPECT_EQ(eachPage.Labels(NativeNoteKind::Footnote, {3}), (std::vector<std::u16string>{u"1", u"2", u"3"}));
  // Restarting on each page is replaced by plain counting, reported once however many notes
  // follow.
  EXPECT_EQ(eachPage.Warnings("native-note-page-restart-approximated"), 1);

  eachPage.numbering->ReportPlacementFallback(std::string("Detay."));
  eachPage.numbering->ReportPlacementFallback(std::nullopt);
  // Two reports leave a single warning, which ends with the detail passed to the first. The 7
  // below is the length of " Detay." with its space.
  ASSERT_EQ(eachPage.Warnings("native-footnote-placement-approximated"), 1);
  EXPECT_EQ(eachPage.options.ExportWarnings.back().Message().substr(
                eachPage.options.ExportWarnings.back().Message().size() - 7),
            " Detay.");
}

TEST(NativeNoteNumbering, OrdinalsCountBothKindsTogether) {
  Numbered numbered(Sections({""}));
  numbered.numbering->BeginSection(*numbered.document->Sections()[0]);
  // The same number under two kinds gives two distinct keys.
  const NativeNoteKey footnote{NativeNoteKind::Footnote, 7};
  const NativeNoteKey endnote{NativeNoteKind::Endnote, 7};
  EXPECT_EQ(numbered.numbering->Add(NativeNoteKind::Footnote, footnote), u"1");
  EXPECT_EQ(numbered.numbering->Add(NativeNoteKind::Endnote, endnote), u"i");
  EXPECT_EQ(numbered.numbering->Ordinal(footnote), 1);
  // Labels count per kind, but ordinals run across both: the endnote is the first of its kind,
  // "i", and the second note overall.
  EXPECT_EQ(numbered.numbering->Ordinal(endnote), 2);
  EXPECT_EQ(*numbered.numbering->Label(2), u"i");
  // A key that was not added has no ordinal, while adding a known key again throws.
  EXPECT_FALSE(numbered.numbering->Ordinal({NativeNoteKind::Footnote, 8}));
  EXPECT_THROW(numbered.numbering->Add(NativeNoteKind::Footnote, footnote), core::InvalidOperationError);
}

TEST(NativeNoteNumbering, AHeaderSnapshotReadsTheBodyLabelsWithoutChangingThem) {
  Numbered numbered(Sections({FootnoteProperties("<w:numFmt w:val=\"upperLetter\"/>")}));
  const word::WordSection& section = *numbered.document->Sections()[0];
  numbered.numbering->BeginSection(section);
  const NativeNoteKey body{NativeNoteKind::Footnote, 1};
  numbered.numbering->Add(NativeNoteKind::Footnote, body);
  numbered.numbering->Add(NativeNoteKind::Footnote, {NativeNoteKind::Footnote, 2});

  // Taken after two notes, so the snapshot already knows labels A and B and their ordinals.
  NativeNoteNumbering snapshot = numbered.numbering->CreateRunningReferenceSnapshot(section);
  EXPECT_EQ(*snapshot.Label(*snapshot.Ordinal(body)), u"A");
  // What the snapshot numbers itself stays in the snapshot.
  const NativeNoteKey headerOnly{NativeNoteKind::Footnote, 9};
  snapshot.Add(NativeNoteKind::Footnote, headerOnly);
  EXPECT_FALSE(numbered.numbering->Ordinal(headerOnly));
  // The body goes on with "C"; had the snapshot's own note counted here, this would be "D".
  EXPECT_EQ(numbered.numbering->Add(NativeNoteKind::Footnote, {NativeNoteKind::Footnote, 3}), u"C");
}

TEST(NativeNoteNumbering, LabelsStopAtTheirCharacterBudget) {
  // Repeated letters grow by one per 26 notes: a start of 65,000 gives
  // labels of 2,500 letters and more, so the budget runs out by the 40th note.
  Numbered numbered(
      Sections({FootnoteProperties("<w:numFmt w:val=\"lowerLetter\"/><w:numStart w:val=\"65000\"/>")}));
  numbered.numbering->BeginSection(*numbered.document->Sections()[0]);
  try {
    // Number 65000 is 2500 letters long. The first 39 labels hold 97,550 letters and 40 hold
    // 100,052, so the loop goes one past the note that is expected to fail.
    for (int i = 0; i < 41; ++i) numbered.Add(NativeNoteKind::Footnote);
    // Reached only when no call threw. The exception is caught by hand because its message is
    // checked as well.
    ADD_FAILURE() << "no limit";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The document's note labels exceed the cumulative character limit.");
  }
}

}  // namespace
}  // namespace marlune::convert
