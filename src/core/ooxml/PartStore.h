#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::ooxml {

// The ZIP side of a package: named parts with content types whose bytes are
// produced on request. Names carry no leading "/" and compare without regard
// to ASCII case.
class PartStore {
 public:
  struct Entry {
    std::string name;
    std::string contentType;
  };

  virtual ~PartStore() = default;

  // Every part in entry order.
  virtual std::vector<Entry> Entries() const = 0;
  // The part's bytes, inflated now; the name must be one of Entries().
  virtual std::vector<std::uint8_t> ReadPart(std::string_view name) = 0;
  // The part's first maxBytes bytes (all of a shorter part); no more than
  // that is inflated, whatever size the entry declares.
  virtual std::vector<std::uint8_t> ReadPartPrefix(std::string_view name, std::size_t maxBytes) = 0;
  // Adds an empty part; refused (InvalidOperationError) by read-only stores.
  virtual void CreatePart(std::string_view name, std::string_view contentType) = 0;
  virtual bool IsReadOnly() const noexcept = 0;
};

}  // namespace marlune::core::ooxml
