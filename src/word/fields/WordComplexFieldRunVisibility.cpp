#include "word/fields/WordComplexFieldRunVisibility.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/fields/WordComplexFieldStoryIndex.h"
#include "word/fields/WordFieldStories.h"

namespace marlune::word {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// One open field. Immutable once shared, so the states recorded for many
// paragraphs share their enclosing frames.
struct WordComplexFieldRunVisibility::Frame {
  Frame(FramePtr enclosing, std::int32_t depth, pugi::xml_node begin) noexcept
      : Enclosing(std::move(enclosing)), Depth(depth), Begin(begin) {}
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  // Releases the chain of enclosing frames without recursion: a story may
  // open millions of fields that never end.
  ~Frame() {
    FramePtr next = std::move(Enclosing);
    while (next && next.use_count() == 1) next = std::move(const_cast<Frame&>(*next).Enclosing);
  }

  FramePtr Enclosing;
  // Above 0 while some enclosing field is in its instruction part: at a
  // field's begin one more than its enclosing frame, after its separate the
  // enclosing frame's own depth.
  std::int32_t Depth;
  // The field's begin character.
  pugi::xml_node Begin;
};

namespace {

thread_local WordComplexFieldRunVisibility::PrefixCache* currentCache = nullptr;

using Step = ox::WalkStep;

bool IsRevisionContainer(pugi::xml_node element) noexcept {
  return ox::Is(element, w::ins) || ox::Is(element, w::del) || ox::Is(element, w::moveFrom) ||
         ox::Is(element, w::moveTo);
}

// Fragments made outside a conversion carry their context as an attribute
// naming an entry of a process-wide table ("0": no field open), so that it
// lasts as long as the fragment and follows its copies. Inside a conversion
// the fragments are the converter's own and live in its cache, which frees
// them with the conversion.
constexpr const char* kFragmentContext = "marlune-field-context";

struct FragmentContexts {
  std::mutex mutex;
  std::unordered_map<std::uint64_t, WordComplexFieldRunVisibility::FramePtr> byToken;
  std::uint64_t lastToken = 0;
};

// Set once any fragment carries a context: until then a paragraph's
// attributes are not searched for one.
std::atomic<bool> anyFragmentContext{false};

// Never destroyed: fragments may be asked about while statics go away.
FragmentContexts& Contexts() {
  static FragmentContexts& contexts = *new FragmentContexts;
  return contexts;
}

void AttachFragmentContext(pugi::xml_node fragment, WordComplexFieldRunVisibility::FramePtr frame) {
  std::uint64_t token = 0;
  if (frame) {
    FragmentContexts& contexts = Contexts();
    const std::lock_guard lock(contexts.mutex);
    token = ++contexts.lastToken;
    contexts.byToken.emplace(token, std::move(frame));
  }
  anyFragmentContext.store(true, std::memory_order_relaxed);
  pugi::xml_attribute attribute = fragment.attribute(kFragmentContext);
  if (!attribute) attribute = fragment.append_attribute(kFragmentContext);
  attribute.set_value(std::to_string(token).c_str());
}

// The context attached to a fragment; false when the paragraph carries none.
bool TryGetFragmentContext(pugi::xml_node paragraph, WordComplexFieldRunVisibility::FramePtr& frame) {
  if (!anyFragmentContext.load(std::memory_order_relaxed)) return false;
  const pugi::xml_attribute attribute = paragraph.attribute(kFragmentContext);
  if (!attribute) return false;
  const std::string_view value = attribute.value();
  std::uint64_t token = 0;
  if (std::from_chars(value.data(), value.data() + value.size(), token).ec != std::errc()) return false;
  frame = nullptr;
  if (token == 0) return true;
  FragmentContexts& contexts = Contexts();
  const std::lock_guard lock(contexts.mutex);
  const auto found = contexts.byToken.find(token);
  if (found == contexts.byToken.end()) return false;
  frame = found->second;
  return true;
}

// The paragraphs of a story in document order, until visit answers false.
template <typename Visit>
void WalkStoryParagraphs(pugi::xml_node root, Visit&& visit) {
  for (pugi::xml_node paragraph = NextFieldStoryParagraph(root, {}); paragraph;
       paragraph = NextFieldStoryParagraph(root, paragraph))
    if (!visit(paragraph)) return;
}

}  // namespace

WordComplexFieldRunVisibility::ConversionScope::ConversionScope(ConversionScope&& other) noexcept
    : previous_(other.previous_), disposed_(other.disposed_) {
  other.disposed_ = true;
}

void WordComplexFieldRunVisibility::ConversionScope::Dispose() noexcept {
  if (disposed_) return;
  disposed_ = true;
  currentCache = previous_;
}

WordComplexFieldRunVisibility::ConversionScope WordComplexFieldRunVisibility::BeginConversionScope(
    PrefixCache& cache) noexcept {
  return ConversionScope(std::exchange(currentCache, &cache));
}

bool WordComplexFieldRunVisibility::IsVisible() const noexcept {
  return !current_ || current_->Depth == 0;
}

pugi::xml_node WordComplexFieldRunVisibility::OpenFieldBegin() const noexcept {
  return current_ ? current_->Begin : pugi::xml_node();
}

bool WordComplexFieldRunVisibility::IsInIgnoredRevisionContainer(pugi::xml_node element) noexcept {
  for (pugi::xml_node a = ox::ParentElement(element); a; a = ox::ParentElement(a)) {
    if (IsRevisionContainer(a)) return true;
  }
  return false;
}

void WordComplexFieldRunVisibility::Observe(pugi::xml_node fieldChar) {
  const std::string_view type = ox::Attribute(fieldChar, w::fldCharType).value_or("");
  if (type == "begin") {
    current_ = std::make_shared<Frame>(current_, (current_ ? current_->Depth : 0) + 1, fieldChar);
  } else if (type == "separate" && current_) {
    FramePtr enclosing = current_->Enclosing;
    const std::int32_t depth = enclosing ? enclosing->Depth : 0;
    current_ = std::make_shared<Frame>(std::move(enclosing), depth, current_->Begin);
  } else if (type == "end" && current_) {
    current_ = current_->Enclosing;
  }
}

bool WordComplexFieldRunVisibility::ObserveParagraphMarkersBefore(pugi::xml_node paragraph,
                                                                  pugi::xml_node element) {
  bool reached = false;
  ox::WalkDescendantsUntil(paragraph, [&](pugi::xml_node node) {
    if (node == element) {
      reached = true;
      return Step::Stop;
    }
    // Markers of text-box paragraphs inside this one belong to their story.
    if (ox::Is(node, w::p)) return Step::Skip;
    if (ox::Is(node, w::fldChar)) {
      if (!IsInIgnoredRevisionContainer(node)) Observe(node);
      return Step::Skip;
    }
    return Step::Descend;
  });
  return reached;
}

void WordComplexFieldRunVisibility::ObserveParagraphMarkers(pugi::xml_node paragraph) {
  ObserveParagraphMarkersBefore(paragraph, pugi::xml_node());
}

WordComplexFieldRunVisibility::ParagraphFrames WordComplexFieldRunVisibility::BuildStoryPrefixes(
    pugi::xml_node storyRoot) {
  ParagraphFrames prefixes;
  WordComplexFieldRunVisibility state(nullptr);
  WalkStoryParagraphs(storyRoot, [&](pugi::xml_node paragraph) {
    if (state.current_) prefixes.emplace(paragraph, state.current_);
    state.ObserveParagraphMarkers(paragraph);
    return true;
  });
  return prefixes;
}

WordComplexFieldRunVisibility WordComplexFieldRunVisibility::ForParagraph(pugi::xml_node paragraph) {
  if (!paragraph) return WordComplexFieldRunVisibility(nullptr);
  PrefixCache* cache = currentCache;
  if (cache != nullptr) {
    const auto fragment = cache->fragments_.find(paragraph);
    if (fragment != cache->fragments_.end()) return WordComplexFieldRunVisibility(fragment->second);
  }
  if (FramePtr fragment; TryGetFragmentContext(paragraph, fragment))
    return WordComplexFieldRunVisibility(std::move(fragment));
  const pugi::xml_node root = GetFieldStoryRoot(paragraph);
  // A story's paragraphs are its root's descendants: a paragraph that is
  // its own story starts with no field open.
  if (root == paragraph) return WordComplexFieldRunVisibility(nullptr);
  if (cache != nullptr) {
    auto story = cache->stories_.find(root);
    if (story == cache->stories_.end()) story = cache->stories_.emplace(root, BuildStoryPrefixes(root)).first;
    const auto recorded = story->second.find(paragraph);
    return WordComplexFieldRunVisibility(recorded == story->second.end() ? nullptr : recorded->second);
  }
  if (const std::shared_ptr<StoryIndex> index = StoryIndex::For(root)) {
    FramePtr prefix;
    if (index->TryGetPrefix(paragraph, prefix)) return WordComplexFieldRunVisibility(std::move(prefix));
  }
  WordComplexFieldRunVisibility state(nullptr);
  WalkStoryParagraphs(root, [&](pugi::xml_node earlier) {
    if (earlier == paragraph) return false;
    state.ObserveParagraphMarkers(earlier);
    return true;
  });
  return state;
}

WordComplexFieldRunVisibility::VisibleRun WordComplexFieldRunVisibility::GetVisibleRun(
    pugi::xml_node run, pugi::xml_document& scratch) {
  if (!ox::FirstChild(run, w::fldChar)) return IsVisible() ? VisibleRun{run, std::nullopt} : VisibleRun{};
  // A marker of a tracked change is no field boundary: a begin left in a
  // deletion must not hide the text after it.
  const bool observed = !IsInIgnoredRevisionContainer(run);
  std::vector<pugi::xml_node> copied;
  bool content = false;
  for (pugi::xml_node child : ox::ElementChildren(run)) {
    if (ox::Is(child, w::fldChar)) {
      if (observed) Observe(child);
    } else if (ox::Is(child, w::rPr)) {
      copied.push_back(child);
    } else if (IsVisible() && !ox::Is(child, w::instrText)) {
      copied.push_back(child);
      content = true;
    }
  }
  if (!content) return {};
  const pugi::xml_node copy = ox::AppendElement(scratch, w::r);
  for (pugi::xml_node child : copied) ox::AppendCopy(copy, child);
  return {copy, std::move(copied)};
}

void WordComplexFieldRunVisibility::ObserveDescendantRuns(pugi::xml_node container) {
  if (IsRevisionContainer(container) || IsInIgnoredRevisionContainer(container)) return;
  ox::WalkDescendantsUntil(container, [&](pugi::xml_node node) {
    if (IsRevisionContainer(node)) return Step::Skip;
    if (!ox::Is(node, w::r)) return Step::Descend;
    for (pugi::xml_node marker : ox::ElementChildren(node, w::fldChar)) Observe(marker);
    return Step::Skip;
  });
}

bool WordComplexFieldRunVisibility::IsVisibleBefore(pugi::xml_node element) {
  const pugi::xml_node paragraph = ox::NearestAncestor(element, w::p);
  if (!paragraph || IsInIgnoredRevisionContainer(element)) return false;
  WordComplexFieldRunVisibility state = ForParagraph(paragraph);
  return state.ObserveParagraphMarkersBefore(paragraph, element) && state.IsVisible();
}

void WordComplexFieldRunVisibility::PreserveFragmentContext(pugi::xml_node source, pugi::xml_node before,
                                                            pugi::xml_node splitAt, pugi::xml_node after) {
  if (!source) return;
  PrefixCache* cache = currentCache;
  const auto attach = [cache](pugi::xml_node fragment, const FramePtr& frame) {
    if (!fragment) return;
    if (cache != nullptr) {
      cache->fragments_[fragment] = frame;
    } else {
      AttachFragmentContext(fragment, frame);
    }
  };
  WordComplexFieldRunVisibility state = ForParagraph(source);
  attach(before, state.current_);
  state.ObserveParagraphMarkersBefore(source, splitAt);
  attach(after, state.current_);
}

}  // namespace marlune::word
