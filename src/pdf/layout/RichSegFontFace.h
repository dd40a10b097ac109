#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "core/fonts/PdfNamedFontFace.h"

namespace marlune::pdf {

// A segment's named face, one immutable copy shared by every segment made
// from it: copying a segment copies a handle, not the face's names. Reads
// like an optional face; two handles are equal when their faces are, and
// handles of the same copy are seen equal without comparing names.
class RichSegFontFace {
 public:
  RichSegFontFace() = default;
  RichSegFontFace(std::nullopt_t) noexcept {}
  RichSegFontFace(core::fonts::PdfNamedFontFace face)
      : face_(std::make_shared<const core::fonts::PdfNamedFontFace>(std::move(face))) {}
  RichSegFontFace(std::optional<core::fonts::PdfNamedFontFace> face) {
    if (face) face_ = std::make_shared<const core::fonts::PdfNamedFontFace>(std::move(*face));
  }

  explicit operator bool() const noexcept { return face_ != nullptr; }
  const core::fonts::PdfNamedFontFace& operator*() const noexcept { return *face_; }
  const core::fonts::PdfNamedFontFace* operator->() const noexcept { return face_.get(); }
  // The face, or null.
  const core::fonts::PdfNamedFontFace* Get() const noexcept { return face_.get(); }

  friend bool operator==(const RichSegFontFace& a, const RichSegFontFace& b) noexcept {
    return a.face_ == b.face_ || (a.face_ && b.face_ && *a.face_ == *b.face_);
  }

 private:
  std::shared_ptr<const core::fonts::PdfNamedFontFace> face_;
};

}  // namespace marlune::pdf
