#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/model/PdfPageNumberStyle.h"

namespace marlune::convert {

enum class NativeHeaderFooterZone { Left = 0, Center = 1, Right = 2 };

// One simple header or footer: the story's visible text split into a left,
// a centre and a right zone, each a plain text whose lines are joined with
// CR LF and whose page tokens ("{page}", "{pages}", "{documentpages}") the
// page writer replaces on every page. A value: copies are independent.
class NativeHeaderFooterText {
 public:
  // Appends one line (normalised first) to the zone and merges its
  // page-number style into the text's.
  void Append(NativeHeaderFooterZone zone, std::u16string_view text,
              std::optional<pdf::PdfPageNumberStyle> style = std::nullopt);
  void AppendLeft(std::u16string_view text) { Append(NativeHeaderFooterZone::Left, text); }
  void AppendRight(std::u16string_view text) { Append(NativeHeaderFooterZone::Right, text); }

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
    int Lines = 0;
    bool LastLineBlank = false;
  };
  static std::size_t Index(NativeHeaderFooterZone zone) { return static_cast<std::size_t>(zone); }

  std::array<Zone, 3> zones_;
  bool hasPageNumber_ = false;
  std::optional<pdf::PdfPageNumberStyle> style_;
  bool styleConflict_ = false;
};

// Line breaks (CR LF, CR, LF) become CR LF; tabs become one space.
std::u16string NormalizeNativeHeaderFooterText(std::u16string_view text);

// Keeps the held style while every new one agrees; two different styles
// drop it for good (the conflict flag stays set).
void MergeNativeHeaderFooterPageNumberStyle(std::optional<pdf::PdfPageNumberStyle>& held, bool& conflict,
                                            std::optional<pdf::PdfPageNumberStyle> style);

// Whether the text is empty or white space only.
bool IsNativeHeaderFooterBlank(std::u16string_view text);

}  // namespace marlune::convert
