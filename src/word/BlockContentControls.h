#pragma once

#include <pugixml.hpp>

#include "word/WordElement.h"

namespace marlune::word {

class WordDocument;

// Facades over a block-level content control (w:sdt). Their content and
// properties are read by later facades; here they only hold their element.
class WordBlockControl : public WordElement {
 public:
  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Element() const noexcept { return sdt_; }

 protected:
  WordBlockControl(WordElementKind kind, WordDocument& document, pugi::xml_node sdt) noexcept
      : WordElement(kind), document_(&document), sdt_(sdt) {}

 private:
  WordDocument* document_;
  pugi::xml_node sdt_;
};

class WordStructuredDocumentTag final : public WordBlockControl {
 public:
  WordStructuredDocumentTag(WordDocument& document, pugi::xml_node sdt) noexcept
      : WordBlockControl(WordElementKind::StructuredDocumentTag, document, sdt) {}
};

class WordCoverPage final : public WordBlockControl {
 public:
  WordCoverPage(WordDocument& document, pugi::xml_node sdt) noexcept
      : WordBlockControl(WordElementKind::CoverPage, document, sdt) {}
};

class WordWatermark final : public WordBlockControl {
 public:
  WordWatermark(WordDocument& document, pugi::xml_node sdt) noexcept
      : WordBlockControl(WordElementKind::Watermark, document, sdt) {}
};

// A table of contents. Marking its fields dirty and switching
// update-fields-on-open on when it is met belongs to the table-of-contents
// facade; until then the request is only remembered.
class WordTableOfContent final : public WordBlockControl {
 public:
  WordTableOfContent(WordDocument& document, pugi::xml_node sdt, bool queueFieldUpdate) noexcept
      : WordBlockControl(WordElementKind::TableOfContent, document, sdt),
        queueFieldUpdate_(queueFieldUpdate) {}
  bool QueuesFieldUpdate() const noexcept { return queueFieldUpdate_; }

 private:
  bool queueFieldUpdate_;
};

}  // namespace marlune::word
