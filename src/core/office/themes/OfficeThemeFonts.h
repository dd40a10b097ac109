#pragma once

#include <string>
#include <vector>

namespace marlune::core {

// A theme font: a family and the families to try after it, in order.
class OfficeThemeFont {
 public:
  // No blank name: "family", or "fallbacks" for an entry of the list.
  OfficeThemeFont(std::string family, std::vector<std::string> fallbacks);

  const std::string& Family() const noexcept { return family_; }
  const std::vector<std::string>& Fallbacks() const noexcept { return fallbacks_; }

 private:
  std::string family_;
  std::vector<std::string> fallbacks_;
};

// The font stacks of a design theme's headings and body text.
class OfficeThemeFonts {
 public:
  OfficeThemeFonts(OfficeThemeFont heading, OfficeThemeFont body)
      : heading_(std::move(heading)), body_(std::move(body)) {}

  const OfficeThemeFont& Heading() const noexcept { return heading_; }
  const OfficeThemeFont& Body() const noexcept { return body_; }

 private:
  OfficeThemeFont heading_;
  OfficeThemeFont body_;
};

}  // namespace marlune::core
