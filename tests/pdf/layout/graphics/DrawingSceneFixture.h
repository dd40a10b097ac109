// A layout context on a fresh page that paints drawing scenes and hands back
// the content they wrote.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf::scenetest {

inline LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

struct Scene {
  Scene() : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
  }
  // The scene's top-left corner at the top-left corner of the body: (72, 720).
  std::string Paint(const core::drawing::OfficeDrawing& drawing) {
    const std::size_t start = context.content.size();
    DrawDrawingElements(context, drawing, 72, 720);
    return context.content.substr(start);
  }
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

}  // namespace marlune::pdf::scenetest
