/*
 * Checks how two note records behave as values: a key made of kind and id, and a page footnote
 * source made of key, section, paragraphs and definition. Both are held to the same contract: a
 * fixed text form, equality, and a hash that agrees with equality. Copies must match, and a
 * variant that differs in one member must be unequal and hash differently. The source test loads a
 * real document, since its paragraphs and section refer to parsed Word content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "convert/notes/NativeNoteKey.h"
#include "convert/notes/NativePageFootnoteSource.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "word/FieldRunsFixture.h"
#include "word/WordFixture.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;
namespace ox = core::ooxml;

TEST(NativeNoteKey, EqualityHashAndTextCoverKindAndId) {
  const NativeNoteKey footnote{NativeNoteKind::Footnote, 3};
  EXPECT_EQ(footnote.ToString(), "NativeNoteKey { Kind = Footnote, Id = 3 }");
  EXPECT_EQ((NativeNoteKey{NativeNoteKind::Endnote, -7}).ToString(),
            "NativeNoteKey { Kind = Endnote, Id = -7 }");
  const NativeNoteKey same{NativeNoteKind::Footnote, 3};
  EXPECT_EQ(footnote, same);
  EXPECT_EQ(std::hash<NativeNoteKey>{}(footnote), std::hash<NativeNoteKey>{}(same));
  // The last id is 3 + 2^32 = 4294967299, whose low 32 bits equal 3. A comparison or hash that
  // narrowed the id to 32 bits would take it for the footnote above.
  for (const NativeNoteKey& other :
       {NativeNoteKey{NativeNoteKind::Endnote, 3}, NativeNoteKey{NativeNoteKind::Footnote, 4},
        NativeNoteKey{NativeNoteKind::Footnote, 3 + (std::int64_t{1} << 32)}}) {
    EXPECT_NE(other, footnote) << other.ToString();
    EXPECT_NE(other.GetHashCode(), footnote.GetHashCode()) << other.ToString();
  }
}

TEST(NativePageFootnoteSource, KeyAndParagraphsByValueSectionAndDefinitionByIdentity) {
  auto document =
      LoadBody(word::fixture::P(word::fixture::T("Dipnot")) + word::fixture::P(word::fixture::T("metni")));
  std::vector<word::WordParagraph> paragraphs;
  ox::WalkDescendants(document->BodyRoot(), [&](pugi::xml_node node) {
    if (ox::Is(node, ox::names::w::p)) paragraphs.emplace_back(*document, node);
    return true;
  });
  ASSERT_EQ(paragraphs.size(), 2u);
  const word::WordSection* section = document->Sections().front().get();
  pdf::PdfDocument pdfDocument;
  // Two calls give definitions with the same content, one horizontal rule, so they can be told
  // apart by identity alone.
  const auto define = [&] {
    return pdfDocument.DefineFootnote([](pdf::PdfContentBuilder& content) { content.HR(); }, nullptr);
  };
  const auto definition = define();
  const NativePageFootnoteSource source{{NativeNoteKind::Footnote, 2}, section, paragraphs, definition};
  EXPECT_EQ(
      source.ToString(),
      "NativePageFootnoteSource { Key = NativeNoteKey { Kind = Footnote, Id = 2 }, Section = WordSection, "
      "Paragraphs = [Dipnot, metni], Definition = PdfFootnoteDefinition }");

  const NativePageFootnoteSource copy = source;
  EXPECT_EQ(copy, source);
  EXPECT_EQ(std::hash<NativePageFootnoteSource>{}(copy), std::hash<NativePageFootnoteSource>{}(source));

  // Each variant changes one member of a copy: id 2 becomes 5, two paragraphs become one, and the
  // definition is replaced by a second one with equal content.
  NativePageFootnoteSource otherKey = source;
  otherKey.Key.Id = 5;
  NativePageFootnoteSource fewerParagraphs = source;
  fewerParagraphs.Paragraphs.pop_back();
  NativePageFootnoteSource otherDefinition = source;
  otherDefinition.Definition = define();
  for (const NativePageFootnoteSource* other : {&otherKey, &fewerParagraphs, &otherDefinition}) {
    EXPECT_NE(*other, source) << other->ToString();
    EXPECT_NE(other->GetHashCode(), source.GetHashCode()) << other->ToString();
  }
}

}  // namespace
}  // namespace marlune::convert
