#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/running/PdfHeaderFooterTextBuilder.h"
#include "pdf/model/running/PdfPageNumberStyle.h"
#include "pdf/model/running/PdfRunningContent.h"

namespace marlune::convert {

enum class NativeHeaderFooterZone { Left = 0, Center = 1, Right = 2 };

// A piece of a zone line that is drawn with its own run: a stretch whose
// spacing, casing or indent the zone's one style cannot show, or a page
// token styled by its field's run.
struct NativeHeaderFooterStyledReplacement {
  std::u16string Text;
  pdf::PdfTextRunPtr Run;
  bool IsToken = false;
};
using NativeHeaderFooterReplacements = std::vector<NativeHeaderFooterStyledReplacement>;

// One simple header or footer: the story's visible text split into a left,
// a centre and a right zone, each a plain text whose lines are joined with
// CR LF and whose page tokens ("{page}", "{pages}", "{documentpages}") the
// page writer replaces on every page. Each zone is also kept as segments
// (text, styled runs, page numbers), which the page writer is given instead
// once some line carries a styled run. A value: copies are independent.
class NativeHeaderFooterText {
 public:
  using ZoneCallback = std::function<void(pdf::PdfHeaderFooterTextBuilder&)>;

  // Appends one line (normalised first) to the zone and merges its
  // page-number style into the text's. The marker run is drawn in front of
  // the line, the base run styles its plain text and the replacements its
  // styled pieces; each may be absent.
  void Append(NativeHeaderFooterZone zone, std::u16string_view text,
              std::optional<pdf::PdfPageNumberStyle> style = std::nullopt,
              const pdf::PdfTextRunPtr& markerRun = nullptr, const pdf::PdfTextRunPtr& baseRun = nullptr,
              const NativeHeaderFooterReplacements* replacements = nullptr);
  void AppendLeft(std::u16string_view text) { Append(NativeHeaderFooterZone::Left, text); }
  void AppendRight(std::u16string_view text) { Append(NativeHeaderFooterZone::Right, text); }

  const pdf::PdfFooterSegmentList& Segments(NativeHeaderFooterZone zone) const {
    return zones_[Index(zone)].Segments;
  }
  // Null for a zone without segments; else a callback that hands the
  // zone's segments to a text builder in order.
  ZoneCallback CreateZone(NativeHeaderFooterZone zone) const;
  // Some line carries a styled run, so the zones must be written as
  // segments.
  bool HasRichContent() const noexcept { return hasRichContent_; }

  const std::optional<std::u16string>& ZoneText(NativeHeaderFooterZone zone) const {
    return zones_[Index(zone)].Text;
  }
  int LineCount(NativeHeaderFooterZone zone) const { return zones_[Index(zone)].Lines; }
  // Some appended text holds a page token (in any letter case).
  bool HasPageNumber() const noexcept { return hasPageNumber_; }
  // Some zone text is neither empty nor white space.
  bool HasContent() const;
  // The style every page token seen so far agreed on; none after a conflict.
  const std::optional<pdf::PdfPageNumberStyle>& PageNumberStyle() const noexcept { return style_; }
  void RecordPageNumberStyle(std::optional<pdf::PdfPageNumberStyle> style);

 private:
  struct Zone {
    std::optional<std::u16string> Text;
    pdf::PdfFooterSegmentList Segments;
    int Lines = 0;
    bool LastLineBlank = false;
  };
  // A value outside the three zones reads as the left one rather than past
  // the zones.
  static std::size_t Index(NativeHeaderFooterZone zone) {
    return zone == NativeHeaderFooterZone::Center ? 1 : zone == NativeHeaderFooterZone::Right ? 2 : 0;
  }

  std::array<Zone, 3> zones_;
  bool hasPageNumber_ = false;
  bool hasRichContent_ = false;
  std::optional<pdf::PdfPageNumberStyle> style_;
  bool styleConflict_ = false;
};

// Line breaks (CR LF, CR, LF) become CR LF; tabs become one space.
std::u16string NormalizeNativeHeaderFooterText(std::u16string_view text);

// Adds the segments of one normalised line: each replacement found (in
// order, from where the last one ended) becomes a styled run or a styled
// page number, and the text between becomes text and page-number segments,
// styled by copies of the base run when one is given (its offset only at
// line starts).
void AppendNativeHeaderFooterSegments(pdf::PdfFooterSegmentList& segments, std::u16string_view text,
                                      const pdf::PdfTextRunPtr& baseRun,
                                      const NativeHeaderFooterReplacements* replacements);

// Keeps the held style while every new one agrees; two different styles
// drop it for good (the conflict flag stays set).
void MergeNativeHeaderFooterPageNumberStyle(std::optional<pdf::PdfPageNumberStyle>& held, bool& conflict,
                                            std::optional<pdf::PdfPageNumberStyle> style);

// Whether the text is empty or white space only.
bool IsNativeHeaderFooterBlank(std::u16string_view text);

}  // namespace marlune::convert
