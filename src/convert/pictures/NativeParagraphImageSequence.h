#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "core/CancellationToken.h"
#include "word/drawings/WordImage.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

// The pictures that belong to a paragraph, read one at a time: those of its
// visible content runs in order, each run followed by the pictures of the
// text boxes it holds (level by level, at most eight levels down), then the
// pictures of its visible picture controls. Runs that are deleted, moved
// away, hidden or inside a picture control give none. Nothing is read
// before the first Next; cancellation is tested before each run and each
// control.
class NativeParagraphImageSequence {
 public:
  NativeParagraphImageSequence(const word::WordParagraph& paragraph, int depth,
                               core::CancellationToken token);
  NativeParagraphImageSequence(NativeParagraphImageSequence&&) noexcept;
  NativeParagraphImageSequence& operator=(NativeParagraphImageSequence&&) noexcept;
  ~NativeParagraphImageSequence();

  // The next picture; none after the last.
  std::optional<word::WordImage> Next();

 private:
  enum class Stage { NotStarted, Runs, Controls, Done };

  void Start();
  // Lines up the run's own pictures and the paragraphs of its text boxes.
  void EnterRun(const word::WordParagraph& run);

  word::WordParagraph paragraph_;
  int depth_;
  core::CancellationToken token_;
  Stage stage_ = Stage::NotStarted;
  pugi::xml_node context_;
  std::vector<word::WordParagraph> runs_;
  std::size_t nextRun_ = 0;
  std::vector<word::WordImage> pictures_;
  std::size_t nextPicture_ = 0;
  std::vector<pugi::xml_node> textBoxParagraphs_;
  std::size_t nextTextBoxParagraph_ = 0;
  std::unique_ptr<NativeParagraphImageSequence> nested_;
  std::vector<pugi::xml_node> controls_;
  std::size_t nextControl_ = 0;
};

// The paragraph's pictures as a sequence read on demand; callers start at
// depth 0.
NativeParagraphImageSequence EnumerateNativeParagraphImages(const word::WordParagraph& paragraph, int depth,
                                                            core::CancellationToken token);

}  // namespace marlune::convert
