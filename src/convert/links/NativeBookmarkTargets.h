#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace marlune::word {
class WordDocument;
class WordHyperLink;
}  // namespace marlune::word

namespace marlune::convert {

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

// One walk over the document's stories: none when no story holds an
// internal link. Links in collected paragraphs are reported on the way.
std::optional<NativeBookmarkTargets> CreateNativeBookmarkTargets(word::WordDocument& document,
                                                                 WordPdfExportOptions* options);

}  // namespace marlune::convert
