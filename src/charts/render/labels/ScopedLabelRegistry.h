#pragma once

#include "core/drawing/PlacedLabelRegistry.h"

namespace marlune::charts::render {

using core::drawing::LabelRectangle;
using core::drawing::PlacedLabelRegistry;

// Installs a fresh registry for the calling thread while it lives and puts
// the previous one back afterwards, also when a rendering fails.
class ScopedLabelRegistry {
 public:
  ScopedLabelRegistry();
  ~ScopedLabelRegistry();
  ScopedLabelRegistry(const ScopedLabelRegistry&) = delete;
  ScopedLabelRegistry& operator=(const ScopedLabelRegistry&) = delete;
  PlacedLabelRegistry& Registry() noexcept { return registry_; }

 private:
  PlacedLabelRegistry registry_;
  PlacedLabelRegistry* previous_;
};

// The registry of the calling thread's scope; none outside any scope.
PlacedLabelRegistry* CurrentLabelRegistry() noexcept;

}  // namespace marlune::charts::render
