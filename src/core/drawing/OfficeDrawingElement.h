#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace marlune::core::drawing {

// The kinds of scene elements; painters and walks switch on it and cast.
enum class OfficeDrawingElementKind : std::int32_t {
  Shape,
  Image,
  Group,
  EffectGroup,
  Link,
  TilingPattern,
  Text,
  RichText,
};

// An element of a drawing scene. Elements are checked when built and never
// changed afterwards, except for the effect bounds SVG import sets and the
// retained source element ids.
class OfficeDrawingElement {
 public:
  using IdList = std::shared_ptr<const std::vector<std::string>>;

  virtual ~OfficeDrawingElement() = default;

  OfficeDrawingElementKind Kind() const noexcept { return kind_; }
  // A deep copy of the same class, without the retained ids (the scene copies those).
  virtual std::shared_ptr<OfficeDrawingElement> CloneElement() const = 0;

  // Ids of the source elements this one was built from.
  const std::vector<std::string>& RetainedSourceElementIds() const noexcept { return *ids_; }
  const IdList& SharedRetainedSourceElementIds() const noexcept { return ids_; }
  // Appends the id unless held; the list is replaced, never changed in place.
  void RetainSourceElementId(const std::string& id);
  void SetRetainedSourceElementIds(IdList ids) { ids_ = std::move(ids); }

 protected:
  explicit OfficeDrawingElement(OfficeDrawingElementKind kind);
  OfficeDrawingElement(const OfficeDrawingElement&) = default;

 private:
  OfficeDrawingElementKind kind_;
  IdList ids_;
};

}  // namespace marlune::core::drawing
