#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/fonts/shaping/PdfGlyphRun.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

// How a line is painted to reach its width: the word spacing the painter
// applies per counted space, the line's width after the plan, and the
// segments, some of them replaced by justified copies. A plan that replaces
// none keeps the line's own segments, which must then outlive it.
struct RichLineJustificationPlan {
  double WordSpacing = 0;
  double Width = 0;
  std::vector<RichSeg> Replaced;
  const std::vector<RichSeg>* Kept = nullptr;

  const std::vector<RichSeg>& Segments() const noexcept { return Kept ? *Kept : Replaced; }
};

struct RichLineJustificationRequest {
  const std::vector<RichSeg>* Segments = nullptr;
  PdfAlign Alignment = PdfAlign::Left;
  // May be null; a segment's pinned policy takes precedence.
  const PdfParagraphStyle* Style = nullptr;
  double TargetWidth = 0;
  bool IsLastLine = false;
  PdfCreateOptions* Options = nullptr;
};

// The plan of one line. A word compression bound for this width applies
// under any alignment; otherwise only justified lines change: extra advance
// over word spaces, characters, or the words after a left tab, as the policy
// says. A line whose last tab is not left-aligned, a last line and a
// hard-break line (unless the policy allows them) stay as measured.
RichLineJustificationPlan PlanRichLineJustification(const RichLineJustificationRequest& request);

// Word spaces from segment `first` on grow first up to half their own width,
// then share the rest in proportion to their space counts.
RichLineJustificationPlan PlanRichWordSpaceDistribution(const std::vector<RichSeg>& segments,
                                                        std::size_t first, double targetWidth,
                                                        double lineWidth);
// The justifiable spaces after the tab segment grow in proportion to their
// counts until the line reaches the target.
RichLineJustificationPlan PlanRichAnchoredWordDistribution(const std::vector<RichSeg>& segments,
                                                           double targetWidth, double lineWidth,
                                                           std::size_t tabSegment);
// Extra advance after every character but the last (and on spaces); with
// word spacing, spaces and characters are filled up to their preferred
// capacities first.
RichLineJustificationPlan PlanRichCharacterDistribution(const std::vector<RichSeg>& segments,
                                                        bool useWordSpacing, PdfCreateOptions* options,
                                                        double targetWidth, double lineWidth);

// A leading run of spaces (not a tab, not a split point) that justification
// may widen.
bool IsWordExpansionSpace(const RichSeg& segment) noexcept;
// Half the leading advance of a word expansion space, else 0.
double WordPreferredExpansionCapacity(const RichSeg& segment) noexcept;
// 1/32 of the embedded program's average character width at the segment's
// effective size; none without that metric.
std::optional<double> GetWordPreferredCharacterCapacity(const RichSeg& segment, PdfCreateOptions* options);
// Per glyph of the list (in list order), the text index its cluster starts at.
std::vector<std::int32_t> ResolveRichGlyphClusterStarts(const core::fonts::PdfGlyphList& glyphs);

}  // namespace marlune::pdf
