#pragma once

namespace marlune::word {

class WordSection;
class WordMargins;
class WordPageSizes;

// The title-page and odd/even settings of a section, with its margins and page size.
class WordPageSetup {
 public:
  explicit WordPageSetup(WordSection& section) noexcept : section_(&section) {}
  bool DifferentFirstPage() const;
  // The document's even/odd-headers setting is on and the section resolves
  // an even header or footer.
  bool DifferentOddAndEvenPages() const;
  WordMargins& Margins() const;
  WordPageSizes& PageSizes() const;

 private:
  WordSection* section_;
};

}  // namespace marlune::word
