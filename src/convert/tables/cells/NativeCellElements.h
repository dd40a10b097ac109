#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/document/NativeElementWalk.h"

namespace marlune::word {
class WordTable;
class WordTableCell;
}  // namespace marlune::word

namespace marlune::convert {

// The elements collapsed to one facade per w:p, every block content control
// replaced by its content, recursively. A control met at depth 128 or more
// is an InvalidDataError. Null entries are kept.
NativeElementList EnumerateNativeStructuredContentElements(NativeElementList elements, std::int32_t depth,
                                                           const core::CancellationToken& token = {});

// A cell's paragraphs, tables, embedded documents and the content of its
// block controls, in document order.
NativeElementList EnumerateNativeTableCellElements(const word::WordTableCell& cell,
                                                   const core::CancellationToken& token = {});

// One cell's elements (EnumerateNativeTableCellElements), enumerated when
// first asked for, so that the steps converting a cell, its embedded
// content and then its text, walk it once.
class NativeCellElements {
 public:
  NativeCellElements(const word::WordTableCell& cell, const core::CancellationToken& token)
      : cell_(cell), token_(token) {}
  // With the elements an earlier step enumerated for the cell, when given.
  NativeCellElements(const word::WordTableCell& cell, const core::CancellationToken& token,
                     std::optional<NativeElementList> elements)
      : cell_(cell), token_(token), elements_(std::move(elements)) {}

  const word::WordTableCell& Cell() const noexcept { return cell_; }
  const core::CancellationToken& Token() const noexcept { return token_; }
  const NativeElementList& Get();

 private:
  const word::WordTableCell& cell_;
  core::CancellationToken token_;
  std::optional<NativeElementList> elements_;
};

// The elements of the cells a table's diagnostics enumerated, by cell
// element, so that the table's conversion, which follows, walks each cell
// once.
class NativeKeptCellElements {
 public:
  void Keep(pugi::xml_node cell, NativeElementList elements);
  // The cell's elements, taken out; none when none were kept for it.
  std::optional<NativeElementList> Take(pugi::xml_node cell);

 private:
  std::map<pugi::xml_node, NativeElementList> kept_;
};

// The table, then every table nested in it at any depth, each before the
// tables inside it, siblings in document order; the visitor gets each with
// its nesting depth (0 for the table itself). InvalidDataError for a depth
// of 128 or more.
void EnumerateNativeTableTree(word::WordTable& table,
                              const std::function<void(word::WordTable&, std::int32_t)>& visit,
                              const core::CancellationToken& token = {});

}  // namespace marlune::convert
