/*
 * Passes a run without pictures on whole; otherwise probes each content element through a
 * one-element view and gathers picture-free elements until a picture or the end closes the group.
 */
#include "convert/runs/NativeVisibleRunContent.h"

#include <pugixml.hpp>

#include "convert/pictures/NativePictureRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

void AppendNativeVisibleRunContent(std::vector<word::WordParagraph>& runs, word::WordParagraph run) {
  if (!NativeRunCarriesPicture(run)) {
    runs.push_back(std::move(run));
    return;
  }
  std::vector<pugi::xml_node> pending;
  const auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back(run.CreateContentView(pending));
    pending.clear();
  };
  for (const pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    // Views resolve their properties through the source run.
    if (core::ooxml::Is(element, core::ooxml::names::w::rPr)) continue;
    word::WordParagraph view = run.CreateContentView({element});
    if (!NativeRunCarriesPicture(view)) {
      pending.push_back(element);
      continue;
    }
    // The elements gathered so far go out first to keep content order: text, break, picture, text
    // gives the views [text, break], [picture], [text].
    flush();
    runs.push_back(std::move(view));
  }
  flush();
}

}  // namespace marlune::convert
