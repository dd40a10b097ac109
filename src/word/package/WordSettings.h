#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "core/office/OfficeColor.h"

namespace marlune::word {

class WordDocument;

// The settings part (w:settings) and the run-property defaults of the styles
// part, read on every call. Made by WordDocument::Settings: unless the
// package is read-only it makes sure the main part has a settings part with
// a root. Missing elements read as the "absent" result of each getter.
class WordSettings {
 public:
  explicit WordSettings(WordDocument* document);

  std::int32_t DefaultTabStop() const;
  bool UpdateFieldsOnOpen() const;
  std::optional<std::string> DecimalSymbol() const;
  bool GutterAtTop() const;
  bool MirrorMargins() const;
  std::optional<std::string> FontFamily() const;
  std::optional<std::string> FontFamilyHighAnsi() const;
  std::optional<std::string> FontFamilyEastAsia() const;
  std::optional<std::string> FontFamilyComplexScript() const;

  // The settings root; a missing settings part is added first, a part
  // without a root gets an empty w:settings.
  static pugi::xml_node GetSettings(WordDocument& document);
  // The settings root when the part exists; null otherwise.
  static pugi::xml_node FindSettings(WordDocument& document);

 private:
  pugi::xml_node GetDefaultStyleProperties() const;
  std::optional<std::string> DefaultFont(const char* attribute) const;
  WordDocument* document_;
};

// w:compat of the settings part.
class WordCompatibilitySettings {
 public:
  explicit WordCompatibilitySettings(WordDocument* document);
  bool DoNotBalanceTextColumns() const;
  bool DoNotUseIndentAsNumberingTabStop() const;
  bool SplitPageBreakAndParagraphMark() const;

 private:
  bool Flag(const char* name) const;
  WordDocument* document_;
};

// The page background colour of the main document.
class WordBackground {
 public:
  explicit WordBackground(WordDocument& document) noexcept : document_(&document) {}
  // w:background/@w:color parsed as hex RGB; none for "auto" or anything unparsable.
  std::optional<core::OfficeColor> Color() const;

 private:
  WordDocument* document_;
};

}  // namespace marlune::word
