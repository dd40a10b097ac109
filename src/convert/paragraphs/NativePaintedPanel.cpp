/*
 * Keeps one current panel per thread. Entering a panel saves the old value in the returned scope
 * object, whose destructor puts it back, so scopes must end in the reverse order of their
 * creation.
 */
#include "convert/paragraphs/NativePaintedPanel.h"

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {

thread_local NativePaintedPanel currentPanel;

}  // namespace

NativePaintedPanelScope::~NativePaintedPanelScope() {
  currentPanel = std::move(previous_);
}

NativePaintedPanelScope EnterNativePaintedPanel(const word::WordParagraph& paragraph,
                                                std::optional<core::OfficeColor> fill) {
  NativePaintedPanel previous = currentPanel;
  currentPanel = {paragraph.Paragraph(), std::move(fill)};
  return NativePaintedPanelScope(std::move(previous));
}

// The reference follows later changes: entering or leaving a scope alters what it shows.
const NativePaintedPanel& CurrentNativePaintedPanel() noexcept {
  return currentPanel;
}

}  // namespace marlune::convert
