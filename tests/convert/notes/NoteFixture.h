/*
 * Builds WordprocessingML by joining strings and offers two ways to run it through the converter.
 * Paragraph, reference and note helpers give fragments, the loader wraps them in package parts and
 * opens the result, and the callers then convert the document, collect its warnings or ask whether
 * a note can be projected. A reference and its note are joined only by using the same id and kind
 * in both calls. Text is inserted as it is, so it must not contain characters that XML reserves.
 */
#pragma once

// Small Word documents with footnotes and endnotes for the note tests: a
// Liberation Serif 12 pt body on a letter page, the footnote reference
// style, the separators, and optional numbering and endnotes.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/notes/NativeNoteContent.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "word/WordFixture.h"

namespace marlune::convert::note_fixture {

using testing::kLetterSection;
using testing::WordBox;

// The style id is the one that the reference and note helpers name in their runs, so it has to
// change in all three places together.
inline const std::string kReferenceStyle =
    "<w:style w:type=\"character\" w:styleId=\"FootnoteReference\"><w:name w:val=\"footnote reference\"/>"
    "<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr></w:style>";

// The preserve attribute keeps spaces at the ends of the text, which XML readers for Word may
// otherwise drop. The reference is raw run markup placed after the text, inside the same
// paragraph.
inline std::string Body(const std::string& text, const std::string& reference = "") {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>" + reference + "</w:p>";
}

// The kind becomes part of the element name: "endnote" gives w:endnoteReference. It must therefore
// be footnote or endnote.
inline std::string Reference(const std::string& id, const std::string& kind = "footnote") {
  return "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:" + kind + "Reference w:id=\"" + id +
         "\"/></w:r>";
}

// The first run holds the note's own mark and the second the text after a space, so a note made
// with "Bir" reads " Bir".
inline std::string Note(const std::string& id, const std::string& text,
                        const std::string& kind = "footnote") {
  return "<w:" + kind + " w:id=\"" + id +
         "\"><w:p><w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:" + kind +
         "Ref/></w:r><w:r><w:t xml:space=\"preserve\"> " + text + "</w:t></w:r></w:p></w:" + kind + ">";
}

// These stories take the ids -1 and 0, so ordinary notes in the same part need other ids.
inline std::string Separators(const std::string& kind = "footnote") {
  return "<w:" + kind + " w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:" + kind +
         "><w:" + kind +
         " w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/>"
         "</w:r></w:p></w:" +
         kind + ">";
}

inline std::unique_ptr<word::WordDocument> Load(const std::string& body, const std::string& footnotes,
                                                const std::string& endnotes = "",
                                                const std::string& lastSection = kLetterSection,
                                                const std::string& mode = "15",
                                                const std::string& numbering = "",
                                                const std::string& noteProperties = "") {
  // The note properties go before the compatibility block because the settings schema fixes the
  // order of these elements.
  const std::string settings = "<w:settings xmlns:w=\"" + word::fixture::kW + "\">" + noteProperties +
                               "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
                               "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"" +
                               mode + "\"/></w:compat></w:settings>";
  const std::string styles =
      "<w:styles " + testing::kStylesNamespaces +
      "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Serif\" w:hAnsi=\"Liberation "
      "Serif\"/><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" "
      "w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
      kReferenceStyle + "</w:styles>";
  std::vector<word::fixture::ExtraPart> parts{
      {"word/styles.xml", styles, "styles", "rIdStyles"},
      {"word/settings.xml", settings, "settings", "rIdSettings"},
      {"word/footnotes.xml", word::fixture::Story("footnotes", Separators() + footnotes), "footnotes",
       "rIdFootnotes"}};
  // Numbering and endnotes become parts only when content is given. By default the document has no
  // endnotes part at all, while the footnotes part with its separators is present even without
  // notes.
  if (!numbering.empty()) parts.push_back({"word/numbering.xml", numbering, "numbering", "rIdNumbering"});
  if (!endnotes.empty())
    parts.push_back({"word/endnotes.xml", word::fixture::Story("endnotes", Separators("endnote") + endnotes),
                     "endnotes", "rIdEndnotes"});
  return word::fixture::LoadBody(body + "<w:sectPr>" + lastSection + "</w:sectPr>", parts);
}

// The codes and messages of the conversion's warnings.
inline std::vector<std::pair<std::string, std::string>> Warnings(word::WordDocument& document) {
  // Runs a complete conversion on each call. Codes and messages are copied into strings, so they
  // stay usable after the conversion result is gone.
  std::vector<std::pair<std::string, std::string>> found;
  const auto result = ConvertToPdfWithEvidence(&document);
  for (const auto& warning : *result.LiveReport()->Warnings())
    found.emplace_back(warning.Code(), warning.Message());
  return found;
}

// What the note checks of a conversion are asked with: the document's
// defaults, default export options and a letter page's note width.
struct NoteChecks {
  explicit NoteChecks(word::WordDocument& checked)
      : document(checked), defaults(GetNativeDocumentDefaults(checked)) {}
  bool CanProject(pugi::xml_node note) {
    // The width is 6.5 inches: 612 pt of letter paper less 72 pt on each side leaves 468. The
    // options and the font map belong to this object and are reused by later calls.
    return CanProjectNativePageNote(document, note,
                                    {*document.Sections().front(), options, defaults, &fontMap, 468.0});
  }
  // Held by reference, so the document must outlive the checks.
  word::WordDocument& document;
  NativeDocumentDefaults defaults;
  WordPdfExportOptions options;
  NativeFontMap fontMap;
};

// A note of one-line paragraphs "Not0" .. "Not<count - 1>".
inline std::string LongNote(const std::string& id, int count, const std::string& kind = "footnote") {
  // A count of 2 gives three paragraphs: the opening one with the note's mark, then Not0 and Not1.
  // They are inserted before the last closing tag of the note, which keeps them inside it and
  // after the opening paragraph.
  std::string paragraphs;
  for (int i = 0; i < count; ++i) paragraphs += Body("Not" + std::to_string(i));
  std::string note = Note(id, "Başlangıç", kind);
  note.insert(note.rfind("</w:" + kind + ">"), paragraphs);
  return note;
}

// Matches by prefix, in the order of the boxes. "Not1" also finds "Not10", and an empty prefix
// finds everything.
inline std::vector<WordBox> BoxesStartingWith(const std::vector<WordBox>& boxes, const std::string& prefix) {
  std::vector<WordBox> found;
  for (const WordBox& box : boxes)
    if (box.Text.starts_with(prefix)) found.push_back(box);
  return found;
}

// A numbering of one decimal level "1)" hanging at 0.5 inch: numId 1.
inline std::string DecimalNumbering() {
  // Indents are in twentieths of a point: the text starts at 720, half an inch, and the number
  // hangs 360 to its left, at a quarter inch.
  return "<w:numbering xmlns:w=\"" + word::fixture::kW +
         "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start "
         "w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1)\"/><w:pPr><w:ind "
         "w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum><w:num "
         "w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
}

// A paragraph of that list.
inline std::string ListItem(const std::string& text, const std::string& reference = "") {
  // Numbered only if the decimal numbering above is passed to the loader too, since numId 1 is
  // defined there.
  return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t "
         "xml:space=\"preserve\">" +
         text + "</w:t></w:r>" + reference + "</w:p>";
}

// The content inside count VML text boxes, each the only run of a paragraph
// of the one around it.
inline std::string NestedTextBoxes(int count, std::string content) {
  // Each pass wraps the result of the one before, so content ends up in the innermost box and a
  // count of 0 returns it unchanged. It must be whole paragraphs, because a text box holds blocks
  // and not runs.
  for (int i = 0; i < count; ++i)
    content =
        "<w:p><w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" "
        "style=\"width:100pt;height:40pt\"><v:textbox><w:txbxContent>" +
        content + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
  return content;
}

}  // namespace marlune::convert::note_fixture
