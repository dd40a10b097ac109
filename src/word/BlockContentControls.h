#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "word/WordElement.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;

// Facades over a block-level content control (w:sdt). Their content and
// properties are read by later facades; here they only hold their element.
class WordBlockControl : public WordElement {
 public:
  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Element() const noexcept { return sdt_; }

 protected:
  WordBlockControl(WordElementKind kind, WordDocument& document, pugi::xml_node sdt) noexcept
      : WordElement(kind), document_(&document), sdt_(sdt) {}

 private:
  WordDocument* document_;
  pugi::xml_node sdt_;
};

// A block-level control, or the run-level one a paragraph facade stands
// for.
class WordStructuredDocumentTag final : public WordBlockControl {
 public:
  WordStructuredDocumentTag(WordDocument& document, pugi::xml_node sdt) noexcept
      : WordBlockControl(WordElementKind::StructuredDocumentTag, document, sdt) {}

  // Takes the control, content and all, out of the tree (editing, off the
  // conversion road).
  void Remove() const {
    if (pugi::xml_node parent = Element().parent()) parent.remove_child(Element());
  }
};

class WordCoverPage final : public WordBlockControl {
 public:
  WordCoverPage(WordDocument& document, pugi::xml_node sdt) noexcept
      : WordBlockControl(WordElementKind::CoverPage, document, sdt) {}
};

// A watermark: a control whose first paragraph holds a VML shape drawing
// a text along a path or a picture. Everything is read from the XML on each
// call; the readers never raise for missing or unreadable values.
class WordWatermark final : public WordBlockControl {
 public:
  WordWatermark(WordDocument& document, pugi::xml_node sdt) noexcept
      : WordBlockControl(WordElementKind::Watermark, document, sdt) {}

  // The v:shape of the control's first paragraph's first run's w:pict.
  pugi::xml_node Shape() const;
  // The text path's string; empty without one.
  std::string Text() const;
  // Degrees clockwise from the shape style's "rotation"; none when it is
  // missing or does not read as a finite number.
  std::optional<double> Rotation() const;
  // The text path style's "font-family", without the double quotes around it.
  std::optional<std::string> FontFamily() const;
  std::optional<double> NativeFontSizePoints() const;
  // The fill's opacity in [0, 1].
  std::optional<double> Opacity() const;
  // The shape's fillcolor without one leading "#"; empty without one.
  std::string ColorValue() const;
  std::optional<std::string> GetImageRelationshipId() const;
  // The picture's bytes, looked up in the shape's header or footer part, the
  // main part, then every header and footer part; false with the reason.
  // Cancellation raises.
  bool TryGetImageBytes(const core::CancellationToken& cancellation, core::images::ImageBytes& bytes,
                        std::string& error) const;
  // A shape style length ("width", "height") in EMU.
  std::optional<std::int64_t> GetShapeLengthComponent(std::string_view name) const;
  // The text after the last ":" of the first declaration that starts with
  // name + ":" (exact case, untrimmed); none without one.
  std::optional<std::string> GetShapeStyleComponent(std::string_view name) const;
  std::optional<std::string> GetTextPathStyleComponent(std::string_view name) const;

  // A style length in points: pt, in, cm, mm or px as its last two letters,
  // else points.
  static std::optional<double> ParseWatermarkStylePoint(std::string_view text);
  // An opacity: a percentage, a fraction of 65536 ("f") or a plain
  // fraction, clamped to [0, 1].
  static std::optional<double> ParseOpacity(std::optional<std::string_view> text);
};

// A table of contents. A walk that meets it may ask Word to update its
// fields on open (the document changes in memory; the conversion saves
// nothing).
class WordTableOfContent final : public WordBlockControl {
 public:
  // Resolves the control's placeholder once (kept for it).
  WordTableOfContent(WordDocument& document, pugi::xml_node sdt, bool queueFieldUpdate);

  // How code makes a table of contents: its template kind (kept, not read),
  // whether the control is appended to the body (with the TOCHeading and
  // entry styles defined where missing), whether Word updates its fields on
  // open, and the heading levels its \o switch lists.
  struct Creation {
    std::int32_t Template = 0;
    bool AddToBody = false;
    bool UpdateOnOpen = false;
    std::optional<std::int32_t> MinLevel;
    std::optional<std::int32_t> MaxLevel;
  };
  // ArgumentNullError naming "sdtBlock" without a control.
  WordTableOfContent(WordDocument& document, pugi::xml_node sdt, const Creation& creation);

  // What the conversion shows of it: the title's text and paragraph (that
  // facade bound to its first run), the heading levels of its \o switch,
  // and the placeholder text for a table without entries.
  std::u16string Text() const;
  std::optional<WordParagraph> TitleParagraph() const;
  std::pair<int, int> GetConfiguredLevels() const;
  std::u16string GetPlaceholderText() const;
  // Editing: marks its fields dirty (false when all already were), asks
  // Word to update them on open, or rewrites the \o switch.
  bool MarkFieldsAsDirty() const;
  void QueueUpdateOnOpen(bool force) const;
  void ConfigureLevels(std::int32_t minLevel, std::int32_t maxLevel) const;

  bool QueuesFieldUpdate() const noexcept { return queueFieldUpdate_; }
  std::int32_t Template() const noexcept { return template_; }
  // The entries were regenerated on a save; later saves regenerate again.
  bool Refreshed() const noexcept { return refreshed_; }
  void MarkRefreshed() noexcept { refreshed_ = true; }

 private:
  bool queueFieldUpdate_;
  std::int32_t template_ = 0;
  bool refreshed_ = false;
};

}  // namespace marlune::word
