#pragma once

namespace marlune::pdf {

class PdfDocument;

// Adds body blocks to the document through its current sink. The block
// factories arrive with the blocks they build.
class PdfContentBuilder {
 public:
  explicit PdfContentBuilder(PdfDocument* document) : document_(document) {}
  PdfDocument& Document() const noexcept { return *document_; }

 private:
  PdfDocument* document_;
};

}  // namespace marlune::pdf
