#pragma once

#include <pugixml.hpp>

namespace marlune::word {

// A bookmark of a paragraph, by its w:bookmarkStart.
class WordBookmark {
 public:
  WordBookmark(pugi::xml_node paragraph, pugi::xml_node bookmarkStart) noexcept
      : paragraph_(paragraph), start_(bookmarkStart) {}

  pugi::xml_node Start() const noexcept { return start_; }
  // The first w:bookmarkEnd with the same w:id in the paragraph, else in the
  // whole part; null when there is none (two missing ids count as equal).
  pugi::xml_node BookmarkEnd() const;
  void Remove();

 private:
  pugi::xml_node paragraph_;
  pugi::xml_node start_;
};

}  // namespace marlune::word
