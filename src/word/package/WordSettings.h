#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "core/office/colors/OfficeColor.h"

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

  // Setters create the element when missing and write w:val.
  void SetDefaultTabStop(std::int32_t twips);
  // Also clears the document's mark that the library itself switched this on.
  void SetUpdateFieldsOnOpen(bool value);
  void SetGutterAtTop(bool value);
  void SetMirrorMargins(bool value);
  // True adds w:trackRevisions when missing; false removes it.
  void SetTrackRevisions(bool value);

  // The settings root; a missing settings part is added first, a part
  // without a root gets an empty w:settings.
  static pugi::xml_node GetSettings(WordDocument& document);
  // The settings root when the part exists; null otherwise.
  static pugi::xml_node FindSettings(WordDocument& document);

 private:
  pugi::xml_node GetDefaultStyleProperties() const;
  pugi::xml_node Ensure(const char* name);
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
  // True creates w:compat and the flag when missing and writes w:val true;
  // false removes the first such flag.
  void SetDoNotBalanceTextColumns(bool value);
  void SetDoNotUseIndentAsNumberingTabStop(bool value);
  void SetSplitPageBreakAndParagraphMark(bool value);
  // The w:compatSetting named "compatibilityMode"; 0 removes it.
  void SetCompatibilityMode(int mode);

 private:
  bool Flag(const char* name) const;
  void SetFlag(const char* name, bool value);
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
