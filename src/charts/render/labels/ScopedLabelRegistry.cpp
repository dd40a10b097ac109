/*
 * Holds one current registry per thread; each scope remembers the one it replaces, so nested
 * scopes must end in reverse order of creation.
 */
#include "charts/render/labels/ScopedLabelRegistry.h"

namespace marlune::charts::render {

namespace {

thread_local PlacedLabelRegistry* currentRegistry = nullptr;

}  // namespace

ScopedLabelRegistry::ScopedLabelRegistry() : previous_(currentRegistry) {
  currentRegistry = &registry_;
}

ScopedLabelRegistry::~ScopedLabelRegistry() {
  currentRegistry = previous_;
}

PlacedLabelRegistry* CurrentLabelRegistry() noexcept {
  return currentRegistry;
}

}  // namespace marlune::charts::render
