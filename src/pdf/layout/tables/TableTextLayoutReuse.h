#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "pdf/layout/tables/cells/TableCellText.h"

namespace marlune::pdf {

// The text layouts of one row preparation, shared between plain cells that
// would be laid out alike: one short printable-ASCII run in no style of its
// own, citing no note and showing no field, at the same width, size,
// leading, font and wrapping. At most 64 are kept, the least recently used
// dropped first. Cells that may differ in what the layout reports or
// measures, or whose options break or shape text through a caller's rules,
// are laid out afresh each time.
class TableTextLayoutReuse {
 public:
  static constexpr std::size_t kCapacity = 64;

  explicit TableTextLayoutReuse(PdfCreateOptions* options) : options_(options) {}

  // The same layout as CreateTableCellTextLayout (the request's options are
  // the cache's), from the cache when the cell allows it.
  std::shared_ptr<const TableCellTextLayout> Create(const TableCellLayout& cell,
                                                    TableCellTextRequest request);
  bool CanReuse(const TableCellLayout& cell) const;
  std::size_t Size() const noexcept { return entries_.size(); }

 private:
  struct Key {
    double Width = 0;
    double FontSize = 0;
    double Leading = 0;
    std::u16string Text;
    PdfStandardFont Font = PdfStandardFont::Helvetica;
    bool NoWrap = false;
    bool WrapOverflowingNoWrap = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };
  struct Entry {
    Key EntryKey;
    std::shared_ptr<const TableCellTextLayout> Layout;
  };

  PdfCreateOptions* options_;
  std::list<Entry> recency_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> entries_;
};

}  // namespace marlune::pdf
