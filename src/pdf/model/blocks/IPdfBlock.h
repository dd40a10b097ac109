#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace marlune::pdf {

// The closed set of block classes. Consumers test the kind and static_cast to
// the class it names (BlockAs below); a kind they do not handle is reported
// by its class name. This is the one place that lists them.
enum class PdfBlockKind : std::int32_t {
  RichParagraph,
  Heading,
  BulletList,
  NumberedList,
  Table,
  Row,
  TableOfContents,
  Image,
  Drawing,
  Shape,
  CheckBox,
  ChoiceField,
  TextField,
  Bookmark,
  Spacer,
  PageBreak,
  ColumnBreak,
  HorizontalRule,
  Page,
  Container,
  MultiColumn,
  Semantic,
  PdfCanvas,
  ContinuedFlow,
  RunningContentSection,
};

// The class name of a kind, as messages name it ("RichParagraphBlock").
std::string_view BlockClassName(PdfBlockKind kind) noexcept;

// The marker every block carries; it holds only the kind. Blocks have no
// behaviour: readers test the kind and read fields.
class IPdfBlock {
 public:
  virtual ~IPdfBlock() = default;
  PdfBlockKind Kind() const noexcept { return kind_; }
  // Unique to each block made in this process, copies included: layout
  // caches key on it rather than on the address, which a later block can
  // take once this one is freed.
  std::uint64_t InstanceId() const noexcept { return instanceId_; }

 protected:
  explicit IPdfBlock(PdfBlockKind kind) noexcept : kind_(kind), instanceId_(NextInstanceId()) {}
  IPdfBlock(const IPdfBlock& other) noexcept : kind_(other.kind_), instanceId_(NextInstanceId()) {}
  IPdfBlock& operator=(const IPdfBlock& other) noexcept {
    kind_ = other.kind_;
    instanceId_ = NextInstanceId();
    return *this;
  }

 private:
  static std::uint64_t NextInstanceId() noexcept;

  PdfBlockKind kind_;
  std::uint64_t instanceId_;
};

using PdfBlockPtr = std::shared_ptr<IPdfBlock>;
using PdfBlockList = std::vector<PdfBlockPtr>;

// The block as its class, or null when it is of another kind. T names its
// kind as T::kKind.
template <typename T>
std::shared_ptr<T> BlockAs(const PdfBlockPtr& block) noexcept {
  if (!block || block->Kind() != T::kKind) return nullptr;
  return std::static_pointer_cast<T>(block);
}

}  // namespace marlune::pdf
