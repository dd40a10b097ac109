#pragma once

#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"

namespace marlune::word::WordSmartArtLayouts {

// The diagram's own layouts of its node texts, drawn into a drawing of the
// diagram's size (points, y down). Each answers false before drawing
// anything when the nodes do not fit; the list always fits.
bool TryAddSmartArtHorizontalProcessDrawing(const std::vector<std::u16string>& texts, double width,
                                            double height, double minimumNodeHeight,
                                            core::drawing::OfficeDrawing& drawing);
bool TryAddSmartArtCycleDrawing(const std::vector<std::u16string>& texts, double width, double height,
                                double minimumNodeHeight, core::drawing::OfficeDrawing& drawing);
bool TryAddSmartArtHierarchyDrawing(const std::vector<std::u16string>& texts, double width, double height,
                                    double minimumNodeHeight, core::drawing::OfficeDrawing& drawing);
void AddSmartArtFallbackDrawing(const std::vector<std::u16string>& texts, double width, double height,
                                double minimumNodeHeight, core::drawing::OfficeDrawing& drawing);

// The pieces they are made of.
void AddSmartArtFrame(core::drawing::OfficeDrawing& drawing, double width, double height);
void AddSmartArtFallbackNode(core::drawing::OfficeDrawing& drawing, const std::u16string& text, double x,
                             double y, double width, double height);
void AddSmartArtProcessConnector(core::drawing::OfficeDrawing& drawing, double x, double y, double length);
void AddSmartArtConnector(core::drawing::OfficeDrawing& drawing, double x1, double y1, double x2, double y2);
void AddSmartArtPlainConnector(core::drawing::OfficeDrawing& drawing, double x1, double y1, double x2,
                               double y2);

}  // namespace marlune::word::WordSmartArtLayouts
