/*
 * Hashes and prints a footnote source. Both follow its fields in order: the key, the section, the
 * paragraphs and the definition.
 */
#include "convert/notes/NativePageFootnoteSource.h"

#include "core/office/IdentityHash.h"
#include "core/text/RecordText.h"
#include "core/text/Utf.h"

namespace marlune::convert {
std::int32_t NativePageFootnoteSource::GetHashCode() const {
  std::int32_t hash = core::CombineHash(core::HashRecordType("NativePageFootnoteSource"), Key.GetHashCode());
  // The section and the definition enter by identity, matching how their pointers compare, so
  // sources that are equal also hash alike.
  hash = core::CombineHash(hash, core::HashIdentity(Section));
  for (const word::WordParagraph& paragraph : Paragraphs)
    hash = core::CombineHash(hash, paragraph.GetHashCode());
  return core::CombineHash(hash, core::HashIdentity(Definition.get()));
}

std::string NativePageFootnoteSource::ToString() const {
  return core::text::RecordText("NativePageFootnoteSource")
      .Add("Key", Key.ToString())
      .Add("Section", Section != nullptr ? "WordSection" : "")
      .List("Paragraphs", Paragraphs,
            [](const word::WordParagraph& paragraph) {
              // The visible text is UTF-16, while the record text is built as UTF-8.
              return core::text::Utf16ToUtf8(word::WordParagraph::ReadVisibleText(paragraph.Paragraph()));
            })
      .Add("Definition", Definition ? "PdfFootnoteDefinition" : "")
      .Finish();
}

}  // namespace marlune::convert
