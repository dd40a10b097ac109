#pragma once

#include <pugixml.hpp>
#include <vector>

namespace marlune::word {
class WordImage;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

// The run shows a picture of its own (its EnumerateImages yields one).
bool NativeRunCarriesPicture(const word::WordParagraph& run);

// A picture frame v:shape (type "#_x0000_t75") standing alone in its
// w:pict with one v:imagedata, a positive width and height and nothing
// else in its attributes or style (an mso-wrap-style of "square" aside):
// a VML picture that can sit in a line like a DrawingML inline one.
bool IsNativeInlineVmlPicture(pugi::xml_node shape);

// A w:pict whose one v:shape child is such a picture, beside nothing but
// shape types: a VML picture a running header or footer can place.
bool IsNativeRunningVmlPicture(pugi::xml_node pict);
// A w:pict whose one picture frame v:shape beside shape types holds only its
// image data and stands where its style puts it (position:absolute).
bool IsNativePositionedRunningVmlPicture(pugi::xml_node pict);

// A content control whose w:sdtPr has w:picture.
bool IsNativePictureControl(pugi::xml_node control);
// A picture control of the paragraph that shows a picture of its own runs.
bool IsNativePictureControlWithImage(const word::WordParagraph& paragraph, pugi::xml_node control);
// The nearest enclosing content control is a picture control.
bool IsInsideNativePictureControl(pugi::xml_node element);

// The picture controls of the paragraph whose content lies outside field
// instructions, in document order (through hyperlinks, custom XML, simple
// fields and other controls). Containers nested deeper than the inline
// limit are an InvalidDataError, as for the paragraph's visible runs.
std::vector<pugi::xml_node> GetNativePictureControls(const word::WordParagraph& paragraph);

// Whether the picture sits in hidden text of the paragraph: its run's, or
// the paragraph's own when no run holds it.
bool IsNativeHiddenImageContent(const word::WordImage& picture, const word::WordParagraph& paragraph);

}  // namespace marlune::convert
