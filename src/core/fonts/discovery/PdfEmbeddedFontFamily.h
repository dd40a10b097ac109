#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace marlune::core::fonts {

// The unit in which the PDF side registers a font family for embedding: a
// name and the font file bytes of a regular face and, optionally, bold,
// italic and bold-italic faces. Immutable; the bytes are shared, never
// copied, and since no holder can change them a family keeps the bytes it
// was built from.
class PdfEmbeddedFontFamily {
 public:
  using Bytes = std::shared_ptr<const std::string>;
  // From a text to 0 (both faces cover it), 1 (the styled face lacks some of
  // it) or 2 (the regular face lacks some of it).
  using CoverageTest = std::function<int(std::u16string_view)>;

  // The caller's faces. A blank family name raises ArgumentError
  // "Parameter 'familyName' cannot be empty or whitespace."; a missing
  // regular face ArgumentNullError "regular"; an empty face ArgumentError
  // "Parameter '<face>' cannot be empty."; a face above the font input limit
  // the limit's InvalidDataError. The name is trimmed.
  static std::shared_ptr<const PdfEmbeddedFontFamily> Create(const std::string& familyName, Bytes regular,
                                                             Bytes bold = {}, Bytes italic = {},
                                                             Bytes boldItalic = {});

  // The installed family of that name with a regular face, or none. Results,
  // found or not, are kept for the process for the first 32 distinct keys
  // (family key, a space and the resource name, which defaults to the
  // trimmed family name); the family is named after the resource name. A
  // blank name raises ArgumentError on familyName; an index build failure
  // is raised to every caller of the key.
  static std::shared_ptr<const PdfEmbeddedFontFamily> TryFromSystem(
      const std::string& familyName, const std::string& resourceFamilyName = {});
  // Each name of the family's alias expansion in turn, looked up in the
  // process-wide index; the first family found, named resourceName.
  static std::shared_ptr<const PdfEmbeddedFontFamily> ResolveSystemFontFamily(
      const std::string& familyName, const std::string& resourceName);

  const std::string& Name() const noexcept { return name_; }
  const Bytes& Regular() const noexcept { return regular_; }
  const Bytes& Bold() const noexcept { return bold_; }
  const Bytes& Italic() const noexcept { return italic_; }
  const Bytes& BoldItalic() const noexcept { return boldItalic_; }
  // When set, the faces are registered under the names inside their
  // programs instead of Name + "-Regular" and the like.
  bool UsesProgramFontNames() const noexcept { return usesProgramFontNames_; }

  std::shared_ptr<const PdfEmbeddedFontFamily> WithProgramFontNames() const;
  // The same faces under another name.
  std::shared_ptr<const PdfEmbeddedFontFamily> WithFallbackFamilyName(const std::string& name) const;
  // A copy for fallback use without the styled faces whose programs do not parse.
  std::shared_ptr<const PdfEmbeddedFontFamily> CreateFallbackSnapshot() const;
  // The face when it is the regular face or its program parses; else none.
  Bytes EmbeddableFace(const Bytes& face) const;

  // None when the styled face is the regular face itself.
  static std::optional<CoverageTest> CreateStyledFaceCoverageTest(const Bytes& styled, const Bytes& regular);

  // The internal form: checks the name and the regular face, keeps the bytes.
  PdfEmbeddedFontFamily(const std::string& familyName, Bytes regular, Bytes bold, Bytes italic,
                        Bytes boldItalic);

 private:
  std::string name_;
  Bytes regular_;
  Bytes bold_;
  Bytes italic_;
  Bytes boldItalic_;
  bool usesProgramFontNames_ = false;
};

}  // namespace marlune::core::fonts
