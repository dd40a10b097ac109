#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace marlune::word {

class WordDocument;

// The typed facades over a run-level content control (a w:sdt inside a
// paragraph) that the paragraph facade hands out by the kind its w:sdtPr
// names. They hold the control; the converter reads its values from the
// element. Picture controls are WordPictureControl.
class WordInlineContentControl {
 public:
  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Paragraph() const noexcept { return paragraph_; }
  pugi::xml_node Element() const noexcept { return control_; }

 protected:
  // ArgumentNullError naming "paragraph" or "sdtRun" for a null element.
  WordInlineContentControl(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control);

 private:
  WordDocument* document_;
  pugi::xml_node paragraph_;
  pugi::xml_node control_;
};

// w14:checkbox.
class WordCheckBox final : public WordInlineContentControl {
 public:
  WordCheckBox(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control)
      : WordInlineContentControl(document, paragraph, control) {}
};

// w:date.
class WordDatePicker final : public WordInlineContentControl {
 public:
  WordDatePicker(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control)
      : WordInlineContentControl(document, paragraph, control) {}
};

// w:dropDownList.
class WordDropDownList final : public WordInlineContentControl {
 public:
  WordDropDownList(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control)
      : WordInlineContentControl(document, paragraph, control) {}
};

// w:comboBox.
class WordComboBox final : public WordInlineContentControl {
 public:
  WordComboBox(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control)
      : WordInlineContentControl(document, paragraph, control) {}
};

// w15:repeatingSection: a control whose content repeats items.
class WordRepeatingSection final : public WordInlineContentControl {
 public:
  WordRepeatingSection(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control)
      : WordInlineContentControl(document, paragraph, control) {}

  // The children of the control's content that are items (a w:sdt whose
  // properties hold w15:repeatingSectionItem, or any repeatingSectionItem
  // element), in order; none without content.
  static std::vector<pugi::xml_node> GetItems(pugi::xml_node control);
  static bool IsRepeatingSectionItem(pugi::xml_node element);
  // The texts of the item's w:t elements, joined (UTF-8).
  static std::string GetItemText(pugi::xml_node item);
  // One text per item, in document order.
  static std::vector<std::string> ReadItemTexts(pugi::xml_node control);
};

}  // namespace marlune::word
