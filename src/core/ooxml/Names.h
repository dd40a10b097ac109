#pragma once

#include "core/ooxml/QName.h"

// Element and attribute names in their canonical form, grouped by namespace.
namespace marlune::core::ooxml::names {

namespace rel {
inline constexpr QName Relationships{"rel:Relationships"};
inline constexpr QName Relationship{"rel:Relationship"};
}  // namespace rel

namespace w {
inline constexpr QName document{"w:document"};
inline constexpr QName body{"w:body"};
inline constexpr QName background{"w:background"};
inline constexpr QName p{"w:p"};
inline constexpr QName pPr{"w:pPr"};
inline constexpr QName r{"w:r"};
inline constexpr QName rPr{"w:rPr"};
inline constexpr QName t{"w:t"};
inline constexpr QName tbl{"w:tbl"};
inline constexpr QName tr{"w:tr"};
inline constexpr QName tc{"w:tc"};
inline constexpr QName tcPr{"w:tcPr"};
inline constexpr QName tcW{"w:tcW"};
inline constexpr QName sdt{"w:sdt"};
inline constexpr QName sdtPr{"w:sdtPr"};
inline constexpr QName sdtContent{"w:sdtContent"};
inline constexpr QName docPartObj{"w:docPartObj"};
inline constexpr QName docPartGallery{"w:docPartGallery"};
inline constexpr QName id{"w:id"};
inline constexpr QName pict{"w:pict"};
inline constexpr QName altChunk{"w:altChunk"};
inline constexpr QName sectPr{"w:sectPr"};
inline constexpr QName type{"w:type"};
inline constexpr QName cols{"w:cols"};
inline constexpr QName col{"w:col"};
inline constexpr QName rtlGutter{"w:rtlGutter"};
inline constexpr QName pgNumType{"w:pgNumType"};
inline constexpr QName pgSz{"w:pgSz"};
inline constexpr QName pgMar{"w:pgMar"};
inline constexpr QName titlePg{"w:titlePg"};
inline constexpr QName footnotePr{"w:footnotePr"};
inline constexpr QName endnotePr{"w:endnotePr"};
inline constexpr QName pos{"w:pos"};
inline constexpr QName headerReference{"w:headerReference"};
inline constexpr QName footerReference{"w:footerReference"};
inline constexpr QName hdr{"w:hdr"};
inline constexpr QName ftr{"w:ftr"};
inline constexpr QName footnotes{"w:footnotes"};
inline constexpr QName endnotes{"w:endnotes"};
inline constexpr QName comments{"w:comments"};
inline constexpr QName settings{"w:settings"};
inline constexpr QName styles{"w:styles"};
inline constexpr QName docDefaults{"w:docDefaults"};
inline constexpr QName rPrDefault{"w:rPrDefault"};
inline constexpr QName rFonts{"w:rFonts"};
inline constexpr QName defaultTabStop{"w:defaultTabStop"};
inline constexpr QName updateFields{"w:updateFields"};
inline constexpr QName decimalSymbol{"w:decimalSymbol"};
inline constexpr QName gutterAtTop{"w:gutterAtTop"};
inline constexpr QName mirrorMargins{"w:mirrorMargins"};
inline constexpr QName trackRevisions{"w:trackRevisions"};
inline constexpr QName evenAndOddHeaders{"w:evenAndOddHeaders"};
inline constexpr QName compat{"w:compat"};
inline constexpr QName compatSetting{"w:compatSetting"};
inline constexpr QName noColumnBalance{"w:noColumnBalance"};
inline constexpr QName doNotUseIndentAsNumberingTabStop{"w:doNotUseIndentAsNumberingTabStop"};
inline constexpr QName splitPgBreakAndParaMark{"w:splitPgBreakAndParaMark"};
inline constexpr QName docVars{"w:docVars"};
inline constexpr QName docVar{"w:docVar"};
inline constexpr QName commentReference{"w:commentReference"};
inline constexpr QName txbxContent{"w:txbxContent"};
// attributes
inline constexpr QName val{"w:val"};
inline constexpr QName color{"w:color"};
inline constexpr QName num{"w:num"};
inline constexpr QName space{"w:space"};
inline constexpr QName sep{"w:sep"};
inline constexpr QName equalWidth{"w:equalWidth"};
inline constexpr QName wAttr{"w:w"};
inline constexpr QName h{"w:h"};
inline constexpr QName code{"w:code"};
inline constexpr QName orient{"w:orient"};
inline constexpr QName start{"w:start"};
inline constexpr QName top{"w:top"};
inline constexpr QName bottom{"w:bottom"};
inline constexpr QName left{"w:left"};
inline constexpr QName right{"w:right"};
inline constexpr QName header{"w:header"};
inline constexpr QName footer{"w:footer"};
inline constexpr QName gutter{"w:gutter"};
inline constexpr QName rsidR{"w:rsidR"};
inline constexpr QName name{"w:name"};
inline constexpr QName uri{"w:uri"};
inline constexpr QName ascii{"w:ascii"};
inline constexpr QName hAnsi{"w:hAnsi"};
inline constexpr QName eastAsia{"w:eastAsia"};
inline constexpr QName cs{"w:cs"};
}  // namespace w

namespace r {
inline constexpr QName id{"r:id"};
}  // namespace r

namespace mc {
inline constexpr QName AlternateContent{"mc:AlternateContent"};
inline constexpr QName Choice{"mc:Choice"};
inline constexpr QName Fallback{"mc:Fallback"};
}  // namespace mc

namespace a {
inline constexpr QName theme{"a:theme"};
inline constexpr QName themeElements{"a:themeElements"};
inline constexpr QName clrScheme{"a:clrScheme"};
}  // namespace a

namespace c {
inline constexpr QName axId{"c:axId"};
}  // namespace c

namespace op {
inline constexpr QName Properties{"op:Properties"};
inline constexpr QName property{"op:property"};
}  // namespace op

namespace ap {
inline constexpr QName Properties{"ap:Properties"};
inline constexpr QName Company{"ap:Company"};
}  // namespace ap

namespace vt {
inline constexpr QName i4{"vt:i4"};
inline constexpr QName filetime{"vt:filetime"};
inline constexpr QName r4{"vt:r4"};
inline constexpr QName lpwstr{"vt:lpwstr"};
inline constexpr QName boolean{"vt:bool"};
inline constexpr QName r8{"vt:r8"};
inline constexpr QName i8{"vt:i8"};
inline constexpr QName blob{"vt:blob"};
inline constexpr QName oblob{"vt:oblob"};
inline constexpr QName vector{"vt:vector"};
inline constexpr QName empty{"vt:empty"};
inline constexpr QName date{"vt:date"};
}  // namespace vt

namespace b {
inline constexpr QName Sources{"b:Sources"};
inline constexpr QName Source{"b:Source"};
inline constexpr QName Tag{"b:Tag"};
}  // namespace b

}  // namespace marlune::core::ooxml::names
