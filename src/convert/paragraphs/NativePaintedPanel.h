#pragma once

#include <optional>
#include <pugixml.hpp>

#include "core/office/colors/OfficeColor.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The shaded paragraph whose content this thread is converting, and its fill:
// automatic text colours read it.
struct NativePaintedPanel {
  pugi::xml_node Paragraph;
  std::optional<core::OfficeColor> Fill;
};

// Makes a paragraph the painted panel of this thread for the scope's life and
// puts the previous panel back when it ends, also when an error ends it.
// Scopes nest.
class NativePaintedPanelScope {
 public:
  NativePaintedPanelScope(const NativePaintedPanelScope&) = delete;
  NativePaintedPanelScope& operator=(const NativePaintedPanelScope&) = delete;
  ~NativePaintedPanelScope();

 private:
  friend NativePaintedPanelScope EnterNativePaintedPanel(const word::WordParagraph& paragraph,
                                                         std::optional<core::OfficeColor> fill);
  explicit NativePaintedPanelScope(NativePaintedPanel previous) : previous_(std::move(previous)) {}
  NativePaintedPanel previous_;
};

[[nodiscard]] NativePaintedPanelScope EnterNativePaintedPanel(const word::WordParagraph& paragraph,
                                                              std::optional<core::OfficeColor> fill);

// This thread's current painted panel (no paragraph outside any scope).
const NativePaintedPanel& CurrentNativePaintedPanel() noexcept;

}  // namespace marlune::convert
