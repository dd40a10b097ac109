#pragma once

#include <pugixml.hpp>

namespace marlune::core::ooxml {

// Declares on the root element of element's tree each known namespace whose
// canonical prefix names element, an element below it or one of their
// attributes where no declaration in scope binds that prefix. Editing code
// calls it once new content stands in a part, so that the written part
// parses again even when its root declared only what its old content used
// (a root of w and r, a new header of w alone). Prefixes the layer has no
// namespace for are left as they are.
void DeclareNamespacesInUse(pugi::xml_node element);

}  // namespace marlune::core::ooxml
