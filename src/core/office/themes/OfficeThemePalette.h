#pragma once

#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

// The literal colours a theme's role colours stand for.
class OfficeThemePalette {
 public:
  // Every colour must be literal (an argument error naming it otherwise).
  OfficeThemePalette(OfficeColor background, OfficeColor text, OfficeColor textMuted, OfficeColor accent1,
                     OfficeColor accent2, OfficeColor accent3, OfficeColor accent4, OfficeColor accent5,
                     OfficeColor accent6, OfficeColor success, OfficeColor warning, OfficeColor danger);

  const OfficeColor& Background() const noexcept { return background_; }
  const OfficeColor& Text() const noexcept { return text_; }
  const OfficeColor& TextMuted() const noexcept { return textMuted_; }
  const OfficeColor& Accent1() const noexcept { return accents_[0]; }
  const OfficeColor& Accent2() const noexcept { return accents_[1]; }
  const OfficeColor& Accent3() const noexcept { return accents_[2]; }
  const OfficeColor& Accent4() const noexcept { return accents_[3]; }
  const OfficeColor& Accent5() const noexcept { return accents_[4]; }
  const OfficeColor& Accent6() const noexcept { return accents_[5]; }
  const OfficeColor& Success() const noexcept { return success_; }
  const OfficeColor& Warning() const noexcept { return warning_; }
  const OfficeColor& Danger() const noexcept { return danger_; }
  // The entry a role stands for; none for OfficeColorRole::None.
  const OfficeColor* ForRole(OfficeColorRole role) const noexcept;

 private:
  OfficeColor background_;
  OfficeColor text_;
  OfficeColor textMuted_;
  OfficeColor accents_[6];
  OfficeColor success_;
  OfficeColor warning_;
  OfficeColor danger_;
};

// The fills of panels and of the three states, beside the palette.
class OfficeThemeSurfaces {
 public:
  OfficeThemeSurfaces(OfficeColor surface, OfficeColor border, OfficeColor accentSurface,
                      OfficeColor successSurface, OfficeColor warningSurface,
                      OfficeColor dangerSurface) noexcept
      : surface_(surface),
        border_(border),
        accentSurface_(accentSurface),
        successSurface_(successSurface),
        warningSurface_(warningSurface),
        dangerSurface_(dangerSurface) {}

  const OfficeColor& Surface() const noexcept { return surface_; }
  const OfficeColor& Border() const noexcept { return border_; }
  const OfficeColor& AccentSurface() const noexcept { return accentSurface_; }
  const OfficeColor& SuccessSurface() const noexcept { return successSurface_; }
  const OfficeColor& WarningSurface() const noexcept { return warningSurface_; }
  const OfficeColor& DangerSurface() const noexcept { return dangerSurface_; }

  // A literal colour whose luminance (0.2126 R + 0.7152 G + 0.0722 B) is
  // below the middle of the byte range.
  static bool IsDark(const OfficeColor& background);

 private:
  OfficeColor surface_;
  OfficeColor border_;
  OfficeColor accentSurface_;
  OfficeColor successSurface_;
  OfficeColor warningSurface_;
  OfficeColor dangerSurface_;
};

}  // namespace marlune::core
