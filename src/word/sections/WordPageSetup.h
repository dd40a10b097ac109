#pragma once

#include "word/paragraphs/values/WordValueEnums.h"
#include "word/sections/WordHeaderFooter.h"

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

  // Off the conversion road. On: w:titlePg, and first-page header and
  // footer references unless the section has them. Off: no w:titlePg; the
  // references stay.
  void SetDifferentFirstPage(bool value);
  // On: even-page header and footer references unless the section has
  // them, and the settings' w:evenAndOddHeaders (the settings part made when
  // missing). Off: no w:evenAndOddHeaders; the references stay.
  void SetDifferentOddAndEvenPages(bool value);
  // The section's own header (footer) of the type, created with the switch
  // that shows it when the slot is empty.
  WordHeader& GetOrCreateHeader(WordHeaderFooterType type);
  WordFooter& GetOrCreateFooter(WordHeaderFooterType type);
  // Default header and footer references, unless the section has them.
  void AddDefaultHeaderAndFooter();

 private:
  struct StoryMessages {
    const char* defaultFailed;
    const char* firstFailed;
    const char* evenFailed;
    const char* unsupported;
  };
  template <typename Story>
  Story& GetOrCreate(const WordHeaderFooterSet<Story>& stories, WordHeaderFooterType type,
                     const StoryMessages& messages);

  WordSection* section_;
};

}  // namespace marlune::word
