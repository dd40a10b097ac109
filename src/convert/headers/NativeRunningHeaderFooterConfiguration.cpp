/*
 * Registers a section's headers and footers as running content on a page builder, one side at a
 * time. For each side the decisions object chooses between running every present story and running
 * only the empty parts. Both ways go through a short-lived SideConfiguration, which resolves the
 * side's three stories and its distance once, registers content through the header or footer
 * builder, and then sets distance and text-fallback flags on the page's options. The text cache
 * tells it which stories have zone text.
 */
#include "convert/headers/NativeRunningHeaderFooterConfiguration.h"

#include <array>
#include <cmath>

#include "convert/WordPdfExportOptions.h"
#include "convert/headers/NativeHeaderFooterDistance.h"
#include "convert/headers/stories/NativeRunningStory.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/headers/text/NativeHeaderFooterTextCache.h"
#include "core/ooxml/Elements.h"
#include "pdf/model/PdfPageBuilder.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using pdf::PdfRunningContentVariant;

// The order must match Stories() and the array in ReserveNativeEmptyRunningContentDistances, since
// one index picks both a story and its variant.
constexpr std::array<PdfRunningContentVariant, 3> kVariants{PdfRunningContentVariant::Default,
                                                            PdfRunningContentVariant::FirstPage,
                                                            PdfRunningContentVariant::EvenPages};

// The side's distance from the page edge in whole twips, as points.
double SideDistance(const word::WordSection& section, bool footer) {
  // A section without the setting counts as distance 0. The value is checked as twips before the
  // conversion: 720 twips become 36 points.
  const auto distance = footer ? section.Margins().FooterDistance() : section.Margins().HeaderDistance();
  const std::int64_t twips = distance ? distance->ToTwips() : 0;
  CheckNativeHeaderFooterDistanceTwips(static_cast<double>(twips));
  return static_cast<double>(twips) / 20;
}

std::array<const word::WordHeaderFooter*, 3> Stories(const NativeSectionStories& stories) {
  return {stories.Default, stories.First, stories.Even};
}

// A missing story is not an empty part. The story must exist and have a root, and that root must
// hold no element.
bool IsEmptyPart(const word::WordHeaderFooter* story) {
  return story != nullptr && story->Root() && !core::ooxml::FirstElement(story->Root());
}

// Configures one side of one section. It keeps references to the caller's objects, so it must not
// outlive the call that creates it; here it is used only as a temporary. The stories and the
// distance are worked out in the constructor, so the distance is checked even when the side has no
// story.
class SideConfiguration {
 public:
  SideConfiguration(pdf::PdfPageBuilder& page, const word::WordSection& section,
                    const NativeRunningStoryInputs& inputs, NativeHeaderFooterTextCache& texts, bool footer)
      : page_(page),
        section_(section),
        inputs_(inputs),
        texts_(texts),
        footer_(footer),
        stories_(Stories(GetNativeSectionStories(section, footer))),
        distance_(SideDistance(section, footer)) {}

  // Every present story runs.
  void Running() {
    // The null test comes first because both Register and the page-number check need a present
    // story.
    for (std::size_t i = 0; i < stories_.size(); ++i) {
      if (stories_[i] != nullptr) Register(i, AppendsPageNumber(i));
    }
    ReserveDistances();
    // Only footers ask for a retained projection, and only for the variants whose story yields no
    // zone text.
    if (footer_) {
      for (std::size_t i = 0; i < stories_.size(); ++i) {
        if (stories_[i] != nullptr && !ZoneText(i))
          Options().RetainRunningContentTextProjection(false, kVariants[i]);
      }
    }
    // The fallback belongs to the whole side: a single story that requires the running way
    // withholds it from the other variants too.
    const bool required = std::any_of(stories_.begin(), stories_.end(), [&](const auto* story) {
      return RequiresNativeRunningStory(story, inputs_.Defaults);
    });
    if (!required) Options().AllowRunningContentTextFallback(!footer_);
  }

  // Only the empty parts run; the others stay text zones.
  void Implicit() {
    // IsEmptyPart also filters out null stories, so Register can dereference what is left.
    for (std::size_t i = 0; i < stories_.size(); ++i) {
      if (!IsEmptyPart(stories_[i])) continue;
      Register(i, false);
      if (footer_ && !ZoneText(i)) Options().RetainRunningContentTextProjection(false, kVariants[i]);
    }
    // This covers every present story of the side, not just the empty parts registered above.
    ReserveDistances();
    Options().AllowRunningContentTextFallback(!footer_);
  }

 private:
  pdf::PdfCreateOptions& Options() { return *page_.Options(); }

  // Callers test the story for null first. The lookup goes through the shared cache with the
  // export's cancellation token.
  bool ZoneText(std::size_t i) {
    const core::CancellationToken token = inputs_.Options->CancellationToken;
    return texts_.Get(stories_[i], inputs_.Defaults, token, false).has_value();
  }

  // The export options' footer page number, for an explicit footer whose
  // zone text shows no page number.
  bool AppendsPageNumber(std::size_t i) {
    if (!footer_ || !inputs_.Options->FooterPageNumbers) return false;
    const core::CancellationToken token = inputs_.Options->CancellationToken;
    const auto& text = texts_.Get(stories_[i], inputs_.Defaults, token, false);
    // A footer without zone text gets no number either; the number is added only when text exists
    // and lacks one.
    return text && !text->HasPageNumber();
  }

  // The story must not be null. The builder callbacks capture the content, distance and variant by
  // reference, so they are valid only while this method runs.
  void Register(std::size_t i, bool pageNumber) {
    auto build = CreateNativeRunningStory(*stories_[i], section_, inputs_, pageNumber);
    const double distance = core::OfficeLength::FromPoints(distance_).ToPoints();
    const PdfRunningContentVariant variant = kVariants[i];
    if (footer_) {
      page_.Footer([&](pdf::PdfFooterBuilder& builder) { builder.SetContent(build, distance, 0, variant); });
    } else {
      page_.Header([&](pdf::PdfHeaderBuilder& builder) { builder.SetContent(build, distance, 0, variant); });
    }
  }

  void ReserveDistances() {
    ReserveNativeEmptyRunningContentDistances(Options(), !footer_, stories_[0], stories_[1], stories_[2]);
  }

  pdf::PdfPageBuilder& page_;
  const word::WordSection& section_;
  const NativeRunningStoryInputs& inputs_;
  NativeHeaderFooterTextCache& texts_;
  bool footer_;
  std::array<const word::WordHeaderFooter*, 3> stories_;
  double distance_;
};

}  // namespace

void ReserveNativeEmptyRunningContentDistances(pdf::PdfCreateOptions& options, bool header,
                                               const word::WordHeaderFooter* defaultStory,
                                               const word::WordHeaderFooter* firstStory,
                                               const word::WordHeaderFooter* evenStory) {
  const std::array<const word::WordHeaderFooter*, 3> stories{defaultStory, firstStory, evenStory};
  for (std::size_t i = 0; i < stories.size(); ++i) {
    if (stories[i] != nullptr) options.ReserveEmptyRunningContentDistance(header, kVariants[i]);
  }
}

void ConfigureNativeImplicitRunningStories(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                           const NativeRunningStoryInputs& inputs,
                                           NativeHeaderFooterTextCache& texts, bool footer) {
  SideConfiguration(page, section, inputs, texts, footer).Implicit();
}

void ConfigureNativeRunningHeaderFooter(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                        const NativeRunningStoryInputs& inputs,
                                        NativeRunningStoryDecisions& decisions,
                                        NativeHeaderFooterTextCache& texts) {
  // The header comes first, then the footer. Each is decided separately, so one side may run while
  // the other stays with its text zones.
  for (const bool footer : {false, true}) {
    if (decisions.UsesRunning(section, footer)) {
      SideConfiguration(page, section, inputs, texts, footer).Running();
    } else {
      ConfigureNativeImplicitRunningStories(page, section, inputs, texts, footer);
    }
  }
}

}  // namespace marlune::convert
