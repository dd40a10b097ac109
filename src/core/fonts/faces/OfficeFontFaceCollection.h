#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/faces/IOfficeFontProgramProvider.h"
#include "core/fonts/faces/OfficeFontFace.h"
#include "core/fonts/faces/OfficeFontProgramLoadRequest.h"

namespace marlune::core::fonts {

struct OfficeFontFaceSelectionCache;
struct OfficeFontFallbackSelection;

// One planned run of drawn text: the part of the text, the family list to
// draw it with (a registered face's resource name quoted, else the name as
// it stands) and that name unquoted.
struct OfficeFontFallbackRun {
  std::u16string Text;
  std::u16string FontFamily;
  std::u16string ResolvedFamilyName;
};

// Font faces registered from font bytes under family names, the families
// consulted after the requested ones, and the answers drawn text needs: the
// face of a family list that covers a text, and the runs a text splits into
// so that each is drawn by a face with all its glyphs. Answers are memoised
// per family list and face descriptor until the faces change. Planning may
// run on several threads at once; registration and merging may not.
class OfficeFontFaceCollection {
 public:
  using Face = std::shared_ptr<const OfficeFontFace>;
  using Runs = std::shared_ptr<const std::vector<OfficeFontFallbackRun>>;
  using Coordinates = OfficeFontProgramLoadRequest::Coordinates;
  // Chooses the instance of a variable font at registration: axis tag to
  // value.
  using AxisSelector = std::function<Coordinates(const OfficeFontProgramLoadRequest&)>;

  // A registration with its own face descriptor and byte budget (fonts
  // embedded in pictures).
  struct BoundedRequest {
    std::u16string_view FamilyName;
    FontBytes FontData;
    OfficeFontFaceDescriptor Descriptor;
    std::optional<OfficeFontUnicodeRangeSet> UnicodeRanges;  // none: all of Unicode
    // The most the unpacked font, or a provider's program, may take; above 0.
    std::int32_t MaximumDecodedBytes = 0;
    // Draw a variable font at the descriptor's weight unless the
    // coordinates already set one.
    bool DeriveWeightCoordinate = false;
  };

  OfficeFontFaceCollection();
  ~OfficeFontFaceCollection();
  OfficeFontFaceCollection(const OfficeFontFaceCollection&) = delete;
  OfficeFontFaceCollection& operator=(const OfficeFontFaceCollection&) = delete;

  // Registers an OpenType/CFF or TrueType font, plain or in a WOFF file (a
  // collection file only through a face it yields), for the family and
  // style bits; no ranges means all of Unicode. The unpacked font may take
  // 128 MiB. A variable font is drawn at the coordinates the
  // VariationSelector gives, else at its defaults; the FontProgramProvider,
  // when installed, may supply the program. A face of the same style,
  // family and resource name is replaced in place. False, with the reason
  // in failure when given, for bytes that hold no usable program.
  bool TryAdd(std::u16string_view familyName, const FontBytes& data, std::int32_t style,
              const std::optional<OfficeFontUnicodeRangeSet>& ranges = {}, std::string* failure = nullptr);
  // The same with the request's descriptor and byte limit; accountedBytes
  // receives what the face counts against the limit (a provider's count,
  // else three times the unpacked bytes for an OpenType/CFF program, twice
  // for a TrueType one). A limit below 1 is an ArgumentOutOfRangeError
  // ("maximumDecodedBytes").
  bool TryAddBounded(const BoundedRequest& request, std::int64_t& accountedBytes,
                     std::string* failure = nullptr);
  // The coordinates, with "wght" at the descriptor's weight when they set
  // no weight and the font has that axis.
  static Coordinates ResolveDescriptorWeightCoordinates(const Coordinates& coordinates,
                                                        const OfficeFontFaceDescriptor& descriptor,
                                                        std::string_view font);
  // Adds the other collection's faces as TryAdd places them, then its
  // fallback families not yet held (ignoring case); none or this
  // collection itself changes nothing.
  OfficeFontFaceCollection& AddRange(const OfficeFontFaceCollection* other);
  std::unique_ptr<OfficeFontFaceCollection> Clone() const;

  // Asked for a program at registration; none unless the caller installs one.
  std::shared_ptr<IOfficeFontProgramProvider> FontProgramProvider;
  // None unless the caller installs one.
  AxisSelector VariationSelector;

  std::size_t Count() const noexcept { return faces_.size(); }
  const std::vector<Face>& Faces() const noexcept { return faces_; }
  const std::vector<std::u16string>& FallbackFamilies() const noexcept { return fallbackFamilies_; }

  // The runs of the text, none for an empty text; a run no face covers
  // keeps the caller's family list.
  Runs PlanFallbackRuns(std::u16string_view text, std::u16string_view familyList,
                        const OfficeFontFaceDescriptor& descriptor) const;
  // The first candidate face that covers the whole text (em spaces it
  // lacks synthesised when no face has them).
  bool TryResolveFaceForText(std::u16string_view text, std::u16string_view familyList,
                             const OfficeFontFaceDescriptor& descriptor, Face& face) const;
  // The program of that face, and its style bits; for an empty text the
  // first candidate of the list.
  std::optional<OfficeFontFaceProgram> ResolveForText(std::u16string_view text,
                                                      std::u16string_view familyList,
                                                      const OfficeFontFaceDescriptor& descriptor,
                                                      double pointSize, bool useOpticalSize,
                                                      std::int32_t& style) const;

 private:
  struct Registration;
  bool TryAddCore(const Registration& registration, std::string& failure, std::int64_t& accountedBytes);
  void Place(Face face);
  OfficeFontFaceSelectionCache& Selections() const;
  std::shared_ptr<const OfficeFontFallbackSelection> GetFallbackSelection(
      std::u16string_view familyList, const OfficeFontFaceDescriptor& descriptor) const;
  std::vector<Face> ResolveFallbackCandidates(std::u16string_view familyList,
                                              const OfficeFontFaceDescriptor& descriptor) const;
  std::vector<Face> RankFamilyCandidates(std::u16string_view family,
                                         const OfficeFontFaceDescriptor& descriptor) const;
  std::shared_ptr<const std::vector<std::u16string>> ParseFamilies(std::u16string_view familyList) const;

  std::vector<Face> faces_;
  std::vector<std::u16string> fallbackFamilies_;
  // Dropped whole on every change of the faces or families.
  mutable std::atomic<std::shared_ptr<OfficeFontFaceSelectionCache>> selections_;
};

}  // namespace marlune::core::fonts
