/*
 * Fixes the namespace names that the picture code both writes and searches by. XML compares them
 * character by character, so a changed letter makes existing elements unfindable.
 */
#pragma once

#include <string_view>

// The namespaces that inline pictures and their package entries are written in.
namespace marlune::report::ResimAlani {

inline constexpr std::string_view kCizimAdAlani =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr std::string_view kDrawingMlAdAlani = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kResimAdAlani = "http://schemas.openxmlformats.org/drawingml/2006/picture";
// Qualifies r:embed in a drawing and, with "/image" added, forms the relationship type; the
// elements of a .rels entry use the package namespace below.
inline constexpr std::string_view kIliskiAdAlani =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kPaketIliskiAdAlani =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kIcerikTuruAdAlani =
    "http://schemas.openxmlformats.org/package/2006/content-types";

}  // namespace marlune::report::ResimAlani
