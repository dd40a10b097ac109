/*
 * Maps enum values to the attribute tokens of Open XML and back. Each supported enum has a Table
 * specialisation whose token array is indexed by the enum's numeric value. Three file-local
 * templates do the work: GetToken indexes the array, while FindToken and TryFindToken search it
 * and cast the index found back to the enum. The public functions are thin typed entry points onto
 * these, and the reading ones differ in how they treat absent or unknown text: a default, a null
 * or an exception. The tables are constant, so calls share no mutable state and need no order.
 */
#include "word/paragraphs/values/WordOpenXmlValueTypeExtensions.h"

#include <array>
#include <string>

#include "core/Errors.h"

namespace marlune::word {
namespace {

// Declared but not defined, so using one of the lookup templates with an enum that has no
// specialisation below fails at compile time instead of at run time. A specialisation needs kName
// and kTokens; kDefault is needed only when FindToken is instantiated for that enum.
template <typename E>
struct Table;

// Has no kDefault, which is enough for GetToken. Instantiating FindToken for this enum would not
// compile until a default is added.
template <>
struct Table<WordImageCompressionQuality> {
  // Used only to build exception messages, for example "Unsupported WordImageCompressionQuality
  // value."
  static constexpr std::string_view kName = "WordImageCompressionQuality";
  // The position of a token is the numeric value of its enumerator, so "email" is 0 and "none" is
  // 4. Reordering the list silently changes what is written, because GetToken checks the range but
  // cannot check the meaning.
  static constexpr std::array<std::string_view, 5> kTokens = {"email", "screen", "print", "hqprint", "none"};
};

// Covers line styles and decorative art borders in one numbering: the lines run from 0 to 26
// ("inset") and the art starts at 27 ("apples").
template <>
struct Table<WordBorderStyle> {
  static constexpr std::string_view kName = "WordBorderStyle";
  // Stands in for a missing token in FindToken. It is also entry 0, so a border without a style
  // reads as the enumerator with value 0, and it is distinct from "none", which is entry 1.
  static constexpr std::string_view kDefault = "nil";
  // Keep this order in step with the enum; it is not alphabetical and must not be sorted. For
  // example "pushPinNote2" is 140 and "pushPinNote1" is 141, and "peopleWaving" (135) comes before
  // "peopleHats" (136). The explicit size is a partial guard: an extra token does not compile, but
  // a dropped one leaves an empty view at the end and shifts every token after the gap down by
  // one.
  static constexpr std::array<std::string_view, 197> kTokens = {"nil",
                                                                "none",
                                                                "single",
                                                                "thick",
                                                                "double",
                                                                "dotted",
                                                                "dashed",
                                                                "dotDash",
                                                                "dotDotDash",
                                                                "triple",
                                                                "thinThickSmallGap",
                                                                "thickThinSmallGap",
                                                                "thinThickThinSmallGap",
                                                                "thinThickMediumGap",
                                                                "thickThinMediumGap",
                                                                "thinThickThinMediumGap",
                                                                "thinThickLargeGap",
                                                                "thickThinLargeGap",
                                                                "thinThickThinLargeGap",
                                                                "wave",
                                                                "doubleWave",
                                                                "dashSmallGap",
                                                                "dashDotStroked",
                                                                "threeDEmboss",
                                                                "threeDEngrave",
                                                                "outset",
                                                                "inset",
                                                                "apples",
                                                                "archedScallops",
                                                                "babyPacifier",
                                                                "babyRattle",
                                                                "balloons3Colors",
                                                                "balloonsHotAir",
                                                                "basicBlackDashes",
                                                                "basicBlackDots",
                                                                "basicBlackSquares",
                                                                "basicThinLines",
                                                                "basicWhiteDashes",
                                                                "basicWhiteDots",
                                                                "basicWhiteSquares",
                                                                "basicWideInline",
                                                                "basicWideMidline",
                                                                "basicWideOutline",
                                                                "bats",
                                                                "birds",
                                                                "birdsFlight",
                                                                "cabins",
                                                                "cakeSlice",
                                                                "candyCorn",
                                                                "celticKnotwork",
                                                                "certificateBanner",
                                                                "chainLink",
                                                                "champagneBottle",
                                                                "checkedBarBlack",
                                                                "checkedBarColor",
                                                                "checkered",
                                                                "christmasTree",
                                                                "circlesLines",
                                                                "circlesRectangles",
                                                                "classicalWave",
                                                                "clocks",
                                                                "compass",
                                                                "confetti",
                                                                "confettiGrays",
                                                                "confettiOutline",
                                                                "confettiStreamers",
                                                                "confettiWhite",
                                                                "cornerTriangles",
                                                                "couponCutoutDashes",
                                                                "couponCutoutDots",
                                                                "crazyMaze",
                                                                "creaturesButterfly",
                                                                "creaturesFish",
                                                                "creaturesInsects",
                                                                "creaturesLadyBug",
                                                                "crossStitch",
                                                                "cup",
                                                                "decoArch",
                                                                "decoArchColor",
                                                                "decoBlocks",
                                                                "diamondsGray",
                                                                "doubleD",
                                                                "doubleDiamonds",
                                                                "earth1",
                                                                "earth2",
                                                                "eclipsingSquares1",
                                                                "eclipsingSquares2",
                                                                "eggsBlack",
                                                                "fans",
                                                                "film",
                                                                "firecrackers",
                                                                "flowersBlockPrint",
                                                                "flowersDaisies",
                                                                "flowersModern1",
                                                                "flowersModern2",
                                                                "flowersPansy",
                                                                "flowersRedRose",
                                                                "flowersRoses",
                                                                "flowersTeacup",
                                                                "flowersTiny",
                                                                "gems",
                                                                "gingerbreadMan",
                                                                "gradient",
                                                                "handmade1",
                                                                "handmade2",
                                                                "heartBalloon",
                                                                "heartGray",
                                                                "hearts",
                                                                "heebieJeebies",
                                                                "holly",
                                                                "houseFunky",
                                                                "hypnotic",
                                                                "iceCreamCones",
                                                                "lightBulb",
                                                                "lightning1",
                                                                "lightning2",
                                                                "mapPins",
                                                                "mapleLeaf",
                                                                "mapleMuffins",
                                                                "marquee",
                                                                "marqueeToothed",
                                                                "moons",
                                                                "mosaic",
                                                                "musicNotes",
                                                                "northwest",
                                                                "ovals",
                                                                "packages",
                                                                "palmsBlack",
                                                                "palmsColor",
                                                                "paperClips",
                                                                "papyrus",
                                                                "partyFavor",
                                                                "partyGlass",
                                                                "pencils",
                                                                "people",
                                                                "peopleWaving",
                                                                "peopleHats",
                                                                "poinsettias",
                                                                "postageStamp",
                                                                "pumpkin1",
                                                                "pushPinNote2",
                                                                "pushPinNote1",
                                                                "pyramids",
                                                                "pyramidsAbove",
                                                                "quadrants",
                                                                "rings",
                                                                "safari",
                                                                "sawtooth",
                                                                "sawtoothGray",
                                                                "scaredCat",
                                                                "seattle",
                                                                "shadowedSquares",
                                                                "sharksTeeth",
                                                                "shorebirdTracks",
                                                                "skyrocket",
                                                                "snowflakeFancy",
                                                                "snowflakes",
                                                                "sombrero",
                                                                "southwest",
                                                                "stars",
                                                                "starsTop",
                                                                "stars3d",
                                                                "starsBlack",
                                                                "starsShadowed",
                                                                "sun",
                                                                "swirligig",
                                                                "tornPaper",
                                                                "tornPaperBlack",
                                                                "trees",
                                                                "triangleParty",
                                                                "triangles",
                                                                "tribal1",
                                                                "tribal2",
                                                                "tribal3",
                                                                "tribal4",
                                                                "tribal5",
                                                                "tribal6",
                                                                "triangle1",
                                                                "triangle2",
                                                                "triangleCircle1",
                                                                "triangleCircle2",
                                                                "shapes1",
                                                                "shapes2",
                                                                "twistedLines1",
                                                                "twistedLines2",
                                                                "vine",
                                                                "waveline",
                                                                "weavingAngles",
                                                                "weavingBraid",
                                                                "weavingRibbon",
                                                                "weavingStrips",
                                                                "whiteFlowers",
                                                                "woodwork",
                                                                "xIllusions",
                                                                "zanyTriangles",
                                                                "zigZag",
                                                                "zigZagStitch"};
};

// Shares the token "sectEnd" with the footnote table but under another number, which is why a
// token can only be looked up together with its enum type.
template <>
struct Table<WordEndnotePosition> {
  static constexpr std::string_view kName = "WordEndnotePosition";
  // An absent position means the end of the section, the same value that an explicit "sectEnd"
  // gives.
  static constexpr std::string_view kDefault = "sectEnd";
  // Two entries, so 0 and 1 are the only values GetToken accepts for this enum.
  static constexpr std::array<std::string_view, 2> kTokens = {"sectEnd", "docEnd"};
};

// Separate from the endnote table because the permitted places differ: "docEnd" is unknown here,
// and "pageBottom" and "beneathText" are unknown there.
template <>
struct Table<WordFootnotePosition> {
  static constexpr std::string_view kName = "WordFootnotePosition";
  // FindToken searches for this text like any other token, so it has to stay spelled exactly as in
  // the array; otherwise a missing attribute would throw.
  static constexpr std::string_view kDefault = "pageBottom";
  // "sectEnd" is 2 here but 0 for endnotes, so the numeric values of the two enums must not be
  // exchanged by a cast.
  static constexpr std::array<std::string_view, 3> kTokens = {"pageBottom", "beneathText", "sectEnd"};
};

// Holds the fixed set of named highlight colours. Hexadecimal colours have no entry, so text such
// as "FF0000" is rejected by the search.
template <>
struct Table<WordHighlightColor> {
  static constexpr std::string_view kName = "WordHighlightColor";
  // A highlight whose value is missing reads as black, not as "none"; a caller that wants no
  // highlight in that case has to test for the missing value before converting.
  static constexpr std::string_view kDefault = "black";
  // "none" is the last entry, 16, unlike the tab leader table, where it is 0. A zero-initialised
  // highlight value therefore writes "black" and does not mean "no highlight".
  static constexpr std::array<std::string_view, 17> kTokens = {
      "black",   "blue",       "cyan",     "green",     "magenta",   "red",
      "yellow",  "white",      "darkBlue", "darkCyan",  "darkGreen", "darkMagenta",
      "darkRed", "darkYellow", "darkGray", "lightGray", "none"};
};

// The list level numbering starts at "left" = 0, whereas the tab alignment table has "left" at 1,
// so the two enums are not interchangeable by number.
template <>
struct Table<WordListLevelAlignment> {
  static constexpr std::string_view kName = "WordListLevelAlignment";
  // Used by the non-null conversion only; the optional conversion returns null for a missing token
  // before this default can apply.
  static constexpr std::string_view kDefault = "left";
  // Only these three spellings are known. The tokens "start" and "end", which the tab alignment
  // table accepts, are unsupported here and make FindToken throw.
  static constexpr std::array<std::string_view, 3> kTokens = {"left", "center", "right"};
};

// Read both strictly, through FindToken, and tolerantly, through TryFindToken, so a change to this
// table affects both paths.
template <>
struct Table<WordListLevelSuffix> {
  static constexpr std::string_view kName = "WordListLevelSuffix";
  // A list level without an explicit suffix is followed by a tab. "nothing" has to be stated and
  // is never inferred from absence.
  static constexpr std::string_view kDefault = "tab";
  // The entry for no separator is spelled "nothing" (2), not "none", so the text "none" is an
  // unknown token for this enum.
  static constexpr std::array<std::string_view, 3> kTokens = {"tab", "space", "nothing"};
};

// Describes one cell's part in a merged run: "restart" begins a run and "continue" extends the one
// before it.
template <>
struct Table<WordCellMerge> {
  static constexpr std::string_view kName = "WordCellMerge";
  // A merge element may be written without a value, and that form means that the cell carries on
  // the merge. Changing this default would turn such cells into the start of new merges.
  static constexpr std::string_view kDefault = "continue";
  // "continue" is 0 and "restart" is 1, so a value-initialised enum continues a merge and does not
  // open one.
  static constexpr std::array<std::string_view, 2> kTokens = {"continue", "restart"};
};

// Like the list suffix, this enum is read through the throwing and the non-throwing search alike,
// so both see the same set of formats.
template <>
struct Table<WordNumberFormat> {
  static constexpr std::string_view kName = "WordNumberFormat";
  // Plain decimal numbering applies when the format is missing. An unknown format does not fall
  // back to it: FindToken throws and TryFindToken gives null.
  static constexpr std::string_view kDefault = "decimal";
  // "bullet" (23) and "none" (47) sit among the real number formats, so code that expects a
  // countable format has to exclude them itself. "custom" closes the list at 62. Near-identical
  // names are separate entries, for example "decimalFullWidth" at 14 and "decimalFullWidth2" at
  // 19, and matching the whole text keeps them apart.
  static constexpr std::array<std::string_view, 63> kTokens = {"decimal",
                                                               "upperRoman",
                                                               "lowerRoman",
                                                               "upperLetter",
                                                               "lowerLetter",
                                                               "ordinal",
                                                               "cardinalText",
                                                               "ordinalText",
                                                               "hex",
                                                               "chicago",
                                                               "ideographDigital",
                                                               "japaneseCounting",
                                                               "aiueo",
                                                               "iroha",
                                                               "decimalFullWidth",
                                                               "decimalHalfWidth",
                                                               "japaneseLegal",
                                                               "japaneseDigitalTenThousand",
                                                               "decimalEnclosedCircle",
                                                               "decimalFullWidth2",
                                                               "aiueoFullWidth",
                                                               "irohaFullWidth",
                                                               "decimalZero",
                                                               "bullet",
                                                               "ganada",
                                                               "chosung",
                                                               "decimalEnclosedFullstop",
                                                               "decimalEnclosedParen",
                                                               "decimalEnclosedCircleChinese",
                                                               "ideographEnclosedCircle",
                                                               "ideographTraditional",
                                                               "ideographZodiac",
                                                               "ideographZodiacTraditional",
                                                               "taiwaneseCounting",
                                                               "ideographLegalTraditional",
                                                               "taiwaneseCountingThousand",
                                                               "taiwaneseDigital",
                                                               "chineseCounting",
                                                               "chineseLegalSimplified",
                                                               "chineseCountingThousand",
                                                               "koreanDigital",
                                                               "koreanCounting",
                                                               "koreanLegal",
                                                               "koreanDigital2",
                                                               "vietnameseCounting",
                                                               "russianLower",
                                                               "russianUpper",
                                                               "none",
                                                               "numberInDash",
                                                               "hebrew1",
                                                               "hebrew2",
                                                               "arabicAlpha",
                                                               "arabicAbjad",
                                                               "hindiVowels",
                                                               "hindiConsonants",
                                                               "hindiNumbers",
                                                               "hindiCounting",
                                                               "thaiLetters",
                                                               "thaiNumbers",
                                                               "thaiCounting",
                                                               "bahtText",
                                                               "dollarText",
                                                               "custom"};
};

// Controls when note numbers start again; the type name does not say whether the notes are
// footnotes or endnotes, and one table serves both.
template <>
struct Table<WordNoteNumberRestart> {
  static constexpr std::string_view kName = "WordNoteNumberRestart";
  // Without a setting the numbers run on through the document, so a restart happens only when it
  // is asked for.
  static constexpr std::string_view kDefault = "continuous";
  // The restart tokens are abbreviated, "eachSect" and "eachPage"; a spelled-out "eachSection"
  // does not match.
  static constexpr std::array<std::string_view, 3> kTokens = {"continuous", "eachSect", "eachPage"};
};

// Names the character that fills the space before a tab stop.
template <>
struct Table<WordTabLeader> {
  static constexpr std::string_view kName = "WordTabLeader";
  // Here "none" is both the default and entry 0, so a missing leader, an explicit "none" and a
  // value-initialised enum all agree.
  static constexpr std::string_view kDefault = "none";
  // The array is laid out over two lines, but the numbering runs straight on: "hyphen" is 2 and
  // "underscore" is 3.
  static constexpr std::array<std::string_view, 6> kTokens = {"none",       "dot",   "hyphen",
                                                              "underscore", "heavy", "middleDot"};
};

// Mixes true alignments with special entries such as "clear", "bar" and "num", so not every value
// describes how text is aligned at the stop.
template <>
struct Table<WordTabAlignment> {
  static constexpr std::string_view kName = "WordTabAlignment";
  // A tab without an alignment token is read as "clear", not as "left". Code that builds a tab
  // stop should therefore set the alignment explicitly.
  static constexpr std::string_view kDefault = "clear";
  // "left" (1) and "start" (2) are distinct values, as are "right" (4) and "end" (5). The table
  // does not fold one into the other, so whichever was read is written back unchanged.
  static constexpr std::array<std::string_view, 9> kTokens = {"clear", "left",    "start", "center", "right",
                                                              "end",   "decimal", "bar",   "num"};
};

// Used for writing only: without a kDefault the table serves GetToken, and FindToken cannot be
// instantiated for it.
template <>
struct Table<WordTableAlignment> {
  static constexpr std::string_view kName = "WordTableAlignment";
  // Holds the same three tokens in the same order as the list level table, yet stays separate so
  // that an error message names the right enum.
  static constexpr std::array<std::string_view, 3> kTokens = {"left", "center", "right"};
};

// Concerns raised and lowered text. The vertical alignment of characters on a line has its own
// table below, although both contain "baseline".
template <>
struct Table<WordVerticalTextPosition> {
  static constexpr std::string_view kName = "WordVerticalTextPosition";
  // Absence means ordinary text, neither raised nor lowered.
  static constexpr std::string_view kDefault = "baseline";
  // "baseline" is 0 here and 2 in the next table, another pair of enums that a cast must not mix.
  static constexpr std::array<std::string_view, 3> kTokens = {"baseline", "superscript", "subscript"};
};

// Places characters of different heights relative to each other within a line.
template <>
struct Table<WordVerticalCharacterAlignment> {
  static constexpr std::string_view kName = "WordVerticalCharacterAlignment";
  // A missing token gives "top", although the table also has an "auto" entry; automatic alignment
  // has to be written out.
  static constexpr std::string_view kDefault = "top";
  // "auto" is matched like any other token and returned as value 4. It is not resolved to one of
  // the other alignments here.
  static constexpr std::array<std::string_view, 5> kTokens = {"top", "center", "baseline", "bottom", "auto"};
};

// The enum belongs to core, but its tokens are kept here with the Word ones, as are those of the
// page orientation. There is no kDefault, since no shape is assumed when none is named.
template <>
struct Table<core::OfficePresetShapeType> {
  static constexpr std::string_view kName = "OfficePresetShapeType";
  // Zero is "line", so a value-initialised shape writes a line and not a rectangle, which is 4.
  // Entries are grouped by kind, not sorted: "star8" (19) is followed by "star10" (20), and
  // "ellipse" is 34. The last valid value is 186, "chartPlus". Some spellings, such as "wave" and
  // "sun", also name art borders, but with unrelated numbers.
  static constexpr std::array<std::string_view, 187> kTokens = {"line",
                                                                "lineInv",
                                                                "triangle",
                                                                "rtTriangle",
                                                                "rect",
                                                                "diamond",
                                                                "parallelogram",
                                                                "trapezoid",
                                                                "nonIsoscelesTrapezoid",
                                                                "pentagon",
                                                                "hexagon",
                                                                "heptagon",
                                                                "octagon",
                                                                "decagon",
                                                                "dodecagon",
                                                                "star4",
                                                                "star5",
                                                                "star6",
                                                                "star7",
                                                                "star8",
                                                                "star10",
                                                                "star12",
                                                                "star16",
                                                                "star24",
                                                                "star32",
                                                                "roundRect",
                                                                "round1Rect",
                                                                "round2SameRect",
                                                                "round2DiagRect",
                                                                "snipRoundRect",
                                                                "snip1Rect",
                                                                "snip2SameRect",
                                                                "snip2DiagRect",
                                                                "plaque",
                                                                "ellipse",
                                                                "teardrop",
                                                                "homePlate",
                                                                "chevron",
                                                                "pieWedge",
                                                                "pie",
                                                                "blockArc",
                                                                "donut",
                                                                "noSmoking",
                                                                "rightArrow",
                                                                "leftArrow",
                                                                "upArrow",
                                                                "downArrow",
                                                                "stripedRightArrow",
                                                                "notchedRightArrow",
                                                                "bentUpArrow",
                                                                "leftRightArrow",
                                                                "upDownArrow",
                                                                "leftUpArrow",
                                                                "leftRightUpArrow",
                                                                "quadArrow",
                                                                "leftArrowCallout",
                                                                "rightArrowCallout",
                                                                "upArrowCallout",
                                                                "downArrowCallout",
                                                                "leftRightArrowCallout",
                                                                "upDownArrowCallout",
                                                                "quadArrowCallout",
                                                                "bentArrow",
                                                                "uturnArrow",
                                                                "circularArrow",
                                                                "leftCircularArrow",
                                                                "leftRightCircularArrow",
                                                                "curvedRightArrow",
                                                                "curvedLeftArrow",
                                                                "curvedUpArrow",
                                                                "curvedDownArrow",
                                                                "swooshArrow",
                                                                "cube",
                                                                "can",
                                                                "lightningBolt",
                                                                "heart",
                                                                "sun",
                                                                "moon",
                                                                "smileyFace",
                                                                "irregularSeal1",
                                                                "irregularSeal2",
                                                                "foldedCorner",
                                                                "bevel",
                                                                "frame",
                                                                "halfFrame",
                                                                "corner",
                                                                "diagStripe",
                                                                "chord",
                                                                "arc",
                                                                "leftBracket",
                                                                "rightBracket",
                                                                "leftBrace",
                                                                "rightBrace",
                                                                "bracketPair",
                                                                "bracePair",
                                                                "straightConnector1",
                                                                "bentConnector2",
                                                                "bentConnector3",
                                                                "bentConnector4",
                                                                "bentConnector5",
                                                                "curvedConnector2",
                                                                "curvedConnector3",
                                                                "curvedConnector4",
                                                                "curvedConnector5",
                                                                "callout1",
                                                                "callout2",
                                                                "callout3",
                                                                "accentCallout1",
                                                                "accentCallout2",
                                                                "accentCallout3",
                                                                "borderCallout1",
                                                                "borderCallout2",
                                                                "borderCallout3",
                                                                "accentBorderCallout1",
                                                                "accentBorderCallout2",
                                                                "accentBorderCallout3",
                                                                "wedgeRectCallout",
                                                                "wedgeRoundRectCallout",
                                                                "wedgeEllipseCallout",
                                                                "cloudCallout",
                                                                "cloud",
                                                                "ribbon",
                                                                "ribbon2",
                                                                "ellipseRibbon",
                                                                "ellipseRibbon2",
                                                                "leftRightRibbon",
                                                                "verticalScroll",
                                                                "horizontalScroll",
                                                                "wave",
                                                                "doubleWave",
                                                                "plus",
                                                                "flowChartProcess",
                                                                "flowChartDecision",
                                                                "flowChartInputOutput",
                                                                "flowChartPredefinedProcess",
                                                                "flowChartInternalStorage",
                                                                "flowChartDocument",
                                                                "flowChartMultidocument",
                                                                "flowChartTerminator",
                                                                "flowChartPreparation",
                                                                "flowChartManualInput",
                                                                "flowChartManualOperation",
                                                                "flowChartConnector",
                                                                "flowChartPunchedCard",
                                                                "flowChartPunchedTape",
                                                                "flowChartSummingJunction",
                                                                "flowChartOr",
                                                                "flowChartCollate",
                                                                "flowChartSort",
                                                                "flowChartExtract",
                                                                "flowChartMerge",
                                                                "flowChartOfflineStorage",
                                                                "flowChartOnlineStorage",
                                                                "flowChartMagneticTape",
                                                                "flowChartMagneticDisk",
                                                                "flowChartMagneticDrum",
                                                                "flowChartDisplay",
                                                                "flowChartDelay",
                                                                "flowChartAlternateProcess",
                                                                "flowChartOffpageConnector",
                                                                "actionButtonBlank",
                                                                "actionButtonHome",
                                                                "actionButtonHelp",
                                                                "actionButtonInformation",
                                                                "actionButtonForwardNext",
                                                                "actionButtonBackPrevious",
                                                                "actionButtonEnd",
                                                                "actionButtonBeginning",
                                                                "actionButtonReturn",
                                                                "actionButtonDocument",
                                                                "actionButtonSound",
                                                                "actionButtonMovie",
                                                                "gear6",
                                                                "gear9",
                                                                "funnel",
                                                                "mathPlus",
                                                                "mathMinus",
                                                                "mathMultiply",
                                                                "mathDivide",
                                                                "mathEqual",
                                                                "mathNotEqual",
                                                                "cornerTabs",
                                                                "squareTabs",
                                                                "plaqueTabs",
                                                                "chartX",
                                                                "chartStar",
                                                                "chartPlus"};
};

// In this file the orientation is only read, through FindToken, so it is the table's default and
// token order that matter to the callers below.
template <>
struct Table<core::OfficePageOrientation> {
  static constexpr std::string_view kName = "OfficePageOrientation";
  // A page that states no orientation is portrait. The page's width and height play no part in the
  // choice.
  static constexpr std::string_view kDefault = "portrait";
  // "landscape" is 1, so only an explicit token can produce it.
  static constexpr std::array<std::string_view, 2> kTokens = {"portrait", "landscape"};
};

// Turns an enum value into its token in constant time. The view returned points at a string
// literal, so it stays valid for the whole run and the caller neither copies nor frees it.
template <typename E>
std::string_view GetToken(E value) {
  // The cast to unsigned lets one comparison catch both ends of the range: -1 becomes
  // 4,294,967,295, which is larger than every table, so a negative value cannot index before the
  // array.
  const auto ordinal = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  // An enum can hold a number without an enumerator, for example after a cast from an integer, so
  // the check is needed even for typed arguments. For a table of 3 tokens, 2 passes and 3 throws.
  if (ordinal >= Table<E>::kTokens.size()) {
    // The name is copied into a std::string because a string_view cannot be joined to a literal
    // with +. The first argument names the parameter at fault.
    throw core::ArgumentOutOfRangeError("value", "Unsupported " + std::string(Table<E>::kName) + " value.");
  }
  // The index is within bounds at this point, so the unchecked operator[] is sufficient.
  return Table<E>::kTokens[ordinal];
}

// The tolerant search: unknown text is an ordinary result, null, and not an error. It takes a
// plain view and so has no notion of a missing token; the caller must deal with absence first, and
// kDefault is never consulted.
template <typename E>
std::optional<E> TryFindToken(std::string_view token) noexcept {
  // Scans from the front, at most 63 comparisons for the number formats, the longest table
  // searched this way.
  for (std::size_t i = 0; i < Table<E>::kTokens.size(); ++i) {
    // The comparison is exact: case counts and white space is not trimmed, so "Bullet" or "
    // bullet" does not match. The index found is the enum value, the reverse of the lookup in
    // GetToken.
    if (Table<E>::kTokens[i] == token) return static_cast<E>(i);
  }
  // Nothing on this path allocates or throws, which is what allows the function to be noexcept.
  return std::nullopt;
}

// The strict search: a missing token becomes the table's default, while a token that is present
// but unknown throws. Callers that must tell a missing token from the default use the optional
// conversions below, which test for null before coming here.
template <typename E>
E FindToken(std::optional<std::string_view> token) {
  // Only null selects the default. An empty view is still a present token, so it is searched for
  // as it stands. Both sources outlive the loop, and the view is not kept after the return.
  const std::string_view text = token ? *token : Table<E>::kDefault;
  // The default goes through the same search as a supplied token, so it needs no enum value of its
  // own. In these tables it is the first entry and is found at once.
  for (std::size_t i = 0; i < Table<E>::kTokens.size(); ++i) {
    // With "docEnd" and the endnote table, index 0 ("sectEnd") differs and index 1 matches, so the
    // result is the enumerator with value 1.
    if (Table<E>::kTokens[i] == text) return static_cast<E>(i);
  }
  // The message names the enum but not the offending text, so a caller that wants the text in a
  // log has to add it. The parameter is called "token" here and "value" in GetToken, which shows
  // the direction that failed.
  throw core::ArgumentOutOfRangeError("token", "Unsupported " + std::string(Table<E>::kName) + " token.");
}

}  // namespace

namespace WordOpenXmlValueTypeExtensions {

// Overload resolution on the enum type picks the table, so call sites need no template argument.
// Value 3 gives "hqprint"; a cast value of 5 throws.
std::string_view ToOpenXml(WordImageCompressionQuality value) {
  return GetToken(value);
}
// Value 2 gives "single". Art borders pass through the same overload, so 27 gives "apples".
std::string_view ToOpenXml(WordBorderStyle value) {
  return GetToken(value);
}
// Null stays null and does not become "nil", so the caller can tell "no style set" from an
// explicit empty border and leave the attribute out. A value that is set but out of range still
// throws.
std::optional<std::string_view> ToOpenXml(std::optional<WordBorderStyle> value) {
  if (!value) return std::nullopt;
  return GetToken(*value);
}
// Gives "sectEnd" for 0 and "docEnd" for 1.
std::string_view ToOpenXml(WordEndnotePosition value) {
  return GetToken(value);
}
// Value 2 gives "sectEnd", the same text that the endnote overload gives for 0; the static type of
// the argument decides.
std::string_view ToOpenXml(WordFootnotePosition value) {
  return GetToken(value);
}
// "none" is written as a token of its own for value 16; this function does not signal that the
// highlight should be removed.
std::string_view ToOpenXml(WordHighlightColor value) {
  return GetToken(value);
}
// Throws for a value of 3 or more; there is no silent fall back to "left" when writing.
std::string_view ToOpenXml(WordListLevelAlignment value) {
  return GetToken(value);
}
// Carries a missing alignment through as null, so the default "left" is not written out where
// nothing was set.
std::optional<std::string_view> ToOpenXml(std::optional<WordListLevelAlignment> value) {
  if (!value) return std::nullopt;
  return GetToken(*value);
}
// Writes "continue" explicitly for 0, although reading would also accept a missing token for it.
std::string_view ToOpenXml(WordCellMerge value) {
  return GetToken(value);
}
// Value 23 gives "bullet" and 62, the last one, gives "custom"; 63 throws.
std::string_view ToOpenXml(WordNumberFormat value) {
  return GetToken(value);
}
// Value 1 gives the short form "eachSect", ready to be stored as the attribute value.
std::string_view ToOpenXml(WordNoteNumberRestart value) {
  return GetToken(value);
}
// Value 5 gives "middleDot", the last leader in the table.
std::string_view ToOpenXml(WordTabLeader value) {
  return GetToken(value);
}
// Value 0 writes "clear", so a tab alignment left at its zero value does not come out as a left
// tab.
std::string_view ToOpenXml(WordTabAlignment value) {
  return GetToken(value);
}
// Its tokens coincide with those of the list level overload, but a bad value is reported as
// WordTableAlignment.
std::string_view ToOpenXml(WordTableAlignment value) {
  return GetToken(value);
}
// Value 1 gives "superscript" and 2 gives "subscript"; a swap of the two table entries would go
// unnoticed by the range check.
std::string_view ToOpenXml(WordVerticalTextPosition value) {
  return GetToken(value);
}
// Value 4 gives "auto" as text; the reader of the document decides what that means.
std::string_view ToOpenXml(WordVerticalCharacterAlignment value) {
  return GetToken(value);
}
// Returns the preset geometry name, for example "rect" for 4. A value of 187 or more throws, so a
// shape cannot be written with an unknown name.
std::string_view ToOpenXml(core::OfficePresetShapeType value) {
  return GetToken(value);
}
// Null gives "nil" (0). To keep a missing style apart from "nil", test the token before calling.
template <>
WordBorderStyle ToOfficeEnum<WordBorderStyle>(std::optional<std::string_view> token) {
  return FindToken<WordBorderStyle>(token);
}
// Null gives the section end; the optional variant below keeps null as null.
template <>
WordEndnotePosition ToOfficeEnum<WordEndnotePosition>(std::optional<std::string_view> token) {
  return FindToken<WordEndnotePosition>(token);
}
// Null means that the position was not stated. Any other unknown text still throws, so "optional"
// covers absence and not bad input.
template <>
std::optional<WordEndnotePosition> ToOfficeEnumOptional<WordEndnotePosition>(
    std::optional<std::string_view> token) {
  if (!token) return std::nullopt;
  // The token is known to be present here, so the table's default cannot come into play.
  return FindToken<WordEndnotePosition>(token);
}
// Reading "sectEnd" gives 2 through this specialisation and 0 through the endnote one, hence the
// explicit template argument at the call.
template <>
WordFootnotePosition ToOfficeEnum<WordFootnotePosition>(std::optional<std::string_view> token) {
  return FindToken<WordFootnotePosition>(token);
}
// Lets a caller see that no footnote position was given, where the plain conversion would report
// "pageBottom".
template <>
std::optional<WordFootnotePosition> ToOfficeEnumOptional<WordFootnotePosition>(
    std::optional<std::string_view> token) {
  if (!token) return std::nullopt;
  return FindToken<WordFootnotePosition>(token);
}
// Null gives black, and "none" gives 16. The match is case-sensitive, so "darkblue" throws while
// "darkBlue" gives 8.
template <>
WordHighlightColor ToOfficeEnum<WordHighlightColor>(std::optional<std::string_view> token) {
  return FindToken<WordHighlightColor>(token);
}
// Null gives "left"; "start" and "end" throw.
template <>
WordListLevelAlignment ToOfficeEnum<WordListLevelAlignment>(std::optional<std::string_view> token) {
  return FindToken<WordListLevelAlignment>(token);
}
// Pairs with the optional ToOpenXml overload for this enum: null survives a read and a write
// without turning into "left".
template <>
std::optional<WordListLevelAlignment> ToOfficeEnumOptional<WordListLevelAlignment>(
    std::optional<std::string_view> token) {
  if (!token) return std::nullopt;
  return FindToken<WordListLevelAlignment>(token);
}
// Null gives "tab", and "nothing" gives 2.
template <>
WordListLevelSuffix ToOfficeEnum<WordListLevelSuffix>(std::optional<std::string_view> token) {
  return FindToken<WordListLevelSuffix>(token);
}
// Separates a level that states no suffix from one that states "tab"; both would be 0 through the
// plain conversion.
template <>
std::optional<WordListLevelSuffix> ToOfficeEnumOptional<WordListLevelSuffix>(
    std::optional<std::string_view> token) {
  if (!token) return std::nullopt;
  return FindToken<WordListLevelSuffix>(token);
}
// Null gives "continue", which serves the merge element without a value. A caller must first make
// sure the element exists, because a null that stands for "no merge at all" would also come out as
// "continue".
template <>
WordCellMerge ToOfficeEnum<WordCellMerge>(std::optional<std::string_view> token) {
  return FindToken<WordCellMerge>(token);
}
// Throws on an unknown format, so it suits input that has to be valid; TryToOfficeEnum below takes
// the same tokens without throwing.
template <>
WordNumberFormat ToOfficeEnum<WordNumberFormat>(std::optional<std::string_view> token) {
  return FindToken<WordNumberFormat>(token);
}
// Three outcomes are possible: null for a missing token, the enum for a known one and an exception
// for an unknown one. The Try variant merges the unknown case into null instead.
template <>
std::optional<WordNumberFormat> ToOfficeEnumOptional<WordNumberFormat>(
    std::optional<std::string_view> token) {
  if (!token) return std::nullopt;
  return FindToken<WordNumberFormat>(token);
}
// Null gives "continuous" (0), and "eachPage" gives 2.
template <>
WordNoteNumberRestart ToOfficeEnum<WordNoteNumberRestart>(std::optional<std::string_view> token) {
  return FindToken<WordNoteNumberRestart>(token);
}
// Keeps an unstated restart rule apart from an explicit "continuous".
template <>
std::optional<WordNoteNumberRestart> ToOfficeEnumOptional<WordNoteNumberRestart>(
    std::optional<std::string_view> token) {
  if (!token) return std::nullopt;
  return FindToken<WordNoteNumberRestart>(token);
}
// Null and "none" both give 0, so the result alone does not tell whether a leader was stated.
template <>
WordTabLeader ToOfficeEnum<WordTabLeader>(std::optional<std::string_view> token) {
  return FindToken<WordTabLeader>(token);
}
// Null gives "clear" (0). "decimal" gives 6 here, while the number format conversion gives 0 for
// the same text.
template <>
WordTabAlignment ToOfficeEnum<WordTabAlignment>(std::optional<std::string_view> token) {
  return FindToken<WordTabAlignment>(token);
}
// Null gives "baseline" (0), so text without the setting needs no special case at the call.
template <>
WordVerticalTextPosition ToOfficeEnum<WordVerticalTextPosition>(std::optional<std::string_view> token) {
  return FindToken<WordVerticalTextPosition>(token);
}
// Null gives "top" (0), and "baseline" gives 2, unlike the conversion just above.
template <>
WordVerticalCharacterAlignment ToOfficeEnum<WordVerticalCharacterAlignment>(
    std::optional<std::string_view> token) {
  return FindToken<WordVerticalCharacterAlignment>(token);
}
// Null gives portrait and "landscape" gives 1; other text, including "Landscape" with a capital,
// throws.
template <>
core::OfficePageOrientation ToOfficeEnum<core::OfficePageOrientation>(std::optional<std::string_view> token) {
  return FindToken<core::OfficePageOrientation>(token);
}

// For input in which an unfamiliar number format must not stop the work: null tells the caller to
// choose its own fallback. It takes a view that must be present, so a missing attribute has to be
// handled before the call.
template <>
std::optional<WordNumberFormat> TryToOfficeEnum<WordNumberFormat>(std::string_view token) noexcept {
  return TryFindToken<WordNumberFormat>(token);
}
// "space" gives 1, while an unknown suffix gives null and not "tab"; applying a default is left to
// the caller.
template <>
std::optional<WordListLevelSuffix> TryToOfficeEnum<WordListLevelSuffix>(std::string_view token) noexcept {
  return TryFindToken<WordListLevelSuffix>(token);
}

}  // namespace WordOpenXmlValueTypeExtensions
}  // namespace marlune::word
