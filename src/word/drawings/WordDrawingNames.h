#pragma once

#include "core/ooxml/QName.h"

// DrawingML and VML names of pictures and shapes, in their canonical form.
namespace marlune::word::drawing_names {

namespace wp {
inline constexpr core::ooxml::QName inline_{"wp:inline"};
inline constexpr core::ooxml::QName anchor{"wp:anchor"};
inline constexpr core::ooxml::QName extent{"wp:extent"};
inline constexpr core::ooxml::QName docPr{"wp:docPr"};
inline constexpr core::ooxml::QName simplePos{"wp:simplePos"};
inline constexpr core::ooxml::QName positionH{"wp:positionH"};
inline constexpr core::ooxml::QName positionV{"wp:positionV"};
inline constexpr core::ooxml::QName posOffset{"wp:posOffset"};
inline constexpr core::ooxml::QName align{"wp:align"};
inline constexpr core::ooxml::QName effectExtent{"wp:effectExtent"};
inline constexpr core::ooxml::QName wrapNone{"wp:wrapNone"};
inline constexpr core::ooxml::QName wrapSquare{"wp:wrapSquare"};
inline constexpr core::ooxml::QName wrapTight{"wp:wrapTight"};
inline constexpr core::ooxml::QName wrapThrough{"wp:wrapThrough"};
inline constexpr core::ooxml::QName wrapTopAndBottom{"wp:wrapTopAndBottom"};
}  // namespace wp

namespace a {
inline constexpr core::ooxml::QName graphic{"a:graphic"};
inline constexpr core::ooxml::QName graphicData{"a:graphicData"};
inline constexpr core::ooxml::QName blip{"a:blip"};
inline constexpr core::ooxml::QName srcRect{"a:srcRect"};
inline constexpr core::ooxml::QName xfrm{"a:xfrm"};
inline constexpr core::ooxml::QName hlinkClick{"a:hlinkClick"};
inline constexpr core::ooxml::QName ext{"a:ext"};
inline constexpr core::ooxml::QName prstGeom{"a:prstGeom"};
inline constexpr core::ooxml::QName ln{"a:ln"};
inline constexpr core::ooxml::QName solidFill{"a:solidFill"};
inline constexpr core::ooxml::QName noFill{"a:noFill"};
inline constexpr core::ooxml::QName gradFill{"a:gradFill"};
inline constexpr core::ooxml::QName gsLst{"a:gsLst"};
inline constexpr core::ooxml::QName gs{"a:gs"};
inline constexpr core::ooxml::QName lin{"a:lin"};
inline constexpr core::ooxml::QName path{"a:path"};
inline constexpr core::ooxml::QName fillToRect{"a:fillToRect"};
inline constexpr core::ooxml::QName prstClr{"a:prstClr"};
inline constexpr core::ooxml::QName prstDash{"a:prstDash"};
inline constexpr core::ooxml::QName schemeClr{"a:schemeClr"};
inline constexpr core::ooxml::QName srgbClr{"a:srgbClr"};
}  // namespace a

namespace wps {
inline constexpr core::ooxml::QName wsp{"wps:wsp"};
inline constexpr core::ooxml::QName spPr{"wps:spPr"};
inline constexpr core::ooxml::QName bodyPr{"wps:bodyPr"};
}  // namespace wps

namespace pic {
inline constexpr core::ooxml::QName pic{"pic:pic"};
inline constexpr core::ooxml::QName blipFill{"pic:blipFill"};
inline constexpr core::ooxml::QName spPr{"pic:spPr"};
inline constexpr core::ooxml::QName nvPicPr{"pic:nvPicPr"};
inline constexpr core::ooxml::QName cNvPr{"pic:cNvPr"};
}  // namespace pic

namespace v {
inline constexpr core::ooxml::QName shape{"v:shape"};
inline constexpr core::ooxml::QName shapetype{"v:shapetype"};
inline constexpr core::ooxml::QName imagedata{"v:imagedata"};
inline constexpr core::ooxml::QName group{"v:group"};
inline constexpr core::ooxml::QName textbox{"v:textbox"};
inline constexpr core::ooxml::QName rect{"v:rect"};
inline constexpr core::ooxml::QName roundrect{"v:roundrect"};
inline constexpr core::ooxml::QName oval{"v:oval"};
inline constexpr core::ooxml::QName line{"v:line"};
inline constexpr core::ooxml::QName polyline{"v:polyline"};
}  // namespace v

namespace r {
inline constexpr core::ooxml::QName id{"r:id"};
inline constexpr core::ooxml::QName embed{"r:embed"};
inline constexpr core::ooxml::QName link{"r:link"};
}  // namespace r

// The relationship type of image parts.
inline constexpr const char* kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

}  // namespace marlune::word::drawing_names
