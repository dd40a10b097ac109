/*
 * Builds the preset paper sizes from dimensions in inches or millimetres. Each preset hands its
 * width and height, in that order, to one of two helpers, which scale the unit's EMU count and
 * leave the range check to the OfficePageSize constructor.
 */
#include "core/office/OfficePageSizes.h"

namespace marlune::core {

namespace {

// The fractions used below give whole EMU counts, so nothing is rounded: 8.5 × 914,400 = 7,772,400
// and 3.875 × 914,400 = 3,543,300.
OfficePageSize Inches(double width, double height) {
  const OfficeLength inch(OfficeLength::kEmuPerInch);
  return {OfficeLength::Scale(inch, width), OfficeLength::Scale(inch, height)};
}

// Scales the millimetre directly instead of going through inches: 210 mm is 210 × 36,000 =
// 7,560,000 EMU.
OfficePageSize Millimetres(double width, double height) {
  const OfficeLength millimetre(OfficeLength::kEmuPerMillimetre);
  return {OfficeLength::Scale(millimetre, width), OfficeLength::Scale(millimetre, height)};
}

}  // namespace

OfficePageSize OfficePageSizes::Letter() {
  return Inches(8.5, 11);
}
OfficePageSize OfficePageSizes::Legal() {
  return Inches(8.5, 14);
}
OfficePageSize OfficePageSizes::Tabloid() {
  return Inches(11, 17);
}
OfficePageSize OfficePageSizes::Statement() {
  return Inches(5.5, 8.5);
}
OfficePageSize OfficePageSizes::Executive() {
  return Inches(7.25, 10.5);
}
OfficePageSize OfficePageSizes::A3() {
  return Millimetres(297, 420);
}
OfficePageSize OfficePageSizes::A4() {
  return Millimetres(210, 297);
}
OfficePageSize OfficePageSizes::A5() {
  return Millimetres(148, 210);
}
OfficePageSize OfficePageSizes::A6() {
  return Millimetres(105, 148);
}
OfficePageSize OfficePageSizes::B4Jis() {
  return Millimetres(257, 364);
}
OfficePageSize OfficePageSizes::B5Jis() {
  return Millimetres(182, 257);
}
OfficePageSize OfficePageSizes::CSheet() {
  return Inches(17, 22);
}
OfficePageSize OfficePageSizes::Envelope9() {
  return Inches(3.875, 8.875);
}
OfficePageSize OfficePageSizes::Envelope10() {
  return Inches(4.125, 9.5);
}
OfficePageSize OfficePageSizes::EnvelopeDl() {
  return Millimetres(110, 220);
}
OfficePageSize OfficePageSizes::EnvelopeC5() {
  return Millimetres(162, 229);
}
OfficePageSize OfficePageSizes::EnvelopeC4() {
  return Millimetres(229, 324);
}
// Not interchangeable with B5Jis, which is 182 × 257 mm.
OfficePageSize OfficePageSizes::EnvelopeB5() {
  return Millimetres(176, 250);
}
OfficePageSize OfficePageSizes::EnvelopeMonarch() {
  return Inches(3.875, 7.5);
}

}  // namespace marlune::core
