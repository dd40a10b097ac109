#pragma once

namespace marlune::word {

// What a model element is; block walkers tell the facades apart by it.
enum class WordElementKind {
  Paragraph,
  Table,
  EmbeddedDocument,
  StructuredDocumentTag,
  CoverPage,
  TableOfContent,
  Watermark,
  TextBox,
  Image,
  Shape,
  FootNote,
  EndNote,
  HyperLink,
  Break,
};

// The common base of the element facades. It carries no data of its own.
class WordElement {
 public:
  virtual ~WordElement() = default;
  WordElementKind Kind() const noexcept { return kind_; }

 protected:
  explicit WordElement(WordElementKind kind) noexcept : kind_(kind) {}

 private:
  WordElementKind kind_;
};

}  // namespace marlune::word
