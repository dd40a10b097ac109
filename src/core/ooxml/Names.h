/*
 * Holds the XML names that the rest of the code passes to the element and attribute helpers, so
 * that a name is spelled out once and a mistyped identifier fails to compile. Each inner namespace
 * carries the prefix used in its strings, which keeps equal local names apart, such as w::id and
 * r::id. Elements and attributes are declared alike, so the caller has to know which one a
 * constant stands for. Being inline constexpr, the constants can be included from many source
 * files without duplicate definitions.
 */
#pragma once

#include "core/ooxml/QName.h"

// Element and attribute names in their canonical form, grouped by namespace.
namespace marlune::core::ooxml::names {

namespace rel {
// The root of a relationships part, with Relationship as its repeated child.
inline constexpr QName Relationships{"rel:Relationships"};
inline constexpr QName Relationship{"rel:Relationship"};
}  // namespace rel

namespace w {
inline constexpr QName document{"w:document"};
inline constexpr QName body{"w:body"};
inline constexpr QName background{"w:background"};
inline constexpr QName p{"w:p"};
// The schema puts pPr ahead of the paragraph's other children, which is what LeadingChild relies
// on.
inline constexpr QName pPr{"w:pPr"};
inline constexpr QName r{"w:r"};
// Occurs under runs, but also under pPr for the paragraph mark, in styles and in rPrDefault, so
// the parent decides what it formats.
inline constexpr QName rPr{"w:rPr"};
inline constexpr QName t{"w:t"};
inline constexpr QName tbl{"w:tbl"};
inline constexpr QName tr{"w:tr"};
inline constexpr QName tc{"w:tc"};
inline constexpr QName tcPr{"w:tcPr"};
inline constexpr QName tcW{"w:tcW"};
inline constexpr QName sdt{"w:sdt"};
inline constexpr QName sdtPr{"w:sdtPr"};
// Wraps the real content one level down. Paragraphs in a block-level sdt are children of
// sdtContent, so a search of the body's direct children misses them.
inline constexpr QName sdtContent{"w:sdtContent"};
inline constexpr QName docPartObj{"w:docPartObj"};
inline constexpr QName docPartGallery{"w:docPartGallery"};
inline constexpr QName id{"w:id"};
inline constexpr QName pict{"w:pict"};
inline constexpr QName altChunk{"w:altChunk"};
// Stands at the end of the body for the last section, and inside the pPr of a section's last
// paragraph for earlier ones.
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
// Names no content itself: its r:id leads through the relationships to a part whose root is hdr.
inline constexpr QName headerReference{"w:headerReference"};
inline constexpr QName footerReference{"w:footerReference"};
inline constexpr QName hdr{"w:hdr"};
inline constexpr QName ftr{"w:ftr"};
inline constexpr QName footnotes{"w:footnotes"};
inline constexpr QName endnotes{"w:endnotes"};
inline constexpr QName comments{"w:comments"};
inline constexpr QName settings{"w:settings"};
inline constexpr QName styles{"w:styles"};
// Default run formatting sits at docDefaults, rPrDefault, rPr, three levels deep.
inline constexpr QName docDefaults{"w:docDefaults"};
inline constexpr QName rPrDefault{"w:rPrDefault"};
inline constexpr QName rFonts{"w:rFonts"};
inline constexpr QName defaultTabStop{"w:defaultTabStop"};
// On/off elements like this one count as on when w:val is absent, so a missing attribute must not
// be read as false.
inline constexpr QName updateFields{"w:updateFields"};
inline constexpr QName decimalSymbol{"w:decimalSymbol"};
inline constexpr QName gutterAtTop{"w:gutterAtTop"};
inline constexpr QName mirrorMargins{"w:mirrorMargins"};
inline constexpr QName trackRevisions{"w:trackRevisions"};
inline constexpr QName evenAndOddHeaders{"w:evenAndOddHeaders"};
inline constexpr QName compat{"w:compat"};
// A setting is identified by its w:name together with its w:uri; w:val carries the value.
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
// Serves as an attribute, for instance on borders, and also as an element in run properties.
inline constexpr QName color{"w:color"};
inline constexpr QName num{"w:num"};
inline constexpr QName space{"w:space"};
inline constexpr QName sep{"w:sep"};
inline constexpr QName equalWidth{"w:equalWidth"};
// Its string is "w:w". The identifier differs so that it does not repeat the name of the enclosing
// namespace.
inline constexpr QName wAttr{"w:w"};
inline constexpr QName h{"w:h"};
inline constexpr QName code{"w:code"};
inline constexpr QName orient{"w:orient"};
inline constexpr QName start{"w:start"};
// The four sides are attributes on pgMar but elements inside tcMar and the border groups.
inline constexpr QName top{"w:top"};
inline constexpr QName bottom{"w:bottom"};
inline constexpr QName left{"w:left"};
inline constexpr QName right{"w:right"};
// With footer, a distance on pgMar, not the header content, whose root element is hdr.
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
// From here to tcPrChange the names are elements again.
inline constexpr QName hyperlink{"w:hyperlink"};
// Keeps the field instruction in an attribute and the result in its children, whereas fldChar
// marks begin, separate and end in runs that may spread over several paragraphs.
inline constexpr QName fldSimple{"w:fldSimple"};
// Start and end are separate empty elements paired by w:id, so the marked range need not be a
// subtree.
inline constexpr QName bookmarkStart{"w:bookmarkStart"};
inline constexpr QName bookmarkEnd{"w:bookmarkEnd"};
inline constexpr QName commentRangeStart{"w:commentRangeStart"};
inline constexpr QName commentRangeEnd{"w:commentRangeEnd"};
// Wraps inserted runs as a parent, but is an empty marker inside rPr or trPr.
inline constexpr QName ins{"w:ins"};
inline constexpr QName moveTo{"w:moveTo"};
inline constexpr QName del{"w:del"};
inline constexpr QName moveFrom{"w:moveFrom"};
inline constexpr QName customXml{"w:customXml"};
inline constexpr QName smartTag{"w:smartTag"};
inline constexpr QName fldChar{"w:fldChar"};
inline constexpr QName instrText{"w:instrText"};
// In a run this is a tab character; inside w:tabs it defines a tab stop.
inline constexpr QName tab{"w:tab"};
inline constexpr QName ptab{"w:ptab"};
inline constexpr QName cr{"w:cr"};
inline constexpr QName noBreakHyphen{"w:noBreakHyphen"};
inline constexpr QName softHyphen{"w:softHyphen"};
inline constexpr QName br{"w:br"};
// Records where a page broke when the document was last laid out; it is not a break placed by the
// user.
inline constexpr QName lastRenderedPageBreak{"w:lastRenderedPageBreak"};
inline constexpr QName vanish{"w:vanish"};
inline constexpr QName proofErr{"w:proofErr"};
inline constexpr QName drawing{"w:drawing"};
inline constexpr QName footnote{"w:footnote"};
inline constexpr QName endnote{"w:endnote"};
inline constexpr QName footnoteReference{"w:footnoteReference"};
inline constexpr QName endnoteReference{"w:endnoteReference"};
inline constexpr QName comment{"w:comment"};
// Its value is the styleId of a style, not the w:name shown to users.
inline constexpr QName pStyle{"w:pStyle"};
inline constexpr QName jc{"w:jc"};
inline constexpr QName ind{"w:ind"};
inline constexpr QName spacing{"w:spacing"};
inline constexpr QName tabs{"w:tabs"};
inline constexpr QName textAlignment{"w:textAlignment"};
// Counted from zero, so a value of 0 is the top outline level.
inline constexpr QName outlineLvl{"w:outlineLvl"};
inline constexpr QName shd{"w:shd"};
inline constexpr QName pageBreakBefore{"w:pageBreakBefore"};
inline constexpr QName keepNext{"w:keepNext"};
inline constexpr QName sz{"w:sz"};
inline constexpr QName rStyle{"w:rStyle"};
inline constexpr QName highlight{"w:highlight"};
inline constexpr QName u{"w:u"};
inline constexpr QName vertAlign{"w:vertAlign"};
inline constexpr QName kern{"w:kern"};
inline constexpr QName style{"w:style"};
inline constexpr QName basedOn{"w:basedOn"};
inline constexpr QName tblStyle{"w:tblStyle"};
inline constexpr QName tblPr{"w:tblPr"};
inline constexpr QName tblpPr{"w:tblpPr"};
inline constexpr QName tblGrid{"w:tblGrid"};
inline constexpr QName gridCol{"w:gridCol"};
inline constexpr QName tblCaption{"w:tblCaption"};
inline constexpr QName tblDescription{"w:tblDescription"};
inline constexpr QName tblLook{"w:tblLook"};
inline constexpr QName trPr{"w:trPr"};
inline constexpr QName trHeight{"w:trHeight"};
inline constexpr QName cantSplit{"w:cantSplit"};
inline constexpr QName tblHeader{"w:tblHeader"};
inline constexpr QName gridBefore{"w:gridBefore"};
inline constexpr QName gridAfter{"w:gridAfter"};
// Counts grid columns: in a grid of three gridCol, a cell with gridSpan 2 and a plain cell fill
// the row.
inline constexpr QName gridSpan{"w:gridSpan"};
inline constexpr QName hMerge{"w:hMerge"};
// Without w:val it means that the cell continues the merge above; "restart" begins a new one.
inline constexpr QName vMerge{"w:vMerge"};
inline constexpr QName textDirection{"w:textDirection"};
inline constexpr QName vAlign{"w:vAlign"};
inline constexpr QName tcMar{"w:tcMar"};
inline constexpr QName noWrap{"w:noWrap"};
inline constexpr QName hideMark{"w:hideMark"};
inline constexpr QName tblW{"w:tblW"};
inline constexpr QName tcBorders{"w:tcBorders"};
inline constexpr QName tl2br{"w:tl2br"};
inline constexpr QName tr2bl{"w:tr2bl"};
inline constexpr QName tblStylePr{"w:tblStylePr"};
inline constexpr QName tblStyleRowBandSize{"w:tblStyleRowBandSize"};
inline constexpr QName tblStyleColBandSize{"w:tblStyleColBandSize"};
inline constexpr QName tblBorders{"w:tblBorders"};
inline constexpr QName bidiVisual{"w:bidiVisual"};
inline constexpr QName numPr{"w:numPr"};
inline constexpr QName numId{"w:numId"};
inline constexpr QName ilvl{"w:ilvl"};
inline constexpr QName caps{"w:caps"};
inline constexpr QName smallCaps{"w:smallCaps"};
inline constexpr QName cnfStyle{"w:cnfStyle"};
inline constexpr QName tcFitText{"w:tcFitText"};
inline constexpr QName cellIns{"w:cellIns"};
inline constexpr QName cellDel{"w:cellDel"};
inline constexpr QName cellMerge{"w:cellMerge"};
// Holds the cell's former properties in a nested tcPr, so a descendant search can meet outdated
// values.
inline constexpr QName tcPrChange{"w:tcPrChange"};
// attributes (more)
inline constexpr QName fldCharType{"w:fldCharType"};
inline constexpr QName leader{"w:leader"};
inline constexpr QName lineRule{"w:lineRule"};
// Read together with lineRule: 360 is one and a half lines under "auto" (240 to a line), but 18 pt
// under "exact" (twips).
inline constexpr QName line{"w:line"};
inline constexpr QName before{"w:before"};
inline constexpr QName after{"w:after"};
inline constexpr QName firstLine{"w:firstLine"};
// Takes precedence over firstLine when both are present.
inline constexpr QName hanging{"w:hanging"};
inline constexpr QName styleId{"w:styleId"};
// When present, the colour comes from the theme, adjusted by themeTint or themeShade, whose values
// are hexadecimal.
inline constexpr QName themeColor{"w:themeColor"};
inline constexpr QName themeTint{"w:themeTint"};
inline constexpr QName themeShade{"w:themeShade"};
inline constexpr QName fill{"w:fill"};
inline constexpr QName themeFill{"w:themeFill"};
inline constexpr QName themeFillTint{"w:themeFillTint"};
inline constexpr QName themeFillShade{"w:themeFillShade"};
inline constexpr QName anchor{"w:anchor"};
inline constexpr QName firstRow{"w:firstRow"};
inline constexpr QName lastRow{"w:lastRow"};
inline constexpr QName firstColumn{"w:firstColumn"};
inline constexpr QName lastColumn{"w:lastColumn"};
// A negative switch: a true value turns row banding off.
inline constexpr QName noHBand{"w:noHBand"};
inline constexpr QName noVBand{"w:noVBand"};
// The suffix is needed because default is a C++ keyword.
inline constexpr QName defaultAttr{"w:default"};
}  // namespace w

namespace r {
inline constexpr QName id{"r:id"};
}  // namespace r

namespace w14 {
inline constexpr QName checkbox{"w14:checkbox"};
}  // namespace w14

namespace wps {
// Like v::textbox, it holds its text in a w:txbxContent.
inline constexpr QName txbx{"wps:txbx"};
}  // namespace wps

namespace wpg {
// The outermost group of a drawing; groups nested in it are grpSp.
inline constexpr QName wgp{"wpg:wgp"};
inline constexpr QName grpSp{"wpg:grpSp"};
}  // namespace wpg

namespace v {
inline constexpr QName textbox{"v:textbox"};
inline constexpr QName group{"v:group"};
}  // namespace v

namespace m {
inline constexpr QName oMath{"m:oMath"};
// A display wrapper around one or more oMath, which can also stand directly in a paragraph.
inline constexpr QName oMathPara{"m:oMathPara"};
inline constexpr QName t{"m:t"};
}  // namespace m

namespace xml {
inline constexpr QName space{"xml:space"};
}  // namespace xml

namespace mc {
// Choice and Fallback are alternatives for the same content, so a walk that enters both meets it
// twice.
inline constexpr QName AlternateContent{"mc:AlternateContent"};
inline constexpr QName Choice{"mc:Choice"};
inline constexpr QName Fallback{"mc:Fallback"};
}  // namespace mc

namespace a {
inline constexpr QName theme{"a:theme"};
inline constexpr QName themeElements{"a:themeElements"};
// Reached from the root by way of theme and themeElements.
inline constexpr QName clrScheme{"a:clrScheme"};
}  // namespace a

namespace c {
inline constexpr QName axId{"c:axId"};
}  // namespace c

namespace op {
// Same local name as ap::Properties but another namespace, so the two roots are not
// interchangeable.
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
// Named boolean because bool is a C++ keyword; the string is still "vt:bool".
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
// The root of a bibliography list; each Source is identified by the text of its Tag.
inline constexpr QName Sources{"b:Sources"};
inline constexpr QName Source{"b:Source"};
inline constexpr QName Tag{"b:Tag"};
}  // namespace b

}  // namespace marlune::core::ooxml::names
