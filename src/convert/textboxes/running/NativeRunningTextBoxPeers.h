#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <tuple>

#include "core/office/OfficeRecordValues.h"

namespace marlune::word {
class WordDocument;
class WordHeaderFooter;
}  // namespace marlune::word

namespace marlune::convert {

class NativeFontMap;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// The visible text boxes of one header or footer part, and whether they
// could be drawn one by one where they stand.
struct NativeRunningTextBoxStoryPeers {
  // Counted up to 2 (two or more).
  int VisibleBoxCount = 0;
  // A box that is inline or does not allow overlap.
  bool HasDisallowedOverlap = false;
  // A box of a later paragraph stacked below one of an earlier paragraph.
  bool HasUnsupportedPaintOrder = false;

  bool RequiresApproximation() const noexcept {
    return VisibleBoxCount > 1 && (HasDisallowedOverlap || HasUnsupportedPaintOrder);
  }
  // "NativeRunningTextBoxStoryPeers { VisibleBoxCount = 2, ..., RequiresApproximation = True }".
  std::string ToString() const;
  friend bool operator==(const NativeRunningTextBoxStoryPeers&,
                         const NativeRunningTextBoxStoryPeers&) = default;
  std::int32_t GetHashCode() const noexcept {
    return core::HashMembers("NativeRunningTextBoxStoryPeers",
                             std::tie(VisibleBoxCount, HasDisallowedOverlap, HasUnsupportedPaintOrder));
  }
};

// Keyed by the part's root (w:hdr or w:ftr).
using NativeRunningTextBoxStoryPeersMap = std::map<pugi::xml_node, NativeRunningTextBoxStoryPeers>;

// Every header part of the main document, then every footer part.
std::shared_ptr<const NativeRunningTextBoxStoryPeersMap> GetNativeRunningTextBoxStoryPeers(
    word::WordDocument& document, const WordPdfExportOptions* options);

// Whether the story's boxes must not be placed one by one: true for a
// story the defaults' peers do not know, false without a story.
bool HasNativeRunningStoryPeerConstraint(const word::WordHeaderFooter* story,
                                         const NativeDocumentDefaults& defaults);

// The body's ink offset below, worked out when first asked for and kept:
// a conversion whose header and footer boxes never reach that test does not
// measure its body. Copies share the one value.
class NativeBodyTextInkTopOffset {
 public:
  explicit NativeBodyTextInkTopOffset(std::function<std::optional<double>()> compute)
      : compute_(std::move(compute)) {}

  const std::optional<double>& Value() const {
    if (compute_) {
      value_ = compute_();
      compute_ = nullptr;
    }
    return value_;
  }

 private:
  mutable std::function<std::optional<double>()> compute_;
  mutable std::optional<double> value_;
};

// How far (points, never positive) the ink of a body line may rise above
// its line box: 0 without a body or without header and footer text boxes;
// none when the body holds content whose ink this cannot foresee (tables,
// pictures, fields, notes, lists, borders, panels, equations) or text that
// cannot be measured.
std::optional<double> GetNativeBodyTextInkTopOffset(word::WordDocument& document,
                                                    const NativeDocumentDefaults& defaults,
                                                    const NativeFontMap* fontMap,
                                                    const WordPdfExportOptions* options);

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeRunningTextBoxStoryPeers> : marlune::core::GetHashCodeHasher {};
