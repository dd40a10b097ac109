/*
 * Holds the fixed outlines and the name table from which preset shapes are looked up. The point
 * and command arrays give each outline in a unit box, with x growing to the right and y growing
 * downward, and small constexpr helpers turn a name plus such data into a row, filling just the
 * fields that kind of geometry reads. Rows hold views into the arrays, so both must stay in static
 * storage. A caller gets the whole table as one span and finds a name by binary search, which
 * makes the order of the rows part of their meaning.
 */
#include "core/drawing/presets/OfficeShapePresetTable.h"

namespace marlune::core::drawing {
namespace {

using Command = OfficeShapePresetCommand;
using K = OfficeShapePresetConstruction;
using G = OfficeShapePresetGeometry;

using namespace presetpath;

// Coordinates are fractions of the requested width and height. The polygon arrays list each corner
// once and do not repeat the first point at the end.
constexpr OfficePoint kTriangle[] = {{0.5, 0}, {1, 1}, {0, 1}};
constexpr OfficePoint kRightTriangle[] = {{0, 0}, {1, 1}, {0, 1}};
constexpr OfficePoint kDiamond[] = {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
// The slant takes 0.22 of the width: at width 100 the top edge runs from 22 to 100 and the bottom
// edge from 0 to 78. Three names share this array, so a change here alters them all.
constexpr OfficePoint kParallelogram[] = {{0.22, 0}, {1, 0}, {0.78, 1}, {0, 1}};
constexpr OfficePoint kTrapezoid[] = {{0.22, 0}, {0.78, 0}, {1, 1}, {0, 1}};
// Just the six-cornered silhouette; the inner edges where the faces meet are not part of it.
constexpr OfficePoint kCube[] = {{0.32, 0}, {1, 0.18}, {1, 0.72}, {0.62, 1}, {0, 0.82}, {0, 0.28}};
// Both bars are 0.24 thick, from 0.38 to 0.62, measured against different sides. In a box of 200
// by 100 the upright bar is 48 wide and the level bar 24 high.
constexpr OfficePoint kPlus[] = {{0.38, 0}, {0.62, 0}, {0.62, 0.38}, {1, 0.38}, {1, 0.62}, {0.62, 0.62},
                                 {0.62, 1}, {0.38, 1}, {0.38, 0.62}, {0, 0.62}, {0, 0.38}, {0.38, 0.38}};
// The notch is as deep as the tip is long, 0.28 of the width, so the two slanted ends run
// parallel.
constexpr OfficePoint kChevron[] = {{0, 0}, {0.72, 0}, {1, 0.5}, {0.72, 1}, {0, 1}, {0.28, 0.5}};
constexpr OfficePoint kLightningBolt[] = {{0.58, 0}, {0.16, 0.54}, {0.46, 0.54},
                                          {0.34, 1}, {0.86, 0.38}, {0.56, 0.38}};
// The head takes the last 0.38 of the width and the full height, while the shaft covers the middle
// half of the height, from 0.25 to 0.75.
constexpr OfficePoint kRightArrow[] = {{0, 0.25}, {0.62, 0.25}, {0.62, 0}, {1, 0.5},
                                       {0.62, 1}, {0.62, 0.75}, {0, 0.75}};
// The right arrow with each x replaced by 1 - x (0.62 becomes 0.38). The order of the points is
// kept, so this outline runs the other way round.
constexpr OfficePoint kLeftArrow[] = {{1, 0.25}, {0.38, 0.25}, {0.38, 0}, {0, 0.5},
                                      {0.38, 1}, {0.38, 0.75}, {1, 0.75}};
// The left arrow with x and y exchanged; the down arrow below relates to the right arrow in the
// same way. A change of proportions has to be made in all four to keep them alike.
constexpr OfficePoint kUpArrow[] = {{0.25, 1}, {0.25, 0.38}, {0, 0.38}, {0.5, 0},
                                    {1, 0.38}, {0.75, 0.38}, {0.75, 1}};
constexpr OfficePoint kDownArrow[] = {{0.25, 0}, {0.25, 0.62}, {0, 0.62}, {0.5, 1},
                                      {1, 0.62}, {0.75, 0.62}, {0.75, 0}};
// Each head is a quarter of the length, which leaves the middle half for the shaft.
constexpr OfficePoint kLeftRightArrow[] = {{0, 0.5}, {0.25, 0}, {0.25, 0.25}, {0.75, 0.25}, {0.75, 0},
                                           {1, 0.5}, {0.75, 1}, {0.75, 0.75}, {0.25, 0.75}, {0.25, 1}};
constexpr OfficePoint kUpDownArrow[] = {{0.5, 0}, {1, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {1, 0.75},
                                        {0.5, 1}, {0, 0.75}, {0.25, 0.75}, {0.25, 0.25}, {0, 0.25}};
// Four-way arrows from the top tip clockwise: head half-width, shaft half-width, head length.
constexpr OfficePoint kQuadArrow[] = {{0.5, 0},     {0.65, 0.18}, {0.57, 0.18}, {0.57, 0.43}, {0.82, 0.43},
                                      {0.82, 0.35}, {1, 0.5},     {0.82, 0.65}, {0.82, 0.57}, {0.57, 0.57},
                                      {0.57, 0.82}, {0.65, 0.82}, {0.5, 1},     {0.35, 0.82}, {0.43, 0.82},
                                      {0.43, 0.57}, {0.18, 0.57}, {0.18, 0.65}, {0, 0.5},     {0.18, 0.35},
                                      {0.18, 0.43}, {0.43, 0.43}, {0.43, 0.18}, {0.35, 0.18}};
constexpr OfficePoint kQuadArrowCallout[] = {
    {0.5, 0}, {0.66, 0.2}, {0.58, 0.2}, {0.58, 0.42}, {0.8, 0.42}, {0.8, 0.34},
    {1, 0.5}, {0.8, 0.66}, {0.8, 0.58}, {0.58, 0.58}, {0.58, 0.8}, {0.66, 0.8},
    {0.5, 1}, {0.34, 0.8}, {0.42, 0.8}, {0.42, 0.58}, {0.2, 0.58}, {0.2, 0.66},
    {0, 0.5}, {0.2, 0.34}, {0.2, 0.42}, {0.42, 0.42}, {0.42, 0.2}, {0.34, 0.2}};
// The body between the heads is 0.64 of the height, from 0.18 to 0.82, against half the height in
// the plain double arrow.
constexpr OfficePoint kLeftRightArrowCallout[] = {{0, 0.5}, {0.22, 0}, {0.22, 0.18}, {0.78, 0.18}, {0.78, 0},
                                                  {1, 0.5}, {0.78, 1}, {0.78, 0.82}, {0.22, 0.82}, {0.22, 1}};
constexpr OfficePoint kUpDownArrowCallout[] = {{0.5, 0}, {1, 0.22}, {0.82, 0.22}, {0.82, 0.78}, {1, 0.78},
                                               {0.5, 1}, {0, 0.78}, {0.18, 0.78}, {0.18, 0.22}, {0, 0.22}};
// The body ends at 0.74 of the height and the tail fills the rest down to (0.5, 1), so at height
// 100 the rectangle itself is 74 high. The tail's base runs from 0.42 to 0.62 and is not centred
// under its tip.
constexpr OfficePoint kWedgeRectangleCallout[] = {{0, 0},   {1, 0},       {1, 0.74}, {0.62, 0.74},
                                                  {0.5, 1}, {0.42, 0.74}, {0, 0.74}};
constexpr OfficePoint kPreparation[] = {{0.22, 0}, {0.78, 0}, {1, 0.5}, {0.78, 1}, {0.22, 1}, {0, 0.5}};
constexpr OfficePoint kManualInput[] = {{0, 0.22}, {1, 0}, {1, 1}, {0, 1}};
constexpr OfficePoint kManualOperation[] = {{0, 0}, {1, 0}, {0.78, 1}, {0.22, 1}};
// The cut is 0.16 of each side, measured separately, so it is at 45 degrees in a square box alone:
// a box of 200 by 100 loses 32 by 16.
constexpr OfficePoint kPunchedCard[] = {{0.16, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.16}};
constexpr OfficePoint kOffPageConnector[] = {{0, 0}, {1, 0}, {1, 0.72}, {0.5, 1}, {0, 0.72}};
constexpr OfficePoint kMerge[] = {{0, 0}, {1, 0}, {0.5, 1}};
// Self-crossing: under the even-odd rule, two triangles meeting at the centre.
constexpr OfficePoint kCollate[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
// The wavy lower edge runs from right to left in two curves. Their end and control points all stay
// above y = 0.98, so the outline ends short of the full height.
constexpr Command kDocument[] = {
    M(0, 0), L(1, 0), L(1, 0.82), C(0.76, 0.96, 0.56, 0.7, 0.34, 0.86), C(0.18, 0.98, 0.07, 0.93, 0, 0.86),
    Z()};
// The round end is one cubic with both control points at x = 1, which the curve does not reach.
// Its furthest x is (0.55 + 3 + 3 + 0.55) / 8 = 0.8875, so at width 200 the outline ends at 177.5.
constexpr Command kDelay[] = {M(0, 0), L(0.55, 0), C(1, 0, 1, 1, 0.55, 1), L(0, 1), Z()};
constexpr Command kFoldedCorner[] = {M(0, 0), L(0.76, 0), L(1, 0.24), L(1, 1), L(0, 1), Z()};
constexpr Command kPlaque[] = {
    M(0.16, 0), C(0.3, 0.14, 0.7, 0.14, 0.84, 0), L(1, 0.16), C(0.86, 0.3, 0.86, 0.7, 1, 0.84),
    L(0.84, 1), C(0.7, 0.86, 0.3, 0.86, 0.16, 1), L(0, 0.84), C(0.14, 0.7, 0.14, 0.3, 0, 0.16),
    Z()};
// Two curves go down the outer edge and two come back along the inner one, ending on the starting
// point. The leftmost x is 0.28, so the left part of the unit box stays empty.
constexpr Command kMoon[] = {M(0.78, 0.08),
                             C(0.48, 0.14, 0.28, 0.39, 0.28, 0.64),
                             C(0.28, 0.88, 0.52, 0.98, 0.86, 0.82),
                             C(0.62, 0.84, 0.43, 0.69, 0.39, 0.49),
                             C(0.35, 0.29, 0.5, 0.12, 0.78, 0.08),
                             Z()};
// The right half mirrors the left about x = 0.5, control points included (0.18 pairs with 0.82,
// 0.04 with 0.96). Moving a point on one side needs the same move on the other.
constexpr Command kHeart[] = {M(0.5, 0.96),
                              C(0.18, 0.71, 0.04, 0.55, 0.06, 0.34),
                              C(0.08, 0.14, 0.23, 0.03, 0.38, 0.09),
                              C(0.45, 0.12, 0.49, 0.2, 0.5, 0.29),
                              C(0.51, 0.2, 0.55, 0.12, 0.62, 0.09),
                              C(0.77, 0.03, 0.92, 0.14, 0.94, 0.34),
                              C(0.96, 0.55, 0.82, 0.71, 0.5, 0.96),
                              Z()};
// Six bulges joined end to end, the last one returning to the start. Neighbouring curves meet at
// an angle, which makes the notches between the bulges.
constexpr Command kCloud[] = {M(0.18, 0.7),
                              C(0.05, 0.7, 0, 0.58, 0.09, 0.48),
                              C(0.03, 0.32, 0.19, 0.18, 0.34, 0.26),
                              C(0.42, 0.04, 0.72, 0.08, 0.75, 0.32),
                              C(0.94, 0.27, 1, 0.46, 0.91, 0.61),
                              C(0.84, 0.75, 0.63, 0.76, 0.54, 0.68),
                              C(0.46, 0.82, 0.25, 0.82, 0.18, 0.7),
                              Z()};

constexpr OfficeShapePresetRow Rectangle(std::string_view name) {
  return {name, G::Rectangle};
}
constexpr OfficeShapePresetRow Ellipse(std::string_view name) {
  return {name, G::Ellipse};
}
constexpr OfficeShapePresetRow Line(std::string_view name) {
  return {name, G::Line};
}
// The fraction is multiplied by the shorter side when the shape is built: 0.18 in a box of 200 by
// 100 gives a radius of 18, and 0.5 gives 50, which rounds the short ends completely.
constexpr OfficeShapePresetRow RoundedRectangle(std::string_view name, double radiusFraction) {
  return {name, G::RoundedRectangle, radiusFraction};
}
// Stores a view and copies nothing, so the points must be an array with static storage.
constexpr OfficeShapePresetRow Polygon(std::string_view name, std::span<const OfficePoint> points) {
  return {name, G::Polygon, 0, 0, points};
}
constexpr OfficeShapePresetRow Path(std::string_view name, std::span<const Command> commands) {
  return {name, G::Path, 0, 0, {}, commands};
}
// The side count travels in the shared double field and is cast back to int when built, which is
// exact for counts this small.
constexpr OfficeShapePresetRow RegularPolygon(std::string_view name, int sides, double startDegrees) {
  return {name, G::RegularPolygon, static_cast<double>(sides), startDegrees};
}
constexpr OfficeShapePresetRow Star(std::string_view name, int tips) {
  return {name, G::Star, static_cast<double>(tips)};
}
// An opposite shape reuses a construction through the flags: "downarrowcallout" is the up-arrow
// callout with invertVertical set.
constexpr OfficeShapePresetRow Built(std::string_view name, K construction, bool invertHorizontal = false,
                                     bool invertVertical = false) {
  return {name, G::Construction, 0, 0, {}, {}, construction, invertHorizontal, invertVertical};
}

// Names must be in strictly ascending byte order and consist of lower-case ASCII letters and
// digits, the form a requested name is reduced to before the search. Digits are compared as
// characters, so "star10" to "star32" stand before "star4". A row out of place can be missed or
// hide others. Synonyms such as "rect" and "rectangle" each need a row of their own.
constexpr OfficeShapePresetRow kRows[] = {
    Built("bentuparrow", K::BentUpArrow),
    Built("bracepair", K::BracePair),
    Built("bracketpair", K::BracketPair),
    Built("can", K::Can),
    Polygon("chevron", kChevron),
    Path("cloud", kCloud),
    Built("cloudcallout", K::CloudCallout),
    Polygon("cube", kCube),
    RegularPolygon("decagon", 10, -90),
    Polygon("diamond", kDiamond),
    RegularPolygon("dodecagon", 12, -90),
    Built("donut", K::Donut),
    Polygon("downarrow", kDownArrow),
    Built("downarrowcallout", K::UpArrowCallout, false, true),
    Ellipse("ellipse"),
    RoundedRectangle("flowchartalternateprocess", 0.18),
    Polygon("flowchartcollate", kCollate),
    Ellipse("flowchartconnector"),
    Polygon("flowchartdata", kParallelogram),
    Polygon("flowchartdecision", kDiamond),
    Path("flowchartdelay", kDelay),
    Built("flowchartdisplay", K::Display),
    Path("flowchartdocument", kDocument),
    Polygon("flowchartextract", kTriangle),
    Polygon("flowchartinputoutput", kParallelogram),
    Built("flowchartinternalstorage", K::InternalStorage),
    Built("flowchartmagneticdisk", K::Can),
    Built("flowchartmagneticdrum", K::MagneticDrum),
    Built("flowchartmagnetictape", K::MagneticTape),
    Polygon("flowchartmanualinput", kManualInput),
    Polygon("flowchartmanualoperation", kManualOperation),
    Polygon("flowchartmerge", kMerge),
    Built("flowchartmultidocument", K::MultiDocument),
    Built("flowchartofflinestorage", K::Can),
    Polygon("flowchartoffpageconnector", kOffPageConnector),
    Built("flowchartonlinestorage", K::Can),
    Built("flowchartor", K::EllipseWithPlus),
    Built("flowchartpredefinedprocess", K::PredefinedProcess),
    Polygon("flowchartpreparation", kPreparation),
    Rectangle("flowchartprocess"),
    Polygon("flowchartpunchedcard", kPunchedCard),
    Built("flowchartpunchedtape", K::PunchedTape),
    Built("flowchartsort", K::Sort),
    Built("flowchartstoreddata", K::Can),
    Built("flowchartsummingjunction", K::EllipseWithCross),
    RoundedRectangle("flowchartterminator", 0.5),
    Path("foldedcorner", kFoldedCorner),
    Path("heart", kHeart),
    RegularPolygon("heptagon", 7, -90),
    RegularPolygon("hexagon", 6, 30),
    Polygon("leftarrow", kLeftArrow),
    Built("leftarrowcallout", K::RightArrowCallout, true, false),
    Built("leftbrace", K::Brace),
    Built("leftbracket", K::Bracket),
    Polygon("leftrightarrow", kLeftRightArrow),
    Polygon("leftrightarrowcallout", kLeftRightArrowCallout),
    Built("leftrightuparrow", K::LeftRightUpArrow),
    Built("leftuparrow", K::LeftUpArrow),
    Polygon("lightningbolt", kLightningBolt),
    Line("line"),
    Path("moon", kMoon),
    RegularPolygon("octagon", 8, 22.5),
    Ellipse("oval"),
    Polygon("parallelogram", kParallelogram),
    RegularPolygon("pentagon", 5, -90),
    Path("plaque", kPlaque),
    Polygon("plus", kPlus),
    Polygon("quadarrow", kQuadArrow),
    Polygon("quadarrowcallout", kQuadArrowCallout),
    Rectangle("rect"),
    Rectangle("rectangle"),
    Polygon("rightarrow", kRightArrow),
    Built("rightarrowcallout", K::RightArrowCallout),
    Built("rightbrace", K::Brace, true, false),
    Built("rightbracket", K::Bracket, true, false),
    Polygon("righttriangle", kRightTriangle),
    RoundedRectangle("roundrect", 0.18),
    RoundedRectangle("roundrectangle", 0.18),
    Polygon("rttriangle", kRightTriangle),
    Star("star10", 10),
    Star("star12", 12),
    Star("star16", 16),
    Star("star24", 24),
    Star("star32", 32),
    Star("star4", 4),
    Star("star5", 5),
    Star("star6", 6),
    Star("star7", 7),
    Star("star8", 8),
    Line("straightconnector1"),
    Star("sun", 8),
    Polygon("trapezoid", kTrapezoid),
    Polygon("triangle", kTriangle),
    Polygon("uparrow", kUpArrow),
    Built("uparrowcallout", K::UpArrowCallout),
    Polygon("updownarrow", kUpDownArrow),
    Polygon("updownarrowcallout", kUpDownArrowCallout),
    Built("uturnarrow", K::UTurnArrow),
    Built("wedgeellipsecallout", K::EllipseCallout),
    Polygon("wedgerectanglecallout", kWedgeRectangleCallout),
    Polygon("wedgerectcallout", kWedgeRectangleCallout),
    Built("wedgeroundrectanglecallout", K::RoundedRectangleCallout),
    Built("wedgeroundrectcallout", K::RoundedRectangleCallout),
};

}  // namespace

// The span refers to the static table, so it and pointers to its rows stay valid for the whole
// run.
std::span<const OfficeShapePresetRow> OfficeShapePresetRows() noexcept {
  return kRows;
}

}  // namespace marlune::core::drawing
