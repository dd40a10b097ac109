#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

namespace marlune::word {

// Which runs of complex fields a reader sees. A complex field is a run of
// markers (w:fldChar begin, separate, end) around its instruction and its
// stored result; fields nest and may span paragraphs. Content is visible
// when no enclosing field is in its instruction part.
//
// A state belongs to one walk over one paragraph: ForParagraph positions it
// at the paragraph's start (the fields still open from earlier paragraphs of
// the same story), and each run handed to it moves it on. Unbalanced markers
// never fail: a separate or end without an open field is ignored, and a field
// that never ends hides or shows the rest of its story by its state.
class WordComplexFieldRunVisibility {
 public:
  struct Frame;
  using FramePtr = std::shared_ptr<const Frame>;

  struct NodeHash {
    std::size_t operator()(pugi::xml_node node) const noexcept {
      return std::hash<const void*>()(node.internal_object());
    }
  };
  using ParagraphFrames = std::unordered_map<pugi::xml_node, FramePtr, NodeHash>;

  // The per-conversion cache: the open field at the start of each paragraph
  // of every story met (each story walked once, as the tree was then), and
  // the states recorded for paragraph fragments. Made empty by the caller.
  class PrefixCache {
   public:
    PrefixCache() = default;
    PrefixCache(const PrefixCache&) = delete;
    PrefixCache& operator=(const PrefixCache&) = delete;

   private:
    friend class WordComplexFieldRunVisibility;
    std::unordered_map<pugi::xml_node, ParagraphFrames, NodeHash> stories_;
    ParagraphFrames fragments_;
  };

  // Installs a cache for the conversion running on this thread; disposing
  // (or destroying) the scope reinstates the previous one, also when the
  // conversion ends by an exception.
  class ConversionScope {
   public:
    ConversionScope(ConversionScope&& other) noexcept;
    ConversionScope& operator=(ConversionScope&&) = delete;
    ~ConversionScope() { Dispose(); }
    void Dispose() noexcept;

   private:
    friend class WordComplexFieldRunVisibility;
    explicit ConversionScope(PrefixCache* previous) noexcept : previous_(previous) {}
    PrefixCache* previous_;
    bool disposed_ = false;
  };

  // What of a run is visible: the run itself (no copied list), a new run
  // holding copies of the visible children (with the list of the run's own
  // children that were copied, run properties included), or null.
  struct VisibleRun {
    pugi::xml_node Run;
    std::optional<std::vector<pugi::xml_node>> CopiedChildren;
  };

  static ConversionScope BeginConversionScope(PrefixCache& cache) noexcept;

  // The state at the start of a w:p. Without a cache the story's index
  // answers, walking the story no further than this paragraph; a story in
  // no part tree is walked from its first paragraph up to this one.
  static WordComplexFieldRunVisibility ForParagraph(pugi::xml_node paragraph);

  bool IsVisible() const noexcept;
  // The begin character of the innermost field still open here, or null.
  pugi::xml_node OpenFieldBegin() const noexcept;

  // Advances the state over the run's w:fldChar children, unless the run
  // lies in a tracked-change container (w:ins, w:del, w:moveFrom,
  // w:moveTo), whose markers change nothing. A run without
  // markers is returned as it is (visible) or null; otherwise the copy, when
  // it holds anything visible, is a new w:r appended to scratch.
  VisibleRun GetVisibleRun(pugi::xml_node run, pugi::xml_document& scratch);

  // Advances the state over the runs inside a container (a hyperlink, a
  // content control, ...) as GetVisibleRun would, without copying. Runs in
  // tracked-change containers (w:ins, w:del, w:moveFrom, w:moveTo) and runs
  // of text boxes nested in those runs are passed over.
  void ObserveDescendantRuns(pugi::xml_node container);

  // Whether the position just before an element of a paragraph is visible;
  // false outside a w:p and inside tracked-change containers.
  static bool IsVisibleBefore(pugi::xml_node element);

  // Records, for the two paragraphs made by splitting source before the
  // element splitAt, the states at their starts, so that ForParagraph on
  // each fragment sees the fields that were open there. Inside a conversion
  // the installed cache keeps them; outside one they are attached to the
  // fragments and last as long as they do.
  static void PreserveFragmentContext(pugi::xml_node source, pugi::xml_node before, pugi::xml_node splitAt,
                                      pugi::xml_node after);

 private:
  // Where no conversion cache is installed: the open fields of a part's
  // story, found lazily and dropped when the part's tree changes.
  class StoryIndex;

  explicit WordComplexFieldRunVisibility(FramePtr current) noexcept : current_(std::move(current)) {}

  static ParagraphFrames BuildStoryPrefixes(pugi::xml_node storyRoot);
  static bool IsInIgnoredRevisionContainer(pugi::xml_node element) noexcept;
  void Observe(pugi::xml_node fieldChar);
  void ObserveParagraphMarkers(pugi::xml_node paragraph);
  // Observes the paragraph's own markers before the element; false when the
  // element is not met.
  bool ObserveParagraphMarkersBefore(pugi::xml_node paragraph, pugi::xml_node element);

  FramePtr current_;
};

}  // namespace marlune::word
