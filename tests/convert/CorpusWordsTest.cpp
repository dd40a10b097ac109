#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/text/Utf.h"
#include "support/ExternalTool.h"
#include "support/PdfFontResources.h"
#include "support/SharedData.h"
#include "word/notes/WordEndNote.h"
#include "word/notes/WordFootNote.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace corpus_words_test {
namespace {

using WordCounts = std::map<std::u16string, int>;

// Words of a text after NFC and simple case folding (caps and small caps
// change the case the PDF shows), split at any Unicode white space; soft
// hyphens are dropped because they only show where a line breaks.
void CountWords(std::u16string_view text, WordCounts& counts) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
  const icu::UnicodeString normalised = nfc->normalize(source, status);
  if (U_FAILURE(status)) return;
  std::u16string word;
  for (int32_t i = 0; i < normalised.length();) {
    const UChar32 c = u_foldCase(normalised.char32At(i), U_FOLD_CASE_DEFAULT);
    i += U16_LENGTH(c);
    if (c == 0xAD) continue;
    if (u_isUWhiteSpace(c)) {
      if (!word.empty()) ++counts[word];
      word.clear();
      continue;
    }
    if (c > 0xFFFF) {
      word += static_cast<char16_t>(U16_LEAD(c));
      word += static_cast<char16_t>(U16_TRAIL(c));
    } else {
      word += static_cast<char16_t>(c);
    }
  }
  if (!word.empty()) ++counts[word];
}

bool HoldsDrawnContent(pugi::xml_node element) {
  if (!element) return false;
  for (const char* name : {"w:drawing", "w:pict", "w:object", "w:txbxContent", "mc:AlternateContent"}) {
    if (element.find_node([name](pugi::xml_node node) { return std::string_view(node.name()) == name; }))
      return true;
  }
  return false;
}

// A paragraph is read as several facades (one per run or inline element);
// their texts join without a break, as a word may span runs.
void AppendParagraphText(const std::vector<word::WordParagraph>& facades, std::u16string& text) {
  pugi::xml_node paragraph;
  for (const word::WordParagraph& facade : facades) {
    if (facade.Paragraph() != paragraph) text += u'\n';
    paragraph = facade.Paragraph();
    if (facade.Math() || facade.MathParagraph()) continue;
    if (HoldsDrawnContent(facade.Run()) || HoldsDrawnContent(facade.HyperlinkElement()) ||
        HoldsDrawnContent(facade.InlineContentControl()))
      continue;
    text += facade.Text();
  }
  text += u'\n';
}

// The paragraphs of a body table's cells, nested tables included, outside
// text boxes.
void AppendTableText(word::WordDocument& document, pugi::xml_node table, std::u16string& text) {
  std::vector<word::WordParagraph> facades;
  core::ooxml::WalkDescendants(table, [&](pugi::xml_node node) {
    if (std::string_view(node.name()) == "w:txbxContent") return false;
    if (std::string_view(node.name()) != "w:p") return true;
    word::WordSection::AppendParagraphToWordParagraphs(document, node, facades);
    return false;
  });
  AppendParagraphText(facades, text);
}

// The paragraphs of each footnote and endnote the body paragraphs cite, once.
void AppendCitedNoteText(const std::vector<word::WordParagraph>& facades,
                         std::set<std::pair<bool, std::int64_t>>& shown, std::u16string& text) {
  for (const word::WordParagraph& facade : facades) {
    std::optional<std::vector<word::WordParagraph>> paragraphs;
    std::optional<std::int64_t> id;
    bool endnote = false;
    if (const auto note = facade.FootNote()) {
      id = note->ReferenceId();
      paragraphs = note->Paragraphs();
    } else if (const auto endNote = facade.EndNote()) {
      id = endNote->ReferenceId();
      paragraphs = endNote->Paragraphs();
      endnote = true;
    }
    if (id && paragraphs && shown.insert({endnote, *id}).second) AppendParagraphText(*paragraphs, text);
  }
}

// The words the converter should write: the body paragraphs of every section
// and the paragraphs of its tables (the model leaves block controls out), and
// the notes those paragraphs cite, without the runs that carry drawings or
// text boxes and without equations.
WordCounts ExpectedBodyWords(word::WordDocument& document) {
  std::u16string text;
  std::set<std::pair<bool, std::int64_t>> notes;
  for (const auto& section : document.Sections()) {
    const std::vector<word::WordParagraph> paragraphs = section->Paragraphs();
    AppendParagraphText(paragraphs, text);
    AppendCitedNoteText(paragraphs, notes, text);
    for (const auto& element : section->GetWordElements()) {
      if (element->Kind() == word::WordElementKind::Table)
        AppendTableText(document, static_cast<const word::WordTable&>(*element).Element(), text);
    }
  }
  WordCounts counts;
  CountWords(text, counts);
  return counts;
}

int Total(const WordCounts& counts) {
  int total = 0;
  for (const auto& [word, count] : counts) total += count;
  return total;
}

// How many of the expected words (as a multiset) the extracted text holds.
int Matched(const WordCounts& expected, const WordCounts& actual) {
  int matched = 0;
  for (const auto& [word, count] : expected) {
    const auto found = actual.find(word);
    if (found != actual.end()) matched += std::min(count, found->second);
  }
  return matched;
}

// A failure must be one of the documented limits of the library, never the
// trace of a stage that is simply missing: those name the build, say "yet",
// or (for the layout) meet a block kind the converter should not emit.
bool IsUnbuiltStageMessage(const std::string& message) {
  for (const char* marker :
       {"this build", " yet", "not built", "not implemented", "does not support block type"}) {
    if (message.find(marker) != std::string::npos) return true;
  }
  return false;
}

TEST(CorpusWords, EveryDocumentConvertsOrFailsWithALimitAndKeepsItsBodyWords) {
  MARLUNE_REQUIRE_SHARED(shared);
  if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext absent";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(shared / "corpus" / "docx"))
    if (entry.path().extension() == ".docx") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  // Interim gaps (hidden text, caps, field results)
  // keep some files below the full count; blank or garbled output falls far
  // below this.
  // A file of a few words shows its gaps larger: there half must appear.
  constexpr double kMinimumRatio = 0.8;
  constexpr double kMinimumRatioOfShortFiles = 0.5;
  constexpr int kShortFileWords = 10;
  // The temporary folder is the machine's, and other processes run this test
  // at the same time (a parallel suite, other checkouts): a fixed folder let
  // one run overwrite or remove the PDF another was reading.
  const std::filesystem::path scratch = std::filesystem::path(::testing::TempDir()) /
                                        ("marlune-corpus-words-" + std::to_string(std::random_device{}()) +
                                         std::to_string(std::random_device{}()));
  std::filesystem::create_directories(scratch);
  struct RemoveScratch {
    std::filesystem::path Folder;
    ~RemoveScratch() {
      std::error_code ignored;
      std::filesystem::remove_all(Folder, ignored);
    }
  } removeScratch{scratch};
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const std::string bytes = testsupport::ReadFileBytes(path);
    core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::unique_ptr<word::WordDocument> document;
    core::MemoryStream output;
    WordCounts expected;
    try {
      document = word::WordDocument::Load(&input);
      expected = ExpectedBodyWords(*document);
      SaveAsPdf(document.get(), &output);
    } catch (const core::Error& error) {
      const std::string message = std::string(error.KindName()) + ": " + error.what();
      std::cout << "[corpus] " << name << " fails: " << message << "\n";
      EXPECT_FALSE(IsUnbuiltStageMessage(error.what())) << message;
      continue;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "not a library error: " << error.what();
      continue;
    }
    const std::filesystem::path pdf = scratch / (path.stem().string() + ".pdf");
    {
      std::ofstream out(pdf, std::ios::binary);
      out.write(reinterpret_cast<const char*>(output.Bytes().data()),
                static_cast<std::streamsize>(output.Bytes().size()));
    }
    testsupport::ExpectPdfFontsDeclared(pdf.string());
    const testsupport::ToolRun text = testsupport::RunTool("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    std::filesystem::remove(pdf);
    ASSERT_EQ(text.Status, 0) << text.Output;
    WordCounts actual;
    CountWords(core::text::Utf8ToUtf16(text.Output), actual);
    const int total = Total(expected);
    const int matched = Matched(expected, actual);
    const double ratio = total == 0 ? 1.0 : static_cast<double>(matched) / total;
    std::cout << "[corpus] " << name << " words " << matched << "/" << total << " ratio " << ratio << "\n";
    EXPECT_GE(ratio, total < kShortFileWords ? kMinimumRatioOfShortFiles : kMinimumRatio)
        << matched << " of " << total << " body words in the PDF text";
  }
}

}  // namespace
}  // namespace corpus_words_test
}  // namespace marlune::convert
