#pragma once

#include "pdf/model/images/ImageBlock.h"
#include "pdf/writer/images/PageImage.h"

namespace marlune::pdf {

// The page image record of a picture fitted into the box (x, y, width,
// height; y is the box's bottom): the style's fit and crop give the placed
// rectangle of the whole picture, its clip is scaled to the box (cover
// clips to the box), its rotation turns about the box's centre.
PdfWriter::PageImage CreatePageImage(const ImageBlock& block, const PdfImageStyle& style, double x, double y,
                                     double width, double height);

// The box the picture covers on the page: its placed bounds when groups or
// turns moved it, else the box of its placed rectangle turned and flipped
// as it is drawn.
core::OfficeTransform::Bounds EffectivePageImageBounds(const PdfWriter::PageImage& image);

// The axis-aligned bounds of what the record paints: the visible (cropped)
// part after rotation and flips, cut to the clip box.
struct ImageAnnotationBounds {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
ImageAnnotationBounds GetImageAnnotationBounds(const PdfWriter::PageImage& image);

}  // namespace marlune::pdf
