#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/CancellationToken.h"
#include "pugixml.hpp"

namespace marlune::word {

class WordDocument;
class WordElement;

namespace WordDocumentTraversal {

// The model elements of a block content control's first w:sdtContent, in
// document order: paragraph facades made as the section makes them, tables,
// and nested block controls as the section converts them; other children
// are skipped. Empty for a null w:sdt or one without content. The token is
// tested before each child (OperationCanceledError). A w:p for which the
// filter, when given, answers false is left out.
std::vector<std::unique_ptr<WordElement>> GetBlockContentElements(
    WordDocument& document, pugi::xml_node sdt, const core::CancellationToken& cancellation = {},
    const std::function<bool(pugi::xml_node)>& keepParagraph = {});

}  // namespace WordDocumentTraversal

}  // namespace marlune::word
