#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <vector>

namespace marlune::charts::read {

// Which layers of a plot area plot against the secondary value axis, and
// the axes by their ids. The shared renderer draws one primary axis pair
// and at most one secondary value axis; a plot area that cannot be split
// that way safely is refused (NotSupportedError).
class OfficeOpenXmlChartAxisGroups {
 public:
  class Groups {
   public:
    Groups(std::set<std::uint32_t> secondary, std::map<std::uint32_t, std::vector<pugi::xml_node>> axes)
        : secondary_(std::move(secondary)), axes_(std::move(axes)) {}

    // Whether the layer plots against the secondary value axis (never a
    // scatter or bubble layer).
    bool Read(pugi::xml_node layer) const;
    // The axis with the id; none without id or axis; two axes of one id
    // are refused.
    pugi::xml_node Resolve(bool hasId, std::uint32_t id) const;
    const std::set<std::uint32_t>& SecondaryIds() const noexcept { return secondary_; }

   private:
    std::set<std::uint32_t> secondary_;
    std::map<std::uint32_t, std::vector<pugi::xml_node>> axes_;
  };

  static Groups Create(pugi::xml_node plotArea);
};

}  // namespace marlune::charts::read
