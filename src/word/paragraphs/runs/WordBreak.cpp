/*
 * Locates the w:br of a run, maps its type, and removes it together with a run or paragraph that
 * would be left without content. BreakType and the narrowest form of removal both ask Element for
 * the break.
 */
#include "word/paragraphs/runs/WordBreak.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/values/WordValueTypeExtensions.h"

namespace marlune::word {

namespace names = core::ooxml::names;

pugi::xml_node WordBreak::Element() const noexcept {
  // Without a run there is no break, even when a w:br was given.
  if (!run_) return {};
  return br_ ? br_ : core::ooxml::FirstChild(run_, names::w::br);
}

std::optional<WordBreakType> WordBreak::BreakType() const {
  pugi::xml_node br = Element();
  if (!br) return std::nullopt;
  std::optional<std::string_view> type = core::ooxml::Attribute(br, names::w::type);
  if (!type) return std::nullopt;
  return WordValueTypeExtensions::ToOfficeEnum<WordBreakType>(type);
}

void WordBreak::Remove(bool removeParagraph) {
  if (removeParagraph) {
    core::ooxml::RemoveElement(paragraph_);
    return;
  }
  if (!run_) return;
  // Run properties count as a child element, so a run holding w:rPr and a break loses the break
  // alone.
  if (core::ooxml::ElementChildCount(run_) == 1) {
    core::ooxml::RemoveElement(run_);
    // One remaining child, such as w:pPr, doesn't keep the paragraph; a run or a hyperlink does.
    if (paragraph_ && !core::ooxml::FirstChild(paragraph_, names::w::r) &&
        !core::ooxml::FirstChild(paragraph_, names::w::hyperlink) &&
        core::ooxml::ElementChildCount(paragraph_) <= 1) {
      core::ooxml::RemoveElement(paragraph_);
    }
    return;
  }
  if (pugi::xml_node br = Element()) core::ooxml::RemoveElement(br);
}

}  // namespace marlune::word
