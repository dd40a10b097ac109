#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "convert/styles/NativeDocumentDefaults.h"

namespace marlune::word {
class WordDocument;
class WordHyperLink;
}  // namespace marlune::word

namespace marlune::convert {

class NativeFontMap;
class NativeNoteNumbering;
class WordPdfExportOptions;

// The bookmarks internal links may jump to: of every bookmark name in the
// document, those that stand where the conversion writes a destination.
// Links to the others keep their text without navigation, and each such
// anchor is reported once.
class NativeBookmarkTargets {
 public:
  NativeBookmarkTargets(std::unordered_set<std::string> documentNames, WordPdfExportOptions* options,
                        std::unordered_set<std::string> projectedNames)
      : documentNames_(std::move(documentNames)),
        projectedNames_(std::move(projectedNames)),
        options_(options) {}

  const std::unordered_set<std::string>& DocumentNames() const noexcept { return documentNames_; }
  // The anchor itself when it is written as a destination; none otherwise.
  std::optional<std::string> Resolve(std::string_view anchor) const;
  // One warning per anchor that a visible link names and no destination
  // carries; links with an absolute address are never reported.
  void Report(const word::WordHyperLink& hyperlink);

 private:
  std::unordered_set<std::string> documentNames_;
  std::unordered_set<std::string> projectedNames_;
  std::unordered_set<std::string> reported_;
  WordPdfExportOptions* options_;
};

// The bookmarks the conversion writes as destinations, found section by
// section: those of the body's paragraphs (in block controls too, not in
// table cells or text boxes), of an empty section mark, and of the notes
// the section's visible text or its active headers and footers cite when
// the note is rendered in full (CanProjectNativePageNote). The links of
// what is collected on the way (the body with its cells and text boxes,
// the active headers and footers, those notes) are reported. None when no
// story holds an internal link. The options and the font map may be null.
// Nesting beyond the limits of tables, block controls or text boxes is an
// InvalidDataError; the options' token is tested before each element.
std::optional<NativeBookmarkTargets> CreateNativeBookmarkTargets(word::WordDocument& document,
                                                                 WordPdfExportOptions* options,
                                                                 const NativeNoteNumbering& numbering,
                                                                 NativeFontMap* fontMap,
                                                                 NativeDocumentDefaults defaults);

}  // namespace marlune::convert
