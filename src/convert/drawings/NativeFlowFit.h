#pragma once

namespace marlune::convert {

class INativePdfFlow;

// The factor (above 0, at most 1) that brings a box of width x height
// points, with the room it keeps below it, inside the text area of the
// flow's page, keeping its proportions the way a picture larger than its
// frame is shrunk; 1 when it fits or the flow does not know its margins.
double GetNativeFlowFitScale(const INativePdfFlow& flow, double width, double height, double below);

}  // namespace marlune::convert
