/*
 * Writes a marked-content span whose actual text stands in for whatever the caller's paint
 * function draws, and checks whether shaped clusters account for a whole text. The span is opened
 * on the content stream, then come an anchor, the paint and a second anchor, and the span is
 * closed. Structure is registered before the context's flags are raised, so the flags affect the
 * paint alone. Empty text takes a shorter path without structure, anchors or font use.
 */
#include "pdf/layout/graphics/drawingtext/DrawingLogicalText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/logicaltext/LogicalTextAnchors.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Nothing the span's paint nests opens marked content or registers
// structure; the flags come back on every exit.
class LogicalTextScope {
 public:
  // Each flag is raised and its former value kept in one step, so scopes can nest: an inner one
  // gives back true, the outermost the caller's values.
  explicit LogicalTextScope(LayoutContext& context)
      : context_(context),
        suppressNestedMarkedContent_(std::exchange(context.suppressNestedMarkedContent, true)),
        suppressStructure_(std::exchange(context.suppressStructure, true)),
        insideMaskContent_(std::exchange(context.insideMaskContent, true)) {}
  ~LogicalTextScope() {
    context_.suppressNestedMarkedContent = suppressNestedMarkedContent_;
    context_.suppressStructure = suppressStructure_;
    context_.insideMaskContent = insideMaskContent_;
  }
  LogicalTextScope(const LogicalTextScope&) = delete;
  LogicalTextScope& operator=(const LogicalTextScope&) = delete;

 private:
  LayoutContext& context_;
  bool suppressNestedMarkedContent_;
  bool suppressStructure_;
  bool insideMaskContent_;
};

}  // namespace

void RenderLogicalText(LayoutContext& context, std::u16string_view text, double x, double y,
                       const std::function<void()>& paint, double width, double size, const void* source) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
  PdfCreateOptions& options = *context.currentOptions;
  std::optional<std::int32_t> markedContentId;
  if (text.empty()) {
    context.content += "/Artifact << /Type /Layout >> BDC\n";
  } else {
    // Needs the page started above. The id may be absent, in which case the span is written
    // without an MCID entry.
    markedContentId = RegisterTextStructureElement(context, nullptr, u"Span", source).MarkedContentId;
  }
  context.content += "/Span << /ActualText ";
  context.content += PdfSyntaxEscaper::TextString(text, context.cancellation);
  // The flag goes with a usable extent: a width or size of 0, the defaults, leaves it out.
  if (width > 0 && size > 0) context.content += " /VantreloxLogicalBounds true";
  if (markedContentId) context.content.append(" /MCID ").append(std::to_string(*markedContentId));
  context.content += " >> BDC\n";
  const PdfStandardFont face = PdfWriter::ChooseNormal(options.DefaultFont());
  const std::string resource = PdfWriter::GetStandardFontResourceName(face, face);
  if (!text.empty()) {
    ContentStreamBuilder builder(context.content);
    WriteLogicalTextAnchor(builder, options, face, resource, y, x, text, width, size);
    builder.RestoreState();
  }
  {
    // The inner block ends the scope right after the paint, before the second anchor is written.
    const LogicalTextScope scope(context);
    paint();
  }
  ContentStreamBuilder builder(context.content);
  if (!text.empty()) WriteLogicalTextAnchor(builder, options, face, resource, y, x, text, width, size);
  context.content += "EMC\n";
  // Empty text opened two marked-content sequences, the artifact and the span, so it needs a
  // second EMC.
  if (text.empty()) {
    context.content += "EMC\n";
  } else {
    builder.RestoreState();
    // The face is recorded as used just when anchors were written with it.
    MarkSimpleFont(context, face);
  }
  context.SetPageDirty(true);
}

bool HasCompleteLogicalCoverage(std::u16string_view text,
                                const std::vector<std::pair<std::u16string, std::int32_t>>& clusters) {
  std::vector<std::pair<std::size_t, std::size_t>> intervals;
  for (const auto& [cluster, start] : clusters) {
    if (cluster.empty()) continue;
    // The bounds are tested first, since substr throws for a start past the end of the text.
    if (start < 0 || static_cast<std::size_t>(start) + cluster.size() > text.size() ||
        text.substr(static_cast<std::size_t>(start), cluster.size()) != cluster)
      return false;
    intervals.emplace_back(static_cast<std::size_t>(start), static_cast<std::size_t>(start) + cluster.size());
  }
  // Clusters may come in any order, as from right-to-left shaping. For "abcd", ("cd", 2) and
  // ("ab", 0) sort to [0, 2) and [2, 4), which raise covered to 2 and then 4.
  std::sort(intervals.begin(), intervals.end());
  std::size_t covered = 0;
  for (const auto& [start, end] : intervals) {
    // With the starts sorted, a start beyond the covered prefix is a gap no later interval can
    // fill. Overlapping or repeated clusters pass.
    if (start > covered) return false;
    covered = std::max(covered, end);
  }
  // Catches a missing tail; an empty text without clusters counts as covered.
  return covered == text.size();
}

}  // namespace marlune::pdf
