#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/fonts/outlines/GlyphOutlineFont.h"
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"
#include "core/text/canvas/OfficePublisherFontMetrics.h"
#include "platform/FontFolders.h"

namespace marlune::core::fonts {

class OfficeInstalledFontInstances;

// An installed TrueType face that drawn text is painted with, and the static
// search for such faces: the font folders and the files whose names suggest
// a family, the files a family is known to live in, the expansion of family
// names, and the loading of faces and families with their process-wide
// caches. The windows argument is the system's Windows folder (empty where
// there is none; the Windows rows are then skipped).
class OfficeTrueTypeFont {
 public:
  using Paths = std::vector<std::filesystem::path>;
  using Face = std::shared_ptr<const OfficeTrueTypeFont>;
  using FamilyFaces = std::vector<std::pair<Face, std::filesystem::path>>;

  // --- Font folders and files (the locator).

  // The Windows font folder (when the system has one), the macOS system
  // folders, on macOS the user's Library/Fonts tree and the office
  // applications' folders, the Linux folders of the DejaVu, Liberation,
  // Carlito, Caladea and Inter fonts, then the user's ~/.fonts and
  // ~/.local/share/fonts trees. Only the user trees bring sub-folders;
  // nothing is tested for existence.
  static Paths CandidateFontDirectories(const CancellationToken& cancellation = {});
  // The root (even when it does not exist) and its sub-folders, breadth
  // first: at most 512 folders queued, sub-folders listed down to depth 7
  // (the root is depth 0), at most 512 entries examined per folder.
  static Paths EnumerateUserFontDirectories(const std::filesystem::path& root,
                                            const CancellationToken& cancellation = {});
  // The font files among the first 8,192 entries of one folder.
  static Paths SafeEnumerateFontFiles(const std::filesystem::path& folder);
  // The font files of the candidate folders whose file-name key contains
  // the family key (calibrilight also takes every calibri file, for the
  // light face's short names), then the family's cloud font files. A path
  // may come twice.
  static Paths CandidateFontDirectoryPaths(std::string_view familyKey,
                                           const CancellationToken& cancellation = {});
  // The file-name rule of CandidateFontDirectoryPaths.
  static bool IsCandidateFileKey(std::string_view fileKey, std::string_view familyKey);

  // --- Known family files and family names.

  // Style index: 0 regular, 1 bold, 2 italic, 3 bold italic. The family
  // table's file of that style in the Windows Fonts folder (for bold italic
  // then the bold and the italic file), then the family's known paths.
  static Paths CandidateStyledFamilyPaths(std::string_view familyKey, int style,
                                          const CancellationToken& cancellation = {},
                                          const std::filesystem::path& windows = platform::WindowsFolder());
  // The paths of a family whatever the style: its CJK paths, the macOS
  // system font, its Windows files, then its macOS and Linux paths.
  static Paths CandidateKnownFamilyPaths(std::string_view familyKey,
                                         const std::filesystem::path& windows = platform::WindowsFolder());
  // The known files of the CJK families.
  static Paths CandidateCjkFamilyPaths(std::string_view familyKey,
                                       const std::filesystem::path& windows = platform::WindowsFolder());
  // The extra weights of Segoe UI in the Windows Fonts folder; none without it.
  static Paths SegoeUiWeightPaths(const std::filesystem::path& windows = platform::WindowsFolder());
  // The installed families that stand for a standard CJK font name of PDF
  // (exact family keys: heiseimin, stsong, ...); empty for any other.
  static const std::vector<std::string>& CjkSubstituteFamilies(std::string_view familyKey);
  // The concrete families of a name: the aliases of system-ui names and of
  // "math", a CJK name with its substitutes, the generic families
  // (sans-serif, serif, monospace) as installed families, the PostScript
  // standard families with their metric equivalents, else the name itself.
  static std::vector<std::string> ExpandGenericFontFamily(std::string_view family);
  // The distinct families (ignoring case) of a family list, each expanded,
  // at most 32.
  static std::vector<std::string> ExpandFontFamilyFallbacks(std::string_view familyList);
  // The files tried, in order, for the default face.
  static Paths CandidatePaths(const std::filesystem::path& windows = platform::WindowsFolder());

  // --- Installed faces. Files and data that cannot be read or parsed give
  // none (no faces, or "may have"); only cancellation raises.

  // The face of font bytes: of a collection face index, or without an index
  // the first face that covers "Vantrelox 0123456789"; it must match the
  // name (one of its family, subfamily, full or PostScript names equals or
  // contains it, ignoring case) unless that is blank.
  static Face TryLoad(const FontBytes& data, std::string_view name = {}, std::optional<int> index = {});
  // The same for a font file (at most 128 MiB), cached for the process by
  // full path, index and name, a failed load too (at most 1,024 entries).
  static Face TryLoad(const std::filesystem::path& path, std::string_view name = {},
                      std::optional<int> index = {});
  // The first default candidate that covers the probe text, and its path.
  static Face TryLoadDefault(std::filesystem::path* path = nullptr);
  // The face of an OpenType/CFF font registered with a face collection, so
  // that drawn text measures and outlines its glyphs as it does a TrueType
  // face's; none when the bytes are not such a font or FreeType cannot read
  // them. The installed-face search never yields one.
  static Face ForOpenTypeCff(const FontBytes& data);
  // The face viewed at an output scale: the same bytes, outlines and
  // metrics as a face object of its own, which carries the scale, so that
  // what is remembered per face (shapings, widths) is kept apart per scale.
  // A view of a view views the loaded face; scale 1 gives the loaded face.
  // A scale that is not finite and above 0 is an ArgumentOutOfRangeError
  // ("scale").
  static Face ForOutputScale(const Face& font, double scale);
  // The face an installed font is drawn with at a point size: for a
  // variable font, its static instance with the optical-size axis at the
  // size and, when bold is asked for, the weight axis at 700 (each clamped
  // to its axis, the other axes at their defaults), so that text is drawn
  // and embedded as the size and weight show it. Each instance is made once
  // per face and kept (at most 16, then they start over). The face itself
  // for a static font, a face of a collection, a font whose axes do not
  // apply and one that cannot be instanced.
  static Face ForInstalledOpticalSize(const Face& font, bool bold, double pointSize);
  // The faces of one file: each face of a collection, the face of a
  // TrueType file, none for an OpenType/CFF file.
  static std::vector<Face> LoadFaces(const std::filesystem::path& path);
  // The installed faces of one family with their paths, in discovery order:
  // its known files per style, then the files whose names suggest it, each
  // kept only when its name table names the family. Cached for the process
  // (at most 32 families).
  static FamilyFaces GetNumericFamily(std::string_view family, const CancellationToken& cancellation = {});
  // The installed face of the first family of the list (expanded) that
  // shows the text (any face when there is no text), its faces ordered by
  // stretch, slant and weight against the request; else the first face that
  // lacks only em spaces, which are synthesised. A blank list gives the
  // default face. style receives the face's style bits (1 bold, 2 italic).
  static Face TryLoadFontFamilyForText(std::string_view families, std::optional<std::u16string_view> text,
                                       const OfficeFontFaceDescriptor& requested, std::int32_t& style,
                                       const CancellationToken& cancellation = {});
  // Whether the file's name table may name the family (true in every
  // doubtful case); reads only the table directory and the name table.
  static bool MayHaveFamilyKey(const std::filesystem::path& path, std::string_view familyKey);
  // Whether the face's name table names the family (name id 1 or 16).
  static bool HasFamilyKey(const OfficeTrueTypeFont& face, std::string_view familyKey);
  // The face's family, subfamily, full and PostScript names, trimmed.
  static std::vector<std::string> ReadNames(const OfficeTrueTypeFont& face);

  const OfficeFontFaceDescriptor& Descriptor() const noexcept { return descriptor_; }
  // The bytes the face was read from, and its index when they hold a
  // collection.
  const FontBytes& Data() const noexcept { return data_; }
  const std::optional<int>& CollectionIndex() const noexcept { return collectionIndex_; }
  // 1 for a face as loaded; the scale of a view (ForOutputScale).
  double OutputScale() const noexcept { return outputScale_; }
  // An instance whose weight axis ForInstalledOpticalSize set to a bold
  // weight: the face is bold although its tables name the variable font's
  // default weight.
  bool SelectedBoldWeight() const noexcept { return selectedBoldWeight_; }
  const GlyphOutlineFont& Outlines() const noexcept { return *outlines_; }
  // Its glyphs are CFF charstrings (an "OTTO" font).
  bool HasCffOutlines() const noexcept;
  // Every character maps to a glyph; white-space controls need none.
  bool Covers(std::u16string_view text) const;
  bool HasGlyph(char32_t character) const { return outlines_->GlyphIndex(character) != 0; }
  // The line metrics of drawing text, read on first use.
  const text::OfficePublisherFontMetrics::FontMetrics& PublisherMetrics() const;

 private:
  OfficeTrueTypeFont(FontBytes data, std::size_t offset, std::optional<int> collectionIndex,
                     std::shared_ptr<const GlyphOutlineFont> outlines);
  friend class OfficeInstalledFontInstances;
  // The bytes of a table of this face; empty when absent or out of range.
  std::string_view Table(std::string_view tag) const;

  FontBytes data_;
  std::size_t offset_ = 0;  // of the face's table directory
  std::optional<int> collectionIndex_;
  std::shared_ptr<const GlyphOutlineFont> outlines_;
  OfficeFontFaceDescriptor descriptor_;
  double outputScale_ = 1;
  Face source_;  // the loaded face of a view
  bool selectedBoldWeight_ = false;
  // The instances of a variable font; null for a static one.
  mutable std::once_flag instancesMade_;
  mutable std::shared_ptr<OfficeInstalledFontInstances> instances_;
  mutable std::once_flag publisherMetricsRead_;
  mutable text::OfficePublisherFontMetrics::FontMetrics publisherMetrics_;
};

}  // namespace marlune::core::fonts
