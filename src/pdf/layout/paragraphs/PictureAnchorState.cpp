#include "pdf/layout/paragraphs/PictureAnchorState.h"

#include <charconv>
#include <cstdint>

#include "core/text/RecordText.h"
#include "core/text/Utf.h"

namespace marlune::pdf {

std::string PictureAnchorKey::ToString() const {
  char address[2 + 2 * sizeof(std::uintptr_t)] = {'0', 'x'};
  const auto end =
      std::to_chars(address + 2, address + sizeof address, reinterpret_cast<std::uintptr_t>(Source), 16).ptr;
  return core::text::RecordText("PictureAnchorKey")
      .Add("Source", std::string_view(address, static_cast<std::size_t>(end - address)))
      .Add("Story", core::text::Utf16ToUtf8(Story))
      .Add("StoryPage", StoryPage)
      .Add("Occurrence", Occurrence)
      .Finish();
}

}  // namespace marlune::pdf
