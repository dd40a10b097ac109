/*
 * Hands out a paragraph's pictures one per call, as a state machine that passes over the runs and
 * then over the picture controls. Entering a run fills two queues: its own pictures and the
 * paragraphs of its text boxes, which nested sequences read one level deeper. Next empties both
 * before it enters another run, and the position is kept between calls.
 */
#include "convert/pictures/NativeParagraphImageSequence.h"

#include <utility>

#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/fields/WordPictureControl.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Text boxes hold text boxes; the walk goes no deeper than this many levels
// below the paragraph it started from.
constexpr int kDeepestTextBoxLevel = 7;

// The innermost text box content around the node, or null outside any box. Two nodes with the same
// result belong to the same box, which is how this code decides ownership.
pugi::xml_node NearestTextBoxContent(pugi::xml_node node) {
  return ox::NearestAncestor(node, w::txbxContent);
}

}  // namespace

NativeParagraphImageSequence::NativeParagraphImageSequence(const word::WordParagraph& paragraph, int depth,
                                                           core::CancellationToken token)
    : paragraph_(paragraph), depth_(depth), token_(std::move(token)) {}

NativeParagraphImageSequence::NativeParagraphImageSequence(NativeParagraphImageSequence&&) noexcept = default;
NativeParagraphImageSequence& NativeParagraphImageSequence::operator=(
    NativeParagraphImageSequence&&) noexcept = default;
NativeParagraphImageSequence::~NativeParagraphImageSequence() = default;

void NativeParagraphImageSequence::Start() {
  if (!paragraph_.Paragraph()) {
    // A facade without its paragraph element has only its own pictures.
    pictures_ = paragraph_.EnumerateImages();
    // The Runs stage is skipped; Next hands out pictures_ at the start of the Controls stage, and
    // controls_ stays empty.
    stage_ = Stage::Controls;
    return;
  }
  // Null for a paragraph outside any text box, which then matches only pictures that are outside
  // one too.
  context_ = NearestTextBoxContent(paragraph_.Paragraph());
  runs_ = GetNativeRuns(paragraph_, false);
  controls_ = GetNativePictureControls(paragraph_);
  stage_ = Stage::Runs;
}

// Clears both queues, so Next calls it only once they and the nested sequence are used up.
void NativeParagraphImageSequence::EnterRun(const word::WordParagraph& run) {
  pictures_.clear();
  nextPicture_ = 0;
  textBoxParagraphs_.clear();
  nextTextBoxParagraph_ = 0;
  for (word::WordImage& picture : run.EnumerateImages()) {
    // A picture of a text box in this run belongs to that box's paragraph.
    if (NearestTextBoxContent(picture.AnchorElement()) == context_) pictures_.push_back(std::move(picture));
  }
  // The run's own pictures are already queued; only the descent ends. From depth 0, a paragraph at
  // depth 7 still opens sequences at depth 8, and those open none.
  if (depth_ > kDeepestTextBoxLevel) return;
  // The run's effective content: of alternate content only the branch Word
  // shows, so a text box written twice is searched once.
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    // The result says whether to go on below the node; a text box already dealt with is not
    // entered again.
    const auto visit = [&](pugi::xml_node node) {
      if (!ox::Is(node, w::txbxContent)) return true;
      if (NearestTextBoxContent(node) != context_) return false;
      // Takes paragraphs at any depth of the box, also in its tables, but stops at an inner box,
      // which the nested sequence finds itself.
      ox::WalkDescendants(node, [&](pugi::xml_node inner) {
        if (ox::Is(inner, w::txbxContent)) return false;
        if (ox::Is(inner, w::p)) textBoxParagraphs_.push_back(inner);
        return true;
      });
      return false;
    };
    // The walk covers only what lies below the element, so the element is tested first.
    if (visit(element)) ox::WalkDescendants(element, visit);
  }
}

std::optional<word::WordImage> NativeParagraphImageSequence::Next() {
  if (stage_ == Stage::NotStarted) Start();
  while (stage_ == Stage::Runs) {
    if (nextPicture_ < pictures_.size()) return std::move(pictures_[nextPicture_++]);
    // The nested sequence must run dry before the next text box paragraph replaces it, or its
    // remaining pictures would be lost.
    if (nested_) {
      if (std::optional<word::WordImage> picture = nested_->Next()) return picture;
      nested_.reset();
    }
    if (nextTextBoxParagraph_ < textBoxParagraphs_.size()) {
      nested_ = std::make_unique<NativeParagraphImageSequence>(
          word::WordParagraph(paragraph_.Document(), textBoxParagraphs_[nextTextBoxParagraph_++]), depth_ + 1,
          token_);
      continue;
    }
    // The Controls stage reads the same picture queue, so it is emptied before the change.
    if (nextRun_ == runs_.size()) {
      pictures_.clear();
      nextPicture_ = 0;
      stage_ = Stage::Controls;
      break;
    }
    token_.ThrowIfCancellationRequested();
    const word::WordParagraph& run = runs_[nextRun_++];
    const pugi::xml_node element = run.Run();
    // Runs inside a picture control are passed over because the Controls stage gives their
    // picture; otherwise it would come twice.
    if (!element || ox::NearestAncestor(element, {w::del, w::moveFrom}) ||
        IsNativeHiddenTextRun(run, &paragraph_) || IsInsideNativePictureControl(element))
      continue;
    EnterRun(run);
  }
  // Not an else branch: the call that uses up the last run goes straight on to the controls.
  if (stage_ == Stage::Controls) {
    if (nextPicture_ < pictures_.size()) return std::move(pictures_[nextPicture_++]);
    while (nextControl_ < controls_.size()) {
      token_.ThrowIfCancellationRequested();
      const pugi::xml_node control = controls_[nextControl_++];
      if (ox::NearestAncestor(control, {w::del, w::moveFrom})) continue;
      std::optional<word::WordImage> picture =
          word::WordPictureControl(paragraph_.Document(), paragraph_.Paragraph(), control).Image();
      if (picture && !IsNativeHiddenImageContent(*picture, paragraph_)) return picture;
    }
    stage_ = Stage::Done;
  }
  // The lists are released, and further calls pass both stages and return none again.
  runs_.clear();
  controls_.clear();
  return std::nullopt;
}

NativeParagraphImageSequence EnumerateNativeParagraphImages(const word::WordParagraph& paragraph, int depth,
                                                            core::CancellationToken token) {
  return NativeParagraphImageSequence(paragraph, depth, std::move(token));
}

}  // namespace marlune::convert
