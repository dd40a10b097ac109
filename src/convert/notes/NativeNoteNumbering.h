#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>

#include "convert/notes/NativeNoteKey.h"

namespace marlune::word {
class WordDocument;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class WordPdfExportOptions;

// The labels of one conversion's footnotes and endnotes. Notes are numbered
// in reference order (Add); the numbering format, start and restart rule
// come from each section's note properties, else from the settings part.
// Ordinals count both kinds together from 1 and are what the other stages
// pass around; labels count each kind apart. The numbering also remembers
// which of the note pipeline's one-shot warnings were given.
class NativeNoteNumbering {
 public:
  static constexpr std::int32_t kLabelCharacterLimit = 100'000;

  // Without a warning sink no warning is recorded.
  NativeNoteNumbering(word::WordDocument& document, WordPdfExportOptions* warnings);

  // Reads the section's note properties; called before a section's notes are collected.
  void BeginSection(const word::WordSection& section);
  // Numbers a note not numbered before and returns its label.
  const std::u16string& Add(NativeNoteKind kind, const NativeNoteKey& key);
  // What a header or footer on a page numbers its references with: the
  // labels given so far, begun for the section, without warnings. Notes it
  // numbers itself stay in the snapshot.
  NativeNoteNumbering CreateRunningReferenceSnapshot(const word::WordSection& section) const;
  // None for a note not numbered in this conversion.
  std::optional<std::int32_t> Ordinal(const NativeNoteKey& key) const;
  // Whether no note is numbered in this conversion.
  bool Empty() const noexcept { return ordinals_.empty(); }
  const std::u16string* Label(std::int32_t ordinal) const;
  bool EndnotesAtDocumentEnd() const noexcept { return endnotesAtDocumentEnd_; }

  void ReportSeparatorMarkOmission();
  void ReportSeparatorDecorationOmission(const std::string& detail);
  void ReportPlacementFallback(const std::optional<std::string>& detail);

 private:
  struct KindState {
    bool numbered = false;
    bool restartEachPage = false;
    std::optional<std::int32_t> next;
    std::string format;
  };

  void Warn(bool& reported, const char* code, const char* source, std::string message);

  pugi::xml_node settings_;
  WordPdfExportOptions* warnings_;
  std::unordered_map<NativeNoteKey, std::int32_t> ordinals_;
  std::unordered_map<std::int32_t, std::u16string> labels_;
  std::int32_t labelCharacters_ = 0;
  std::array<KindState, 2> kinds_;
  bool pageRestartReported_ = false;
  bool placementFallbackReported_ = false;
  bool separatorMarkReported_ = false;
  bool separatorDecorationReported_ = false;
  bool endnotesAtDocumentEnd_ = true;
};

}  // namespace marlune::convert
