#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/discovery/PdfFontFamilySubstitution.h"
#include "core/fonts/faces/PdfFontMembershipMap.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "core/office/themes/OfficeTheme.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "core/text/shaping/PdfTextShapingMode.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"
#include "pdf/model/blocks/PdfInstanceId.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"
#include "pdf/model/fonts/PdfEmbeddedFont.h"
#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/fonts/PdfTextFallbackFeatures.h"
#include "pdf/model/forms/PdfFormFieldTextAlignment.h"
#include "pdf/model/images/PdfImageOptimizationOptions.h"
#include "pdf/model/images/PdfImageStyle.h"
#include "pdf/model/options/PdfComplianceMetadata.h"
#include "pdf/model/options/PdfEmbeddedFile.h"
#include "pdf/model/options/PdfViewerPreferencesOptions.h"
#include "pdf/model/report/PdfConversionWarning.h"
#include "pdf/model/report/PdfFontEmbeddingDiagnostic.h"
#include "pdf/model/report/PdfGeneratedFontComplianceEvidence.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"
#include "pdf/model/running/PdfPageLabelRange.h"
#include "pdf/model/running/PdfPageNumberStyle.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/text/PdfHeadingStyle.h"
#include "pdf/model/text/PdfParagraphModes.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::core::fonts {
class PdfTrueTypeFontProgram;
}

namespace marlune::core::text {
class IOfficeTextShapingProvider;
}

namespace marlune::core::drawing {
class OfficeDrawingText;
}

namespace marlune::core::fonts {
class OfficeFontFaceCollection;
}

namespace marlune::pdf {

class PdfConversionReport;
class PdfHeaderFooterImage;
class PdfTheme;
struct PdfAIdentification;
struct PdfUaIdentification;
struct PdfXIdentification;
struct PdfOutputIntent;
struct PdfOpenAction;
struct PdfEncryptionOptions;
struct PdfPortfolio;
struct PdfPageBorder;
struct PdfPageBackgroundImage;
struct PdfPageBackgroundShape;
struct PdfPrintProductionPageBoxes;
class PdfHeaderFooterShape;
class PdfImageWatermark;
class PdfTextWatermark;
class PdfTextEncodingDiagnostic;
class PdfTextShapingDiagnostic;

enum class PdfPageParity : std::int32_t { Odd = 0, Even = 1 };
enum class PdfObjectSerializationMode : std::int32_t { Buffered = 0, ForwardOnly = 1 };
enum class PdfFileVersion : std::int32_t { Pdf14 = 0, Pdf15 = 1, Pdf16 = 2, Pdf17 = 3, Pdf20 = 4 };
enum class PdfComplianceProfile : std::int32_t {
  None = 0,
  PdfA2B,
  PdfA2U,
  PdfA2A,
  PdfA3B,
  PdfA3U,
  PdfA3A,
  PdfUa1,
  FacturX,
  Zugferd,
  PdfA4,
  PdfA4E,
  PdfA4F,
  PdfUa2,
  PdfX1A2003,
  PdfX4,
};
enum class PdfTaggedStructureMode : std::int32_t { None = 0, CatalogMarkers = 1 };
enum class PdfCatalogPageMode : std::int32_t {
  UseNone = 0,
  UseOutlines,
  UseThumbs,
  FullScreen,
  UseOC,
  UseAttachments
};
enum class PdfCatalogPageLayout : std::int32_t {
  SinglePage = 0,
  OneColumn,
  TwoColumnLeft,
  TwoColumnRight,
  TwoPageLeft,
  TwoPageRight
};
enum class PdfTrappingStatus : std::int32_t { Unknown = 0, False = 1, True = 2 };
enum class PdfBlackPreservationMode : std::int32_t { None = 0, PureBlack = 1, NeutralAxis = 2 };

// Where a caller allows a text to break: each position p breaks before the
// UTF-16 unit at p. Positions outside the text, or between the halves of a
// surrogate pair, are ignored.
using PdfTextLineBreakCallback = std::function<std::vector<std::size_t>(std::u16string_view text)>;
using PdfTextHyphenationCallback = std::function<std::vector<std::size_t>(std::u16string_view text)>;

// The option record that shapes one PDF. Shared by pointer; an independent
// copy comes only from Clone or CreateDocumentSnapshot. Setters check before
// they store. Running header and footer content is held per side (header,
// footer) and variant (default, first page, even pages).
// Outlines stroked around what the layout placed, to check a layout by
// eye: the boxes of flow objects (pictures, shapes and drawings of the
// flow) and of page canvas items; table rows outlined, their first
// baselines ruled and their inner column rules drawn in blue.
struct PdfDebugOptions {
  bool DrawFlowObjectBoxes = false;
  bool DrawCanvasItemBoxes = false;
  bool DrawTableRowOutlines = false;
  bool DrawTableBaselines = false;
  bool DrawTableColumns = false;
};

class PdfCreateOptions {
 public:
  static constexpr std::int64_t kDefaultObjectBufferMemoryLimitBytes = 16 * 1024 * 1024;
  static constexpr std::int64_t kDefaultPageContentMemoryLimitBytes = 4 * 1024 * 1024;
  static constexpr std::int64_t kDefaultMaxEmbeddedFileBytes = 128LL * 1024 * 1024;
  static constexpr std::int64_t kDefaultMaxTotalEmbeddedFileBytes = 256LL * 1024 * 1024;

  PdfCreateOptions();

  // Geometry.
  core::OfficeLength PageWidth() const noexcept { return pageWidth_; }
  core::OfficeLength PageHeight() const noexcept { return pageHeight_; }
  void SetPageSize(const PdfPageSize& size);
  core::OfficeLength MarginLeft() const;
  core::OfficeLength MarginRight() const;
  core::OfficeLength MarginTop() const;
  core::OfficeLength MarginBottom() const;
  void SetMargins(const PdfPageMargins& margins);
  void SetMarginTop(core::OfficeLength value) { margins_[1] = value; }
  void SetMarginBottom(core::OfficeLength value) { margins_[3] = value; }
  bool MirrorMargins = false;
  const std::optional<PdfPageParity>& PageStartParity() const noexcept { return pageStartParity_; }
  void SetPageStartParity(std::optional<PdfPageParity> value);
  bool UsePageNumberForStartParity = false;

  // Output and limits.
  bool CompressContentStreams() const noexcept { return compressContentStreams_; }
  void SetCompressContentStreams(bool value) noexcept;
  bool HasExplicitCompressContentStreams() const noexcept { return explicitCompress_; }
  PdfObjectSerializationMode ObjectSerializationMode() const noexcept { return serializationMode_; }
  void SetObjectSerializationMode(PdfObjectSerializationMode value);
  std::int64_t ObjectBufferMemoryLimitBytes() const noexcept { return objectBufferLimit_; }
  void SetObjectBufferMemoryLimitBytes(std::int64_t value);
  std::int64_t PageContentMemoryLimitBytes() const noexcept { return pageContentLimit_; }
  void SetPageContentMemoryLimitBytes(std::int64_t value);
  const std::optional<std::int32_t>& MaxGeneratedPages() const noexcept { return maxGeneratedPages_; }
  void SetMaxGeneratedPages(std::optional<std::int32_t> value);
  const std::optional<std::int64_t>& MaxGeneratedOutputBytes() const noexcept {
    return maxGeneratedOutputBytes_;
  }
  void SetMaxGeneratedOutputBytes(std::optional<std::int64_t> value);
  std::int64_t MaxEmbeddedFileBytes() const noexcept { return maxEmbeddedFileBytes_; }
  void SetMaxEmbeddedFileBytes(std::int64_t value);
  std::int64_t MaxTotalEmbeddedFileBytes() const noexcept { return maxTotalEmbeddedFileBytes_; }
  void SetMaxTotalEmbeddedFileBytes(std::int64_t value);
  // Attached files; none by default. Each must fit MaxEmbeddedFileBytes and
  // all together MaxTotalEmbeddedFileBytes: a limit's setter checks them
  // against its new value before it stores, and Validate and Clone check
  // them again; Validate also refuses a blank or repeated file name. The
  // entries are the caller's until Clone copies them. The writer attaches
  // each under its name.
  const std::optional<PdfEmbeddedFileList>& EmbeddedFiles() const noexcept { return embeddedFiles_; }
  void SetEmbeddedFiles(std::optional<PdfEmbeddedFileList> files) { embeddedFiles_ = std::move(files); }
  // A copy of each attached file; empty without attachments. A null entry
  // is an ArgumentNullError ("EmbeddedFiles").
  PdfEmbeddedFileList EmbeddedFileSnapshots() const;

  // Document-level switches and catalog settings.
  bool IncludeXmpMetadata = false;
  bool IncludePageLabels = false;
  std::optional<std::u16string> PageLabelPrefix;
  bool IncludeLayoutPageNumberLabels = false;
  std::optional<PdfPageNumberStyle> LayoutPageNumberStyle;
  bool LayoutPageNumberStyleUnsupported = false;
  bool FlattenVisualAnnotations = false;
  PdfFileVersion FileVersion = PdfFileVersion::Pdf14;
  PdfComplianceProfile ComplianceProfile = PdfComplianceProfile::None;
  PdfTaggedStructureMode TaggedStructureMode = PdfTaggedStructureMode::None;
  std::optional<std::u16string> Language;
  std::optional<std::u16string> TextShapingLanguageOverride;
  std::optional<std::u16string> CatalogUriBase;
  // Placement-aware shrinking of pictures when the file is written; none
  // writes every picture as prepared. Clones share it.
  std::shared_ptr<const PdfImageOptimizationOptions> ImageOptimization;
  PdfBlackPreservationMode BlackPreservationMode = PdfBlackPreservationMode::NeutralAxis;
  bool ConvertVectorColorsToPdfXPrintCondition = false;
  bool ConvertRasterImagesToPdfXPrintCondition = false;
  bool FlattenRasterTransparencyForPdfX = false;
  std::optional<core::OfficeColor> PdfXTransparencyBackground;
  void SetPageLabelRanges(std::vector<PdfPageLabelRange> ranges) { pageLabelRanges_ = std::move(ranges); }
  // In start-page order (stable).
  std::vector<PdfPageLabelRange> PageLabelRangeSnapshots() const;
  const std::optional<PdfCatalogPageMode>& CatalogPageMode() const noexcept { return catalogPageMode_; }
  void SetCatalogPageMode(std::optional<PdfCatalogPageMode> value);
  const std::optional<PdfCatalogPageLayout>& CatalogPageLayout() const noexcept { return catalogPageLayout_; }
  void SetCatalogPageLayout(std::optional<PdfCatalogPageLayout> value);
  const std::optional<PdfFormFieldTextAlignment>& AcroFormDefaultTextAlignment() const noexcept {
    return acroFormAlignment_;
  }
  void SetAcroFormDefaultTextAlignment(std::optional<PdfFormFieldTextAlignment> value);
  std::int32_t OutlineExpansionLevel() const noexcept { return outlineExpansionLevel_; }
  void SetOutlineExpansionLevel(std::int32_t value);
  const std::optional<PdfTrappingStatus>& TrappingStatus() const noexcept { return trappingStatus_; }
  void SetTrappingStatus(std::optional<PdfTrappingStatus> value);
  std::int32_t PdfXRenderingIntent() const noexcept { return pdfXRenderingIntent_; }
  void SetPdfXRenderingIntent(std::int32_t value);
  // Production metadata starts out pending: the document completes it with
  // the time of creation unless a caller stored a record (or none) first.
  std::optional<PdfXProductionMetadata> PdfXProductionMetadataSnapshot() const { return pdfXProduction_; }
  void SetPdfXProductionMetadata(std::optional<PdfXProductionMetadata> value);
  void MaterializeAutomaticPdfXProductionMetadata();
  bool HasPdfXProductionMetadataConfiguration() const noexcept {
    return pdfXProductionPending_ || pdfXProduction_.has_value();
  }
  std::optional<PdfElectronicInvoiceMetadata> ElectronicInvoiceMetadataSnapshot() const {
    return electronicInvoice_;
  }
  void SetElectronicInvoiceMetadata(std::optional<PdfElectronicInvoiceMetadata> value) {
    electronicInvoice_ = std::move(value);
  }
  // True when the file is prepared for an archival, print or e-invoice
  // standard, none of which allows standard encryption.
  bool HasComplianceGroundworkThatProhibitsEncryption() const noexcept;
  // Refuses encryption (when given) beside that groundwork.
  void ValidateOutputEncryption(const PdfEncryptionOptions* encryption) const;
  // Slots for objects no part of this system creates: each stays null, and
  // so does a clone's.
  std::shared_ptr<const PdfAIdentification> PdfAIdentificationSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfUaIdentification> PdfUaIdentificationSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfXIdentification> PdfXIdentificationSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfOutputIntent> OutputIntentSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfOpenAction> OpenActionSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfEncryptionOptions> EncryptionSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfPortfolio> PortfolioSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfPageBorder> PageBorderSnapshot() const noexcept { return nullptr; }
  std::shared_ptr<const PdfPageBackgroundImage> PageBackgroundImageSnapshot() const noexcept {
    return nullptr;
  }
  std::vector<std::shared_ptr<const PdfPageBackgroundShape>> PageBackgroundShapeSnapshots() const {
    return {};
  }
  // Trim, bleed and art boxes for print; nothing creates them, so the slot
  // stays null. Clones share it.
  std::shared_ptr<const PdfPrintProductionPageBoxes> PrintProductionPageBoxes;
  const std::shared_ptr<const PdfPrintProductionPageBoxes>& PrintProductionPageBoxesSnapshot()
      const noexcept {
    return PrintProductionPageBoxes;
  }
  // The callback edits a copy (or new preferences), which then replaces the
  // stored ones.
  PdfCreateOptions& ConfigureViewerPreferences(
      const std::function<void(PdfViewerPreferencesOptions&)>& configure);
  std::shared_ptr<PdfViewerPreferencesOptions> ViewerPreferencesSnapshot() const;

  // Text defaults (effective getters follow the theme while theme defaults
  // are on and the value was not set explicitly).
  // With theme defaults on, unless set explicitly or the fonts are
  // configured (HasDocumentFontConfiguration), the theme's body face.
  PdfStandardFont DefaultFont() const;
  void SetDefaultFont(PdfStandardFont value);
  bool HasExplicitDefaultFont() const noexcept { return explicitDefaultFont_; }
  core::OfficeLength DefaultFontSize() const;
  void SetDefaultFontSize(core::OfficeLength value);
  std::optional<core::OfficeColor> DefaultTextColor() const;
  void SetDefaultTextColor(std::optional<core::OfficeColor> value) { defaultTextColor_ = std::move(value); }
  PdfTextWhitespaceMode TextWhitespaceMode() const noexcept { return whitespaceMode_; }
  void SetTextWhitespaceMode(PdfTextWhitespaceMode value);
  bool HasExplicitTextWhitespaceMode() const noexcept { return explicitWhitespace_; }
  bool SplitWordsAtLineEnd = true;
  bool UseFontUnitMetrics = false;
  bool OutlinesFromHeadings = false;
  const PdfTextRun::FeatureSettingsPtr& DefaultFontFeatureSettings() const noexcept {
    return featureSettings_;
  }
  void SetDefaultFontFeatureSettings(PdfTextRun::FeatureSettingsPtr value);
  core::text::PdfTextShapingMode TextShapingMode() const noexcept { return shapingMode_; }
  void SetTextShapingMode(core::text::PdfTextShapingMode value);
  // An outside shaping engine, compared by identity; none shapes with the
  // built-in path.
  std::shared_ptr<const core::text::IOfficeTextShapingProvider> TextShapingProvider;
  // Soft line breaks: a token wider than its line is cut there first. None
  // (the default) allows no such breaks. Clones share it.
  PdfTextLineBreakCallback TextLineBreakCallback;
  // Hyphenation points: a word cut there ends its line with "-". None (the
  // default) hyphenates nothing. Clones share it.
  PdfTextHyphenationCallback TextHyphenationCallback;
  // Turns automatic hyphenation on: TextHyphenationCallback becomes the
  // Liang hyphenation of the words of a text by the built-in English and
  // German patterns, in the language given (a language tag) or, when none is
  // given, in Language as it stands when a text is hyphenated. Other
  // languages get no points. Copies keep it on, each reading its own
  // Language.
  PdfCreateOptions& UseAutomaticHyphenation(std::optional<std::u16string> language = std::nullopt);
  bool AutomaticHyphenation() const noexcept { return automaticHyphenation_; }
  const std::optional<std::u16string>& HyphenationLanguage() const noexcept { return hyphenationLanguage_; }
  const std::string& DiagnosticsSource() const noexcept { return diagnosticsSource_; }
  // The report findings go to: none in a measurement snapshot, else the
  // report set with ReportDiagnosticsTo, else the report of the output
  // scope in force.
  const std::shared_ptr<PdfConversionReport>& ReportInEffect() const noexcept;
  const std::shared_ptr<PdfConversionReport>& DiagnosticsReport() const noexcept {
    return diagnosticsReport_;
  }
  // Attaches the report (null: ArgumentNullError "report"); a blank source
  // name becomes "Vantrelox.Pdf". The warnings reported so far are
  // forgotten, so each distinct one reaches the new report once. A
  // measurement snapshot takes the source but keeps no report.
  PdfCreateOptions& ReportDiagnosticsTo(std::shared_ptr<PdfConversionReport> report,
                                        const std::string& source);
  // A copy for measuring text (a Clone, so with its own program caches and
  // reported keys) that never reports: its copies do not either.
  std::shared_ptr<PdfCreateOptions> CreateTextMeasurementSnapshot() const;
  bool DiagnosticsSuppressed() const noexcept { return diagnosticsSuppressed_; }
  // Findings go to the attached report under DiagnosticsSource; without a
  // report nothing is recorded. Layout warnings are reported once per
  // distinct code, location and message.
  void AddTextDiagnostics(const std::vector<PdfTextEncodingDiagnostic>& diagnostics);
  void AddTextDiagnostics(const std::shared_ptr<const std::vector<PdfTextEncodingDiagnostic>>& diagnostics);
  // Text written in a simplified form by the run (text, fontName,
  // isOpenTypeCff), each finding reported once per code, location and
  // script. With OpenType shaping or a shaping provider, and
  // skipProviderCovered, the findings shaping takes care of are dropped;
  // so is a finding IsCoveredTextShapingDiagnostic clears.
  void AddTextShapingDiagnostics(const std::vector<PdfTextShapingDiagnostic>& diagnostics,
                                 std::u16string_view text, const std::string& fontName, bool isOpenTypeCff,
                                 bool skipProviderCovered);
  // Right-to-left layout, complex scripts, ligatures and marks: what a
  // shaping provider takes care of (line breaking by dictionary it does not).
  static bool IsProviderCoveredDiagnostic(const PdfTextShapingDiagnostic& diagnostic);
  // Whether another mechanism already takes care of the finding of the run:
  // default-font embedding (its ligatures), the presentation forms of mode
  // 1, or the shaping recorded for the run just before (ligatures of the
  // last ligature-only run, provider-covered findings of a run the provider
  // shaped or of the last run shaped without one).
  bool IsCoveredTextShapingDiagnostic(const PdfTextShapingDiagnostic& diagnostic, bool isOpenTypeCff,
                                      const std::string& fontName, std::u16string_view text);
  // A set line-break callback takes care of script line breaking (a
  // "unsupported-script-specific-line-breaking" finding) in a text where it
  // gives a valid break.
  bool IsCoveredByTextLineBreakCallback(const PdfTextShapingDiagnostic& diagnostic,
                                        std::u16string_view text) const;
  // TextLineBreakCallback gives the text a position inside it that does not
  // split a surrogate pair.
  bool HasValidTextLineBreakPoint(std::u16string_view text) const;
  // "cff" or "ttf", "|", the font name, "|", the text (UTF-8).
  static std::string BuildProviderShapedTextRunKey(std::u16string_view text, const std::string& fontName,
                                                   bool isOpenTypeCff);
  // Only with a shaping provider or OpenType shaping, for a non-empty text.
  void RecordProviderShapedTextRun(std::u16string_view text, const std::string& fontName, bool isOpenTypeCff,
                                   bool ligatureOnly);
  using ShapedRunRecorder = std::function<void(std::u16string_view text, const std::string& fontName,
                                               bool isOpenTypeCff, bool ligatureOnly)>;
  // RecordProviderShapedTextRun of this object, made once; copies make their
  // own.
  const ShapedRunRecorder& RecordProviderShapedTextRunDelegate();
  // Severity Information, loss not assessed.
  void AddUnassessedLayoutWarning(const std::string& code, const std::string& location,
                                  const std::string& message);
  // The warning carries a layout record of the kind, with the bounds given
  // in points (all four or none make bounds).
  void AddLayoutDiagnostic(const std::string& code, const std::string& location, const std::string& message,
                           PdfLayoutDiagnosticKind kind, PdfConversionWarningSeverity severity,
                           std::optional<double> x = {}, std::optional<double> y = {},
                           std::optional<double> width = {}, std::optional<double> height = {});

  // Default-font embedding: each standard family without a registration is
  // backed by an installed family, searched when one of its faces is first
  // looked up (the slot look-ups below resolve it).
  // None: no debug outlines.
  std::optional<PdfDebugOptions> Debug;
  bool DefaultFontEmbeddingEnabled = true;
  bool DefaultFontEmbeddingAutomatic() const noexcept { return defaultFontEmbeddingAutomatic_; }
  // The design theme of new documents' defaults and of the default fonts;
  // none means the built-in default theme. Clones share it.
  std::shared_ptr<const core::OfficeTheme> Theme;
  void ApplyDefaultFontEmbedding(bool automatic);
  // All pending slots, or those up to the face's slot in the order
  // Helvetica, TimesRoman, Courier.
  void ResolvePendingDefaultFontFamilies(std::optional<PdfStandardFont> forFace = {});
  // The installed families tried for a slot, in order.
  static std::vector<std::string> EnumerateDefaultFontFamilyCandidates(PdfStandardFont slot, bool automatic,
                                                                       const core::OfficeTheme* theme);
  // Warns once per family and report about standard families whose text is
  // written with the viewer's non-embedded font.
  void ReportNonEmbeddedStandardFonts(const std::vector<PdfGeneratedFontComplianceEvidence>& usages);

  // Embedded font files are Flate-compressed.
  bool CompressFontStreams = true;
  // The font file an OpenType/CFF font embeds: the writer prefers its
  // CID-keyed CFF subset; tests compare the page with the other forms.
  enum class OpenTypeCffFontFile { CidKeyed, Compact, Whole };
  OpenTypeCffFontFile OpenTypeCffFontFileForm = OpenTypeCffFontFile::CidKeyed;
  // Each plain standard font object carries a WinAnsi ToUnicode map.
  bool IncludeStandardFontToUnicodeMaps = false;
  // Font programs for writing, parsed once per face and options object and
  // then collecting the glyph usage of every page: TrueType, or OpenType/CFF
  // (a PdfOpenTypeCffFontProgram) for "OTTO" bytes. None for a face without
  // a registration; parse errors pass through.
  using TrueTypeProgramPtr = std::shared_ptr<core::fonts::PdfTrueTypeFontProgram>;
  static bool IsOpenTypeCffFontData(const std::string& data) noexcept;
  TrueTypeProgramPtr TryGetEmbeddedStandardFontProgramForGeneration(PdfStandardFont face);
  // The named face's file (the nearest style the family has) and the name it
  // is written under (none with program font names); false when the family
  // is not registered.
  bool TryGetNamedFontData(const core::fonts::PdfNamedFontFace& face, PdfEmbeddedFont::Bytes& data,
                           std::optional<std::string>& fontName) const;
  TrueTypeProgramPtr TryGetNamedFontProgramForGeneration(const core::fonts::PdfNamedFontFace& face);
  // For measurement: a program that fails to parse is reported once and
  // marked failed, and the face then measures with the standard font. The
  // generation look-ups above report such a failure too, then rethrow it.
  TrueTypeProgramPtr TryGetEmbeddedStandardFontProgram(PdfStandardFont face);
  TrueTypeProgramPtr TryGetNamedFontProgram(const core::fonts::PdfNamedFontFace& face);
  // Clears the glyph usage of every cached program (before each write).
  void ResetEmbeddedFontProgramUsage();
  // Carries the glyph usage of a copy's programs into this object's programs.
  void MergeFontProgramUsageFrom(PdfCreateOptions& other);
  // Whether the writer must embolden or slant the face's program.
  bool NeedsSyntheticBold(PdfStandardFont face);
  bool NeedsSyntheticOblique(PdfStandardFont face);
  bool NeedsSyntheticBold(const core::fonts::PdfNamedFontFace& face) const;
  bool NeedsSyntheticOblique(const core::fonts::PdfNamedFontFace& face) const;
  // Each finding reaches the report once per face, code, font name and
  // format; named faces report under Helvetica.
  void AddFontDiagnostics(PdfStandardFont face, const std::vector<PdfFontEmbeddingDiagnostic>& diagnostics);
  // A "font-embedding-cost" warning for one written font file; only with
  // an attached report, never de-duplicated.
  void ReportFontEmbedding(const std::string& location, const std::string& fontName,
                           const std::string& format, std::int32_t fontFileObjectId,
                           std::int64_t originalFontBytes, std::int64_t embeddedFontFileBytes,
                           std::int64_t embeddedStreamBytes, bool compressed,
                           const std::string& embeddingMode);

  // Font families in the three standard slots. A slot is named by its base
  // face (Helvetica, TimesRoman, Courier); its four faces are registered in
  // the order Regular, Bold, Italic, BoldItalic.
  using FontFamilyPtr = std::shared_ptr<const core::fonts::PdfEmbeddedFontFamily>;
  std::map<PdfStandardFont, PdfEmbeddedFontPtr> EmbeddedFonts();
  // Replaces the face's registration unless an equal one is held already.
  PdfCreateOptions& RegisterEmbeddedFont(PdfEmbeddedFontPtr font);
  PdfEmbeddedFontPtr TryGetEmbeddedStandardFont(PdfStandardFont face);
  bool HasEmbeddedStandardFontFamily(PdfStandardFont face);
  bool HasEmbeddedFontInFamily(PdfStandardFont face);
  // The face's family holds an embedded font the caller registered (its
  // coverage is then its own choice), not one text fallbacks put there.
  bool HasCallerOwnedEmbeddedFontFamily(PdfStandardFont face);
  // The family registered in the face's slot, from its Regular face's name
  // without a "-Regular" suffix; none when unregistered or unnamed.
  std::optional<std::string> GetEmbeddedFontFamilyName(PdfStandardFont face);
  bool EmbeddedFontFamilySlotMatches(PdfStandardFont face, const std::string& familyName);
  bool TryResolveEmbeddedFontFamilySlot(const std::string& familyName, PdfStandardFont& slot);
  // A null family raises ArgumentNullError "fontFamily". Missing styles fall
  // back to the nearest file with the synthetic style marked.
  PdfCreateOptions& RegisterFontFamily(PdfStandardFont slot, FontFamilyPtr family);
  // Loads the installed family (or a document substitute) and registers it in
  // the face's slot, reporting the substitute; nothing for a blank text or
  // without embedding.
  void RegisterOfficeFontFamily(const std::string& familyText, bool embed, PdfStandardFont face);
  // The first installed candidate of the text, else the first installed
  // document substitute of a candidate, else none.
  static FontFamilyPtr TryLoadOfficeFontFamily(const std::string& familyText);
  // Spaces and hyphens removed, case kept (compare ignoring case).
  static std::string NormalizeOfficeFontFamilyKey(std::string_view name);
  // Trimmed and upper-cased per code point.
  static std::string NormalizeNamedFontFamilyKey(std::string_view name);
  static std::string QuoteFontFamilyName(std::string_view name);
  // At most 32 names of at most 256 characters; semicolons separate too.
  static std::shared_ptr<const std::vector<std::string>> EnumerateOfficeFontFamilyCandidates(
      std::string_view familyText);

  // Slot choice for one registration pass; sets hold base faces.
  using FontSlotSet = std::set<PdfStandardFont>;
  // The slots of the default, header and footer fonts (when asked), then of
  // every registered face.
  FontSlotSet CreateRegisteredFontFamilySlots(bool includeConfiguredFonts);
  // Adds the face's slot; a null set is an ArgumentNullError
  // ("registeredFontSlots").
  static void AddRegisteredFontFamilySlot(FontSlotSet* registeredFontSlots, PdfStandardFont face);
  // The family's natural slot while free, else the first free slot of
  // TimesRoman, Courier, Helvetica; false and Helvetica when none is free.
  static bool TrySelectAvailableFontFamilySlot(const std::string& familyName,
                                               const FontSlotSet& registeredSlots, PdfStandardFont& slot);
  // A slot already holding the family, else the family's standard slot
  // (registering the family there when the set gains it).
  bool TryRegisterMappedOfficeFontFamily(const std::string& familyText, PdfStandardFont& slot, bool embed,
                                         FontSlotSet& registeredSlots);
  // Makes an Office family the default font (and the header and footer
  // fonts unless set explicitly), registering the installed family in its
  // mapped slot or a free one; false when nothing changes hands.
  bool TryUseInheritedOfficeFontFamily(const std::string& familyText, bool useEmptySlotSet,
                                       bool requireInstalledFamily, bool embed);
  // Makes an Office family the default, header and footer font; false when
  // nothing changed (or, when asked, when the default has no embedded family).
  bool TryUseOfficeFontFamilyCore(const std::string& familyText, bool embed, bool requireEmbedded);
  // Header and footer follow the face's slot unless set explicitly; neither
  // marks them explicit nor raises the font revision.
  void ApplyInheritedFontFamily(PdfStandardFont face);
  bool HasEmbeddedFontMappings();
  // True when the default font was set explicitly, or fonts are registered,
  // substituted or given fallbacks.
  bool HasDocumentFontConfiguration();
  // Office family keys keep their case and compare without regard to it.
  struct OfficeFontFamilyKeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  using OfficeFontFamilyKeySet = std::set<std::string, OfficeFontFamilyKeyLess>;
  // Whether the set gains the key of the trimmed family (the selector's
  // key when given); false for a blank text.
  static bool TryAddOfficeFontFamilyKey(
      const std::string& familyText, OfficeFontFamilyKeySet& registeredFamilies, std::string& trimmedFamily,
      const std::function<std::string(const std::string&)>& keySelector = {});
  // Face value, name, data length and both synthetic flags of every
  // registration, joined by "|".
  std::string CaptureEmbeddedFontState();
  // Faces drawing texts may be written in; none leaves every drawing text
  // its font. No conversion sets them. Clones take their own copy.
  std::shared_ptr<const core::fonts::OfficeFontFaceCollection> FontFaces;
  // The text in the face FontFaces resolves for its family, style and
  // characters when that face belongs to a rendering-profile family (its
  // family name and bold and italic bits in place of the text's); else
  // the text itself.
  std::shared_ptr<const core::drawing::OfficeDrawingText> ResolveDrawingFont(
      const std::shared_ptr<const core::drawing::OfficeDrawingText>& text) const;

  // Font families registered under their own name (at most 64) and the
  // family substitutions that redirect a document family to one of them.
  static constexpr std::size_t kMaxNamedFontFamilies = 64;
  // In ascending name order, ignoring case.
  std::vector<FontFamilyPtr> NamedFontFamilies() const;
  // A 65th family raises InvalidOperationError.
  PdfCreateOptions& RegisterNamedFontFamily(FontFamilyPtr family);
  bool TryRegisterNamedFontFamily(FontFamilyPtr family);
  // Loads an installed family for the text, registers it by name and reports
  // the substitute; false when nothing is installed or the limit is reached.
  bool TryRegisterNamedOfficeFontFamily(const std::string& familyText,
                                        std::optional<std::string>& familyName);
  bool TryResolveNamedOfficeFontFamily(const std::string& familyText,
                                       std::optional<std::string>& familyName) const;
  // Candidate by candidate: a profile-owned family of the candidate's name,
  // a configured substitution whose target is registered (when asked), then
  // the candidate itself.
  FontFamilyPtr TryGetNamedFontFamily(const std::string& familyText, bool useSubstitutions) const;
  // The face, in the given style, of the family TryGetNamedFontFamily finds
  // for the text; none when it finds no family. A face is never built
  // without a key and a name (ArgumentError on "familyKey" or "familyName").
  std::optional<core::fonts::PdfNamedFontFace> TryResolveNamedFontFace(const std::string& familyText,
                                                                       bool useSubstitutions, bool bold,
                                                                       bool italic) const;
  // The same for a run's family text, substitutions included, through the
  // answers TryGetNamedFontFamilyForRun keeps.
  std::optional<core::fonts::PdfNamedFontFace> TryResolveNamedFontFace(const std::u16string& familyText,
                                                                       bool bold, bool italic);
  // Whether the family the caller registered for the text (under one of its
  // candidates or as a candidate's substitute) writes its text before any
  // fallback is looked at; false for a blank text.
  bool ShouldPreferSelectedCallerFamily(const std::string& familyText) const;
  // The family a run's family text resolves to (substitutions included) and
  // its key. Layout asks this for every measurement, so the answer is kept
  // per text until a named family or a substitution is registered. Null
  // when no registered family matches.
  struct NamedFontFamilyMatch {
    FontFamilyPtr Family;
    std::string Key;
  };
  const NamedFontFamilyMatch* TryGetNamedFontFamilyForRun(const std::u16string& familyText);

  // Text fallbacks: installed families that write what the runs' own faces
  // lack. With the Latin feature, a reserved Helvetica that holds no font
  // gets the first installed Latin family, and so does a default font whose
  // slot is neither reserved nor configured (it becomes the default, header
  // and footer font). Unless fallbacks are installed already, the built-in
  // lists of the requested features are then searched for families that
  // add coverage of the text (at most 6), registered as named families;
  // text with no character to cover takes the lists' first installed
  // families, bound to free slots. With the monospace feature, a Courier
  // that is not configured and holds no font gets the first installed
  // monospace family. Nothing happens without `embed` or without features.
  // The configured fonts are the default, header and footer fonts when
  // `reserveConfiguredFonts` is set. A null slot set is an
  // ArgumentNullError ("reservedFontSlots").
  PdfCreateOptions& UseTextFallbacks(PdfTextFallbackFeatures features, const std::u16string& text,
                                     bool reserveConfiguredFonts, bool embed,
                                     const FontSlotSet* reservedFontSlots);
  // Installs the candidates as the fallback set (SetCallerEmbeddedFontFallbacks).
  PdfCreateOptions& RegisterEmbeddedFontFallbacks(const PdfEmbeddedFontFallbackSet& fallbacks);
  // Null removes the set in force, the families it promoted and the slots
  // that still hold its candidates. Otherwise a copy of the set is
  // installed in place of the previous one (released so): a named set with
  // its names made free of the document's families, each candidate
  // registered as a named family with its plan (more than 64 named families
  // after the change is an InvalidOperationError before anything changes);
  // a slot set with each candidate registered in its slot unless the slot's
  // family holds an embedded font already.
  PdfCreateOptions& SetCallerEmbeddedFontFallbacks(const PdfEmbeddedFontFallbackSet* fallbacks);

  // Slot fallbacks: the base slots whose faces hold a fallback candidate,
  // as long as nothing else registers a face there.
  const FontSlotSet& FallbackFontSlots() const noexcept { return fallbackFontSlots_; }
  // The candidate's four faces in the slot's family (GetSlotFace), each
  // named "<font name>-<face>" unless the family keeps its programs' names;
  // the slot becomes a fallback slot.
  void RegisterFallbackFontFamily(PdfStandardFont slot, const PdfEmbeddedFontFallbackCandidate& candidate);
  // The slot is a fallback slot, and every face registered there is the
  // candidate's (name, synthetic styles and bytes), at least one.
  bool IsRegisteredFallbackFontFamily(PdfStandardFont slot,
                                      const PdfEmbeddedFontFallbackCandidate& candidate);
  // The fallback slots generated text was written in (by the face's slot).
  // The set is the one piece of font state guarded for use from several
  // threads: these four work under the object's private lock, which its
  // measurement snapshots share and its clones do not.
  void MarkEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont face);
  bool IsEmbeddedFallbackFontFamilySlotUsed(PdfStandardFont face) const;
  // A copy of the set; none when no text was marked yet.
  std::optional<FontSlotSet> CloneUsedEmbeddedFallbackFontSlots() const;
  // Removes the value itself (not its family's slot).
  void RemoveUsedEmbeddedFallbackFontSlot(PdfStandardFont slot);
  // Up to count base slots, in the order TimesRoman, Courier, Helvetica,
  // that the default, header and footer fonts, the registered faces and
  // the reserved slots leave free and that hold no embedded font. A null
  // set is an ArgumentNullError ("reservedFontSlots").
  std::vector<PdfStandardFont> GetAvailableEmbeddedFallbackFontSlots(std::size_t count,
                                                                     const FontSlotSet* reservedFontSlots);

  // Named families by named key, as the name choices below see them.
  using NamedFamiliesByKey = std::map<std::string, FontFamilyPtr>;
  // Records the candidate as the plan of its identity; a plan of another
  // identity under the same named key is dropped.
  void RegisterNamedFallbackPlan(const PdfEmbeddedFontFallbackCandidatePtr& candidate);
  // The named family under the candidate's name is the candidate's own.
  bool IsNamedFallbackRegistrationCurrent(const PdfEmbeddedFontFallbackCandidate& candidate) const;
  // Drops every plan whose font name has that named key.
  void RemoveNamedFallbackPlans(const std::string& familyKey);
  // The set's candidates under names that collide with no family of the
  // document (promoted names where they would).
  PdfEmbeddedFontFallbackSet PrepareCallerNamedFallbacks(const PdfEmbeddedFontFallbackSet& fallbacks) const;
  // The candidate itself, its current plan, a copy written with a held
  // family of the same faces, or a copy under a promoted name. pendingKeys
  // may be null.
  PdfEmbeddedFontFallbackCandidatePtr PrepareNamedFallbackCandidate(
      const PdfEmbeddedFontFallbackCandidatePtr& candidate, const std::set<std::string>* pendingKeys,
      const NamedFamiliesByKey& names) const;
  // The family name the candidate is registered under, registering it (or,
  // for a regular-face companion, registering it on first use) when needed.
  bool TryResolvePlannedNamedFallback(const PdfEmbeddedFontFallbackCandidatePtr& candidate,
                                      std::string& familyName);
  bool TryRegisterRegularFaceFallback(const PdfEmbeddedFontFallbackCandidatePtr& candidate,
                                      std::string& familyName);
  // The runs that write a planned run: one run in its candidate's family,
  // or, for styled text the candidate's styled face lacks in part, pieces
  // in the styled face and in the regular-face companion. A run without a
  // candidate, or one whose family cannot be registered, comes back as it is.
  std::vector<PdfTextRunPtr> ResolvePlannedNamedFallbackRuns(const PdfTextRun& run);
  PdfTextRunPtr ResolvePlannedNamedFallbackRun(const PdfTextRun& run);
  // Carries the current plans of a copy back. A copy's family under a name
  // this object holds for another family is an InvalidOperationError.
  void MergeResolvedNamedFallbackFontMappingsFrom(const PdfCreateOptions& other);
  // The named plans, then each fallback slot the copy wrote text in, with
  // its faces. InvalidOperationError when the slot's family here is the
  // caller's, or when this object wrote in the slot already with other faces.
  void MergeResolvedFallbackFontMappingsFrom(PdfCreateOptions& other);
  // "<name> [compatibility <slot member>]".
  static std::string CreatePromotedFallbackFamilyNameStem(const std::string& name, PdfStandardFont slot);
  // The stem when its named key is free in names, else the stem, a space
  // and the first number from 2 whose name is free.
  static std::string CreatePromotedFallbackFamilyName(const std::string& name, PdfStandardFont slot,
                                                      const NamedFamiliesByKey& names);
  // The stem itself or the stem, a space and an integer above 1, ignoring case.
  static bool IsPromotedFallbackFamilyName(std::string_view name, std::string_view stem);
  // Named keys of the families this object's fallbacks promoted.
  const std::set<std::string>& PromotedFallbackFamilyNames() const noexcept {
    return promotedFallbackFamilyNames_;
  }
  // The fallbacks in force; null when none.
  const PdfEmbeddedFontFallbackSet* EmbeddedFontFallbacks() const noexcept {
    return embeddedFontFallbacks_ ? &*embeddedFontFallbacks_ : nullptr;
  }
  // UTF-16 units above 31 (but 127) in the text elements that hold
  // something other than white space. A count beyond the 32-bit range is an
  // OverflowError.
  static std::int32_t CountRequiredFallbackTextLength(std::u16string_view text);
  // Writes Courier in the first installed monospace family, unless the
  // fallbacks in force hold a Courier slot (false). True when the
  // registration changed the embedded fonts and, with requireEmbedded,
  // Courier's family now embeds a program.
  bool TryRegisterDefaultDocumentMonospaceFontFallback(bool requireEmbedded);
  PdfCreateOptions& RegisterFontFamilySubstitution(const std::string& sourceFontFamily,
                                                   core::fonts::PdfFontFamilySubstitutionImpact impact,
                                                   const std::string& targetFontFamily);
  std::optional<core::fonts::PdfFontFamilySubstitution> TryGetFontFamilySubstitution(
      const std::string& familyText) const;
  std::optional<core::fonts::PdfFontFamilySubstitution> TryResolveFontFamilySubstitution(
      const std::string& familyText) const;
  // The names of the named fallback set in force, each in single quotes,
  // joined by ", "; empty without one.
  std::string FormatEmbeddedFallbackFamilyNames() const;
  // The warning for a substitution the caller decided (not added to the
  // report): a configured substitute to the resolved family, else the slot
  // or the default family that stands in; unavailable false means the
  // resource policy refused the source family. The named fallbacks in force are named in
  // a closing sentence.
  PdfConversionWarning CreateFontFamilySubstitutionWarning(
      const std::string& source, const std::string& code, const std::string& location,
      const std::string& sourceFontFamily, std::optional<PdfStandardFont> slot,
      const std::string& resolvedFontFamily, const PdfWarningDetails& extraDetails, bool unavailable,
      const std::optional<std::string>& lookupFamily = {}) const;
  // Warns once per report that an installed family stands in for a
  // requested one, and optionally remembers the substitution.
  void ReportInstalledOfficeFontSubstitution(const std::string& requestedFamily, bool registerSubstitution,
                                             const core::fonts::PdfEmbeddedFontFamily& family);

  // Rendering profiles: fallback candidates that render given document
  // families well (by family name, ignoring case), and fallbacks declared
  // for every family. No conversion fills them, so every profile query
  // answers nothing on the conversion road; a caller may. The named families
  // a profile registers are profile-owned until a caller registers a family
  // of the same name or installs fallbacks that name them.
  // Keyed by the named key of the document family.
  using RenderingProfileFamilyFallbackMap = std::map<std::string, PdfEmbeddedFontFallbackCandidates>;
  // Named keys of family names.
  using FamilyNameKeySet = std::set<std::string>;
  const std::optional<RenderingProfileFamilyFallbackMap>& RenderingProfileFamilyFallbacks() const noexcept {
    return renderingProfileFamilyFallbacks_;
  }
  const std::optional<PdfEmbeddedFontFallbackCandidates>& RenderingProfileDeclaredFallbacks() const noexcept {
    return renderingProfileDeclaredFallbacks_;
  }
  const FamilyNameKeySet& RenderingProfileFamilyNames() const noexcept {
    return renderingProfileFamilyNames_;
  }
  bool IsRenderingProfileFamilyName(std::string_view name) const;
  // Replaces the profile's candidates of one document family. A blank name
  // is an ArgumentError ("familyName"), a null candidate an ArgumentError
  // ("candidates").
  PdfCreateOptions& SetRenderingProfileFamilyFallbacks(const std::string& familyName,
                                                       PdfEmbeddedFontFallbackCandidates candidates);
  // None removes the declared fallbacks; a null candidate is an
  // ArgumentError ("candidates").
  PdfCreateOptions& SetRenderingProfileDeclaredFallbacks(
      std::optional<PdfEmbeddedFontFallbackCandidates> candidates);
  // The source name of a candidate, else its font name.
  static std::string CandidateFamilyKey(const PdfEmbeddedFontFallbackCandidate& candidate);
  // The font name, U+001F and the style bits.
  static std::string CandidateVariantKey(const PdfEmbeddedFontFallbackCandidate& candidate);
  // The family key, U+001F and "*" for all of Unicode, else the ranges as
  // "first-last" code points in decimal, joined by ",".
  static std::string CandidateSelectionGroupKey(const PdfEmbeddedFontFallbackCandidate& candidate);
  // The profile candidates of the text's family names in order, each
  // variant once; false for a blank text, without a profile or none found.
  bool TryGetRenderingProfileFamilyCandidates(const std::string& familyText,
                                              PdfEmbeddedFontFallbackCandidates& candidates) const;
  // The candidates chosen for the regular style as a named set, registering
  // nothing; none when the profile has none for the text.
  std::optional<PdfEmbeddedFontFallbackSet> TryGetRenderingProfileFamilyFallbacks(
      const std::string& familyText) const;
  // The chosen candidates for the style, then the declared fallbacks (else
  // the set in force), without repeated names, registered as named
  // families; none without profile candidates for the text.
  std::optional<PdfEmbeddedFontFallbackSet> TryGetEffectiveRenderingProfileFallbacks(
      const std::string& familyText, bool bold, bool italic);
  // The set in force less the declared names, then the declared fallbacks
  // chosen for the style, registered; none without declared fallbacks or
  // when nothing remains.
  std::optional<PdfEmbeddedFontFallbackSet> GetEffectiveRenderingProfileDeclaredFallbacks(bool bold,
                                                                                          bool italic);
  // The candidate a group gives for a style: its first of that style, else
  // its first regular one, else its first; an empty group is an
  // InvalidOperationError.
  static PdfEmbeddedFontFallbackCandidatePtr ChooseRenderingProfileCandidate(
      const PdfEmbeddedFontFallbackCandidates& group, bool bold, bool italic);
  // The order of chosen candidates: 0 for the style, 1 for regular, 2 else.
  static int RenderingProfileCandidateRank(const PdfEmbeddedFontFallbackCandidate& candidate, bool bold,
                                           bool italic) noexcept;
  // One candidate per family and coverage: the one of the style, else the
  // regular one, else the first; within a family the style's first.
  static PdfEmbeddedFontFallbackCandidates SelectRenderingProfileCandidates(
      const PdfEmbeddedFontFallbackCandidates& candidates, bool bold, bool italic);
  // Both lists in order, each font name once (ignoring case).
  static PdfEmbeddedFontFallbackCandidates MergeFallbackCandidates(
      const PdfEmbeddedFontFallbackCandidates& first, const PdfEmbeddedFontFallbackCandidates& second);
  // The set's candidates not named in profileNames, then the profile's,
  // each font name once.
  static PdfEmbeddedFontFallbackCandidates MergeProfileFallbackCandidates(
      const PdfEmbeddedFontFallbackSet* currentSet,
      const PdfEmbeddedFontFallbackCandidates& profileCandidates, const FamilyNameKeySet& profileNames);
  // Each candidate no named family answers for yet becomes a profile-owned
  // family with its plan.
  void EnsureNamedFallbackCandidatesRegistered(const PdfEmbeddedFontFallbackCandidates& candidates);
  // A 65th family is an InvalidOperationError.
  void RegisterRenderingProfileNamedFamily(FontFamilyPtr family);
  // The name and the declared candidates of that family.
  std::vector<std::string> GetRenderingProfileReleasedFamilyNames(const std::string& familyName) const;
  // Before a caller's family of that name is registered: the released
  // names lose their named families and their profile ownership, and the
  // profile tables (and a fallback set in force, when it held a profile
  // family) drop their candidates.
  void ReleaseRenderingProfileFontOwnership(const std::string& familyName);
  // The named families after a change must number at most 64: the existing
  // ones (when asked), less the promoted ones (when asked), less what each
  // released name releases, plus the families and the named set's names.
  // InvalidOperationError otherwise.
  void ValidateRenderingProfileFamilyCapacity(const std::vector<FontFamilyPtr>& families,
                                              bool excludePromoted,
                                              const std::vector<std::string>& releasedNames,
                                              bool includeExisting,
                                              const PdfEmbeddedFontFallbackSet* fallbackSet) const;
  // A slot set as a named set whose names take no family of another face:
  // a conflicting candidate takes a promoted name of its slot (reused from
  // the set in force where it can). A named set comes back as it is.
  PdfEmbeddedFontFallbackSet PromoteCompatibilitySlotFallbacks(
      const PdfEmbeddedFontFallbackSet& fallbacks, bool includeExisting, const FamilyNameKeySet& profileNames,
      const std::vector<FontFamilyPtr>& families) const;
  // The family's face of the candidate's style is the candidate's regular file.
  static bool NamedFamilyMatchesFallbackCandidate(const core::fonts::PdfEmbeddedFontFamily& family,
                                                  const PdfEmbeddedFontFallbackCandidate& candidate);
  // A promoted name of the slot that the named set in force gives a
  // candidate of the same source family, registered in names as that very
  // family; none otherwise.
  std::optional<std::string> FindReusablePromotedFallbackFamilyName(
      const PdfEmbeddedFontFallbackCandidate& candidate, const NamedFamiliesByKey& names,
      PdfStandardFont slot) const;
  // Each candidate rebuilt from its names, style, ranges and regular file.
  static std::optional<RenderingProfileFamilyFallbackMap> CloneRenderingProfileFamilyFallbacks(
      const std::optional<RenderingProfileFamilyFallbackMap>& map);

  // Header and footer appearance.
  PdfStandardFont HeaderFont() const noexcept { return headerFont_; }
  void SetHeaderFont(PdfStandardFont value);
  PdfStandardFont FooterFont() const noexcept { return footerFont_; }
  void SetFooterFont(PdfStandardFont value);
  bool HasExplicitHeaderFont() const noexcept { return explicitHeaderFont_; }
  bool HasExplicitFooterFont() const noexcept { return explicitFooterFont_; }
  const std::optional<std::u16string>& HeaderFontFamily() const noexcept { return headerFontFamily_; }
  void SetHeaderFontFamily(const std::optional<std::u16string>& value);
  const std::optional<std::u16string>& FooterFontFamily() const noexcept { return footerFontFamily_; }
  void SetFooterFontFamily(const std::optional<std::u16string>& value);
  core::OfficeLength HeaderFontSize() const noexcept { return headerFontSize_; }
  void SetHeaderFontSize(core::OfficeLength value);
  core::OfficeLength FooterFontSize() const;
  void SetFooterFontSize(core::OfficeLength value);
  PdfAlign HeaderAlign() const noexcept { return headerAlign_; }
  void SetHeaderAlign(PdfAlign value);
  PdfAlign FooterAlign() const noexcept { return footerAlign_; }
  void SetFooterAlign(PdfAlign value);
  core::OfficeLength HeaderOffset() const noexcept { return headerOffset_; }
  void SetHeaderOffset(core::OfficeLength value) noexcept { headerOffset_ = value; }
  core::OfficeLength FooterOffset() const noexcept { return footerOffset_; }
  void SetFooterOffset(core::OfficeLength value) noexcept { footerOffset_ = value; }
  std::optional<core::OfficeColor> HeaderColor, FooterColor;
  std::optional<core::OfficeColor> EffectiveFooterTextColor() const;
  std::int32_t PageNumberStart() const noexcept { return pageNumberStart_; }
  void SetPageNumberStart(std::int32_t value);
  bool HasExplicitPageNumberStart() const noexcept { return explicitPageNumberStart_; }
  void ClearExplicitPageNumberStart() noexcept { explicitPageNumberStart_ = false; }
  PdfPageNumberStyle PageNumberStyle = PdfPageNumberStyle::Arabic;

  // Page background; "assigned" even when assigned to no colour.
  std::optional<core::OfficeColor> BackgroundColor() const;
  void SetBackgroundColor(std::optional<core::OfficeColor> value);

  // Text watermarks of the default, first-page and even-page variants, kept
  // and chosen per page as the image watermarks below.
  using TextWatermarkPtr = std::shared_ptr<const PdfTextWatermark>;
  const TextWatermarkPtr& TextWatermark() const noexcept { return textWatermark_; }
  void SetTextWatermark(const PdfTextWatermark* value);
  const TextWatermarkPtr& FirstPageTextWatermark() const noexcept { return firstPageTextWatermark_; }
  void SetFirstPageTextWatermark(const PdfTextWatermark* value);
  const TextWatermarkPtr& EvenPageTextWatermark() const noexcept { return evenPageTextWatermark_; }
  void SetEvenPageTextWatermark(const PdfTextWatermark* value);
  void SuppressFirstPageTextWatermark() noexcept { firstPageTextWatermarkSuppressed_ = true; }
  void SuppressEvenPageTextWatermark() noexcept { evenPageTextWatermarkSuppressed_ = true; }
  TextWatermarkPtr GetTextWatermarkForPage(std::int32_t variantPageNumber,
                                           std::optional<std::int32_t> displayedPageNumber) const;

  // Image watermarks of the default, first-page and even-page variants.
  // A setter keeps its own copy (null clears) and lifts the variant's
  // suppression; a suppressed variant shows no image watermark.
  using ImageWatermarkPtr = std::shared_ptr<const PdfImageWatermark>;
  const ImageWatermarkPtr& ImageWatermark() const noexcept { return imageWatermark_; }
  void SetImageWatermark(const PdfImageWatermark* value);
  const ImageWatermarkPtr& FirstPageImageWatermark() const noexcept { return firstPageImageWatermark_; }
  void SetFirstPageImageWatermark(const PdfImageWatermark* value);
  const ImageWatermarkPtr& EvenPageImageWatermark() const noexcept { return evenPageImageWatermark_; }
  void SetEvenPageImageWatermark(const PdfImageWatermark* value);
  void SuppressFirstPageImageWatermark() noexcept { firstPageImageWatermarkSuppressed_ = true; }
  void SuppressEvenPageImageWatermark() noexcept { evenPageImageWatermarkSuppressed_ = true; }
  // The image watermark of a page, chosen by its variant page number and,
  // when the variant follows the parity of the displayed number, by that
  // number; null for none. The stored watermarks never change, so the
  // page shares one.
  ImageWatermarkPtr GetImageWatermarkForPage(std::int32_t variantPageNumber,
                                             std::optional<std::int32_t> displayedPageNumber) const;

  // Theme and style defaults.
  bool UseThemeDefaults = true;
  // Null while theme defaults are off; else the defaults of Theme (or of
  // the built-in default theme), made once per theme and kept, though not
  // by Clone.
  std::shared_ptr<const PdfTheme> ThemeDefaults() const;
  // The theme's heading styles (null without theme defaults). After an
  // explicit DefaultFont, a copy whose levels lose their standard face and
  // family so that headings follow that font; the copy is kept until the
  // theme's styles change.
  std::shared_ptr<const PdfHeadingStyles> ThemeHeadingStylesSnapshot() const;
  // DefaultHeadingStyles or the theme's, whichever is present; with both,
  // new styles whose levels each copy the explicit style, else the theme's.
  std::shared_ptr<const PdfHeadingStyles> ResolveDefaultHeadingStylesSnapshot() const;
  PdfParagraphStylePtr DefaultParagraphStyle;
  // The styles of heading levels 1 to 3 for headings without a style.
  PdfHeadingStylesPtr DefaultHeadingStyles;
  // The style of pictures that carry none. The setter keeps its own copy
  // (null clears) that nothing changes afterwards: copies of the options
  // share it, and a caller's later change of its style reaches no
  // conversion.
  const PdfImageStyleView& DefaultImageStyle() const noexcept { return defaultImageStyle_; }
  void SetDefaultImageStyle(const PdfImageStyle* value);
  // The style of tables without one; assigning it marks it explicit.
  const PdfTableStylePtr& DefaultTableStyle() const noexcept { return defaultTableStyle_; }
  void SetDefaultTableStyle(PdfTableStylePtr value) noexcept;
  bool HasExplicitDefaultTableStyle() const noexcept { return explicitDefaultTableStyle_; }
  // The explicit default table style, else the theme's, else the slot as it
  // stands. No theme carries a table style, so this is the slot itself, read
  // only: every table without a style of its own shares it.
  PdfTableStyleView DefaultTableStyleSnapshot() const noexcept { return defaultTableStyle_; }
  // The styles of panels that ask for the default one and of rules without
  // a style of their own. No theme carries either.
  PdfPanelStylePtr DefaultPanelStyle;
  PdfHorizontalRuleStylePtr DefaultHorizontalRuleStyle;
  // The style of shapes and drawings without one.
  PdfDrawingStylePtr DefaultDrawingStyle;
  // The style of lists without one; a list style is completed from it.
  PdfListStylePtr DefaultListStyle;

  // Revision counters of the font configuration.
  std::int64_t FontConfigurationRevision() const noexcept { return fontRevision_; }
  std::int64_t MeasurementRevision() const noexcept { return measurementRevision_; }
  // A 64-bit FNV-1a fingerprint of the font configuration (the default,
  // header and footer fonts and sizes, registrations, named families,
  // fallbacks and substitutions), once pending default families are
  // resolved: equal configurations give equal values, so a caller can tell
  // whether the fonts changed since it last looked.
  std::uint64_t FontConfigurationState();
  // Both objects measure text with the same fonts: equal revision counters
  // and registration counts, and maps of one version or holding the same
  // registration objects.
  bool HasSameMeasurementFonts(const PdfCreateOptions& other) const;

  // Running header and footer content (side: true for the header).
  bool DifferentFirstPage = false;
  bool DifferentOddAndEvenPages = false;
  bool VariantByPageNumberParity = false;
  const std::optional<std::u16string>& Format(bool header, PdfRunningContentVariant variant) const;
  void SetFormat(bool header, PdfRunningContentVariant variant, std::optional<std::u16string> format);
  bool TextEnabled(bool header, PdfRunningContentVariant variant) const;
  void SetTextEnabled(bool header, PdfRunningContentVariant variant, bool value);
  const std::optional<PdfFooterSegmentList>& Segments(bool header, PdfRunningContentVariant variant) const;
  void SetFooterSegments(PdfRunningContentVariant variant, std::optional<PdfFooterSegmentList> segments);
  const std::array<std::optional<std::u16string>, 3>& Zones(bool header,
                                                            PdfRunningContentVariant variant) const;
  const std::shared_ptr<const PdfPageTextZoneSegments>& ZoneSegments(bool header,
                                                                     PdfRunningContentVariant variant) const;

  // The same items by side and variant name. Header segments have no setter
  // of their own: the composition operations below fill them.
  const std::optional<std::u16string>& HeaderFormat() const {
    return Format(true, PdfRunningContentVariant::Default);
  }
  void SetHeaderFormat(std::optional<std::u16string> format) {
    SetFormat(true, PdfRunningContentVariant::Default, std::move(format));
  }
  bool HeaderTextEnabled() const { return TextEnabled(true, PdfRunningContentVariant::Default); }
  void SetHeaderTextEnabled(bool value) { SetTextEnabled(true, PdfRunningContentVariant::Default, value); }
  const std::optional<PdfFooterSegmentList>& HeaderSegments() const {
    return Segments(true, PdfRunningContentVariant::Default);
  }
  const std::optional<std::u16string>& FirstPageHeaderFormat() const {
    return Format(true, PdfRunningContentVariant::FirstPage);
  }
  void SetFirstPageHeaderFormat(std::optional<std::u16string> format) {
    SetFormat(true, PdfRunningContentVariant::FirstPage, std::move(format));
  }
  bool FirstPageHeaderTextEnabled() const { return TextEnabled(true, PdfRunningContentVariant::FirstPage); }
  void SetFirstPageHeaderTextEnabled(bool value) {
    SetTextEnabled(true, PdfRunningContentVariant::FirstPage, value);
  }
  const std::optional<PdfFooterSegmentList>& FirstPageHeaderSegments() const {
    return Segments(true, PdfRunningContentVariant::FirstPage);
  }
  const std::optional<std::u16string>& EvenPageHeaderFormat() const {
    return Format(true, PdfRunningContentVariant::EvenPages);
  }
  void SetEvenPageHeaderFormat(std::optional<std::u16string> format) {
    SetFormat(true, PdfRunningContentVariant::EvenPages, std::move(format));
  }
  bool EvenPageHeaderTextEnabled() const { return TextEnabled(true, PdfRunningContentVariant::EvenPages); }
  void SetEvenPageHeaderTextEnabled(bool value) {
    SetTextEnabled(true, PdfRunningContentVariant::EvenPages, value);
  }
  const std::optional<PdfFooterSegmentList>& EvenPageHeaderSegments() const {
    return Segments(true, PdfRunningContentVariant::EvenPages);
  }
  const std::optional<std::u16string>& FooterFormat() const {
    return Format(false, PdfRunningContentVariant::Default);
  }
  void SetFooterFormat(std::optional<std::u16string> format) {
    SetFormat(false, PdfRunningContentVariant::Default, std::move(format));
  }
  bool FooterTextEnabled() const { return TextEnabled(false, PdfRunningContentVariant::Default); }
  void SetFooterTextEnabled(bool value) { SetTextEnabled(false, PdfRunningContentVariant::Default, value); }
  const std::optional<PdfFooterSegmentList>& FooterSegments() const {
    return Segments(false, PdfRunningContentVariant::Default);
  }
  void SetFooterSegments(std::optional<PdfFooterSegmentList> segments) {
    SetFooterSegments(PdfRunningContentVariant::Default, std::move(segments));
  }
  const std::optional<std::u16string>& FirstPageFooterFormat() const {
    return Format(false, PdfRunningContentVariant::FirstPage);
  }
  void SetFirstPageFooterFormat(std::optional<std::u16string> format) {
    SetFormat(false, PdfRunningContentVariant::FirstPage, std::move(format));
  }
  bool FirstPageFooterTextEnabled() const { return TextEnabled(false, PdfRunningContentVariant::FirstPage); }
  void SetFirstPageFooterTextEnabled(bool value) {
    SetTextEnabled(false, PdfRunningContentVariant::FirstPage, value);
  }
  const std::optional<PdfFooterSegmentList>& FirstPageFooterSegments() const {
    return Segments(false, PdfRunningContentVariant::FirstPage);
  }
  void SetFirstPageFooterSegments(std::optional<PdfFooterSegmentList> segments) {
    SetFooterSegments(PdfRunningContentVariant::FirstPage, std::move(segments));
  }
  const std::optional<std::u16string>& EvenPageFooterFormat() const {
    return Format(false, PdfRunningContentVariant::EvenPages);
  }
  void SetEvenPageFooterFormat(std::optional<std::u16string> format) {
    SetFormat(false, PdfRunningContentVariant::EvenPages, std::move(format));
  }
  bool EvenPageFooterTextEnabled() const { return TextEnabled(false, PdfRunningContentVariant::EvenPages); }
  void SetEvenPageFooterTextEnabled(bool value) {
    SetTextEnabled(false, PdfRunningContentVariant::EvenPages, value);
  }
  const std::optional<PdfFooterSegmentList>& EvenPageFooterSegments() const {
    return Segments(false, PdfRunningContentVariant::EvenPages);
  }
  void SetEvenPageFooterSegments(std::optional<PdfFooterSegmentList> segments) {
    SetFooterSegments(PdfRunningContentVariant::EvenPages, std::move(segments));
  }

  PdfRunningContentVariant VariantForPage(std::int32_t variantPageNumber) const noexcept;
  bool IsEvenPageVariant(std::int32_t pageNumber) const noexcept;
  std::int32_t GetHeaderFooterVariantPageNumber(std::int32_t variantPageNumber,
                                                std::int32_t displayedPageNumber) const noexcept;
  bool HasHeaderContent() const;
  bool HasFooterContent() const;
  bool HasHeaderContentForPage(std::int32_t pageNumber) const;
  bool HasFooterContentForPage(std::int32_t pageNumber) const;
  bool HasHeaderTextContentForPage(std::int32_t pageNumber) const;
  bool HasFooterTextContentForPage(std::int32_t pageNumber) const;
  bool HasZoneContent(bool header, PdfRunningContentVariant variant) const;
  // Pictures beside a variant's text: none where running content replaces it.
  using HeaderFooterImageList = std::vector<std::shared_ptr<const PdfHeaderFooterImage>>;
  bool HasImageContent(bool header, PdfRunningContentVariant variant) const;
  const HeaderFooterImageList& GetImagesForPage(bool header, std::int32_t pageNumber) const;
  // Shapes beside a variant's text and pictures, likewise; they alone do
  // not count as content of the side.
  using HeaderFooterShapeList = std::vector<std::shared_ptr<const PdfHeaderFooterShape>>;
  const HeaderFooterShapeList& GetShapesForPage(bool header, std::int32_t pageNumber) const;

  // The same queries by side and variant name.
  const std::optional<std::u16string>& GetHeaderFormatForPage(std::int32_t n) const {
    return Format(true, VariantForPage(n));
  }
  const std::optional<std::u16string>& GetFooterFormatForPage(std::int32_t n) const {
    return Format(false, VariantForPage(n));
  }
  const std::optional<PdfFooterSegmentList>& GetHeaderSegmentsForPage(std::int32_t n) const {
    return Segments(true, VariantForPage(n));
  }
  const std::optional<PdfFooterSegmentList>& GetFooterSegmentsForPage(std::int32_t n) const {
    return Segments(false, VariantForPage(n));
  }
  const std::array<std::optional<std::u16string>, 3>& GetHeaderZonesForPage(std::int32_t n) const {
    return Zones(true, VariantForPage(n));
  }
  const std::array<std::optional<std::u16string>, 3>& GetFooterZonesForPage(std::int32_t n) const {
    return Zones(false, VariantForPage(n));
  }
  const std::shared_ptr<const PdfPageTextZoneSegments>& GetHeaderZoneSegmentsForPage(std::int32_t n) const {
    return ZoneSegments(true, VariantForPage(n));
  }
  const std::shared_ptr<const PdfPageTextZoneSegments>& GetFooterZoneSegmentsForPage(std::int32_t n) const {
    return ZoneSegments(false, VariantForPage(n));
  }
  const HeaderFooterImageList& GetHeaderImagesForPage(std::int32_t n) const {
    return GetImagesForPage(true, n);
  }
  const HeaderFooterImageList& GetFooterImagesForPage(std::int32_t n) const {
    return GetImagesForPage(false, n);
  }
  const HeaderFooterShapeList& GetHeaderShapesForPage(std::int32_t n) const {
    return GetShapesForPage(true, n);
  }
  const HeaderFooterShapeList& GetFooterShapesForPage(std::int32_t n) const {
    return GetShapesForPage(false, n);
  }
  bool HasHeaderZoneContent() const { return HasZoneContent(true, PdfRunningContentVariant::Default); }
  bool HasFirstPageHeaderZoneContent() const {
    return HasZoneContent(true, PdfRunningContentVariant::FirstPage);
  }
  bool HasEvenPageHeaderZoneContent() const {
    return HasZoneContent(true, PdfRunningContentVariant::EvenPages);
  }
  bool HasFooterZoneContent() const { return HasZoneContent(false, PdfRunningContentVariant::Default); }
  bool HasFirstPageFooterZoneContent() const {
    return HasZoneContent(false, PdfRunningContentVariant::FirstPage);
  }
  bool HasEvenPageFooterZoneContent() const {
    return HasZoneContent(false, PdfRunningContentVariant::EvenPages);
  }
  bool HasHeaderImageContent() const { return HasImageContent(true, PdfRunningContentVariant::Default); }
  bool HasFirstPageHeaderImageContent() const {
    return HasImageContent(true, PdfRunningContentVariant::FirstPage);
  }
  bool HasEvenPageHeaderImageContent() const {
    return HasImageContent(true, PdfRunningContentVariant::EvenPages);
  }
  bool HasFooterImageContent() const { return HasImageContent(false, PdfRunningContentVariant::Default); }
  bool HasFirstPageFooterImageContent() const {
    return HasImageContent(false, PdfRunningContentVariant::FirstPage);
  }
  bool HasEvenPageFooterImageContent() const {
    return HasImageContent(false, PdfRunningContentVariant::EvenPages);
  }

  // Composition (the builders and header/footer views call these).
  void SetRunningText(bool header, PdfRunningContentVariant variant, const std::u16string& format);
  void SetRunningZones(bool header, PdfRunningContentVariant variant,
                       const std::optional<std::u16string>& left, const std::optional<std::u16string>& center,
                       const std::optional<std::u16string>& right);
  void SetRunningZoneSegments(bool header, PdfRunningContentVariant variant,
                              std::optional<PdfFooterSegmentList> left,
                              std::optional<PdfFooterSegmentList> center,
                              std::optional<PdfFooterSegmentList> right);
  // Appends a copy; a default header picture turns the header text switch
  // on, a first-page or even-pages picture that variant's switch. Null is an
  // ArgumentNullError ("image").
  void AddRunningImage(bool header, PdfRunningContentVariant variant, const PdfHeaderFooterImage* image);
  // Appends the shape itself; a header shape of any variant turns the
  // header text switch on, a first-page or even-pages shape of either side
  // that variant's switch. Null is an ArgumentNullError ("shape").
  void AddRunningShape(bool header, PdfRunningContentVariant variant,
                       std::shared_ptr<const PdfHeaderFooterShape> shape);
  // The composition operations of each side and variant by name.
  void SetHeaderZonesForCompose(const std::optional<std::u16string>& left,
                                const std::optional<std::u16string>& center,
                                const std::optional<std::u16string>& right) {
    SetRunningZones(true, PdfRunningContentVariant::Default, left, center, right);
  }
  void SetHeaderZoneSegmentsForCompose(std::optional<PdfFooterSegmentList> left,
                                       std::optional<PdfFooterSegmentList> center,
                                       std::optional<PdfFooterSegmentList> right) {
    SetRunningZoneSegments(true, PdfRunningContentVariant::Default, std::move(left), std::move(center),
                           std::move(right));
  }
  void AddHeaderImageForCompose(const PdfHeaderFooterImage* image) {
    AddRunningImage(true, PdfRunningContentVariant::Default, image);
  }
  void AddHeaderShapeForCompose(std::shared_ptr<const PdfHeaderFooterShape> shape) {
    AddRunningShape(true, PdfRunningContentVariant::Default, std::move(shape));
  }
  void SetFirstPageHeaderZonesForCompose(const std::optional<std::u16string>& left,
                                         const std::optional<std::u16string>& center,
                                         const std::optional<std::u16string>& right) {
    SetRunningZones(true, PdfRunningContentVariant::FirstPage, left, center, right);
  }
  void SetFirstPageHeaderZoneSegmentsForCompose(std::optional<PdfFooterSegmentList> left,
                                                std::optional<PdfFooterSegmentList> center,
                                                std::optional<PdfFooterSegmentList> right) {
    SetRunningZoneSegments(true, PdfRunningContentVariant::FirstPage, std::move(left), std::move(center),
                           std::move(right));
  }
  void AddFirstPageHeaderImageForCompose(const PdfHeaderFooterImage* image) {
    AddRunningImage(true, PdfRunningContentVariant::FirstPage, image);
  }
  void AddFirstPageHeaderShapeForCompose(std::shared_ptr<const PdfHeaderFooterShape> shape) {
    AddRunningShape(true, PdfRunningContentVariant::FirstPage, std::move(shape));
  }
  void SetEvenPageHeaderZonesForCompose(const std::optional<std::u16string>& left,
                                        const std::optional<std::u16string>& center,
                                        const std::optional<std::u16string>& right) {
    SetRunningZones(true, PdfRunningContentVariant::EvenPages, left, center, right);
  }
  void SetEvenPageHeaderZoneSegmentsForCompose(std::optional<PdfFooterSegmentList> left,
                                               std::optional<PdfFooterSegmentList> center,
                                               std::optional<PdfFooterSegmentList> right) {
    SetRunningZoneSegments(true, PdfRunningContentVariant::EvenPages, std::move(left), std::move(center),
                           std::move(right));
  }
  void AddEvenPageHeaderImageForCompose(const PdfHeaderFooterImage* image) {
    AddRunningImage(true, PdfRunningContentVariant::EvenPages, image);
  }
  void AddEvenPageHeaderShapeForCompose(std::shared_ptr<const PdfHeaderFooterShape> shape) {
    AddRunningShape(true, PdfRunningContentVariant::EvenPages, std::move(shape));
  }
  void SetFooterZonesForCompose(const std::optional<std::u16string>& left,
                                const std::optional<std::u16string>& center,
                                const std::optional<std::u16string>& right) {
    SetRunningZones(false, PdfRunningContentVariant::Default, left, center, right);
  }
  void SetFooterZoneSegmentsForCompose(std::optional<PdfFooterSegmentList> left,
                                       std::optional<PdfFooterSegmentList> center,
                                       std::optional<PdfFooterSegmentList> right) {
    SetRunningZoneSegments(false, PdfRunningContentVariant::Default, std::move(left), std::move(center),
                           std::move(right));
  }
  void AddFooterImageForCompose(const PdfHeaderFooterImage* image) {
    AddRunningImage(false, PdfRunningContentVariant::Default, image);
  }
  void AddFooterShapeForCompose(std::shared_ptr<const PdfHeaderFooterShape> shape) {
    AddRunningShape(false, PdfRunningContentVariant::Default, std::move(shape));
  }
  void SetFirstPageFooterZonesForCompose(const std::optional<std::u16string>& left,
                                         const std::optional<std::u16string>& center,
                                         const std::optional<std::u16string>& right) {
    SetRunningZones(false, PdfRunningContentVariant::FirstPage, left, center, right);
  }
  void SetFirstPageFooterZoneSegmentsForCompose(std::optional<PdfFooterSegmentList> left,
                                                std::optional<PdfFooterSegmentList> center,
                                                std::optional<PdfFooterSegmentList> right) {
    SetRunningZoneSegments(false, PdfRunningContentVariant::FirstPage, std::move(left), std::move(center),
                           std::move(right));
  }
  void AddFirstPageFooterImageForCompose(const PdfHeaderFooterImage* image) {
    AddRunningImage(false, PdfRunningContentVariant::FirstPage, image);
  }
  void AddFirstPageFooterShapeForCompose(std::shared_ptr<const PdfHeaderFooterShape> shape) {
    AddRunningShape(false, PdfRunningContentVariant::FirstPage, std::move(shape));
  }
  void SetEvenPageFooterZonesForCompose(const std::optional<std::u16string>& left,
                                        const std::optional<std::u16string>& center,
                                        const std::optional<std::u16string>& right) {
    SetRunningZones(false, PdfRunningContentVariant::EvenPages, left, center, right);
  }
  void SetEvenPageFooterZoneSegmentsForCompose(std::optional<PdfFooterSegmentList> left,
                                               std::optional<PdfFooterSegmentList> center,
                                               std::optional<PdfFooterSegmentList> right) {
    SetRunningZoneSegments(false, PdfRunningContentVariant::EvenPages, std::move(left), std::move(center),
                           std::move(right));
  }
  void AddEvenPageFooterImageForCompose(const PdfHeaderFooterImage* image) {
    AddRunningImage(false, PdfRunningContentVariant::EvenPages, image);
  }
  void AddEvenPageFooterShapeForCompose(std::shared_ptr<const PdfHeaderFooterShape> shape) {
    AddRunningShape(false, PdfRunningContentVariant::EvenPages, std::move(shape));
  }
  static std::shared_ptr<const PdfPageTextZoneSegments> CreateZoneSegments(
      std::optional<PdfFooterSegmentList> left, std::optional<PdfFooterSegmentList> center,
      std::optional<PdfFooterSegmentList> right);

  // Running content.
  void SetRunningContent(PdfRunningContentPtr content, bool header, PdfRunningContentVariant variant);
  const PdfRunningContentPtr& RunningContent(bool header, PdfRunningContentVariant variant) const;
  const PdfRunningContentPtr& GetRunningContentForPage(std::int32_t pageNumber, bool header) const;
  void ClearRunningContentForPage(std::int32_t pageNumber, bool header);
  bool HasAnyRunningContent() const noexcept;
  void AllowRunningContentTextFallback(bool header);
  void ReserveEmptyRunningContentDistance(bool header, PdfRunningContentVariant variant);
  void RetainRunningContentTextProjection(bool header, PdfRunningContentVariant variant);
  // A member-by-member copy (references shared) with explicit top and
  // bottom margins, for the page body under running content.
  std::shared_ptr<PdfCreateOptions> CreateRunningContentFrame(double marginTopPoints,
                                                              double marginBottomPoints) const;
  // A member-by-member copy (references and font programs shared) whose
  // margins frame one column or panel of the page; its margins are
  // rewritten as the frame moves.
  std::shared_ptr<PdfCreateOptions> CreateLayoutFrame() const;

  // Unique to this options object, copies and frames included: layout
  // caches tell options apart by it.
  std::uint64_t InstanceId() const noexcept { return instanceId_.Value(); }

  // Validation and copies.
  void Validate(bool allowNegativeHorizontalMargins) const;
  std::shared_ptr<PdfCreateOptions> Clone() const;
  std::shared_ptr<PdfCreateOptions> CreateDocumentSnapshot(bool useThemeDefaults) const;

  static void ValidateOptionalLanguage(const std::optional<std::u16string>& value,
                                       const std::string& parameterName);
  static void ValidateOptionalCatalogUriBase(const std::optional<std::u16string>& value,
                                             const std::string& parameterName);

 private:
  struct RunningVariant {
    std::optional<std::u16string> format = std::u16string();
    bool textEnabled = true;
    std::optional<PdfFooterSegmentList> segments;
    std::array<std::optional<std::u16string>, 3> zones;
    std::shared_ptr<const PdfPageTextZoneSegments> zoneSegments;
    PdfRunningContentPtr runningContent;
    HeaderFooterImageList images;
    HeaderFooterShapeList shapes;
  };

  RunningVariant& Running(bool header, PdfRunningContentVariant variant);
  const RunningVariant& Running(bool header, PdfRunningContentVariant variant) const;
  // The variant's enable switch: the side's text switch for the default
  // variant, DifferentFirstPage or DifferentOddAndEvenPages otherwise.
  void TurnOn(bool header, PdfRunningContentVariant variant);
  bool HasContentForVariant(bool header, PdfRunningContentVariant variant, bool withImages) const;
  void RaiseFontRevision() noexcept { ++fontRevision_; }
  // True when the key of a layout warning is new to this object (or to the
  // running-content frames that share its set).
  bool AdmitWarning(const std::string& key);
  // That set, made on first use, for findings admitted after this object
  // may be gone.
  const std::shared_ptr<std::unordered_set<std::string>>& SharedReportedWarnings();
  // A ligature finding about a font that default-font embedding chose (by
  // its name, or named in the message).
  bool IsDefaultEmbeddedFontLigature(const PdfTextShapingDiagnostic& diagnostic, const std::string& fontName);
  std::optional<core::OfficeLength> ThemeMargin(int side) const;
  // HasDocumentFontConfiguration as it stands: pending default families
  // count as configured fonts.
  bool HoldsDocumentFontConfiguration() const noexcept;
  // Throws unless each attached file fits the per-file limit and all
  // together the total.
  void CheckEmbeddedFiles(std::int64_t maxFileBytes, std::int64_t maxTotalBytes) const;
  // Throws unless every attached file has a name, and no two the same: the
  // names key the file's entry in the PDF.
  void CheckEmbeddedFileNames() const;
  // With e-invoice metadata and attached files, the invoice file the
  // metadata names must be one of them.
  void ValidateElectronicInvoiceAttachment() const;
  // Theme, or the built-in default theme without one.
  const core::OfficeTheme& EffectiveTheme() const;
  core::OfficeLength EffectiveMargin(int side) const;

  core::OfficeLength pageWidth_;
  core::OfficeLength pageHeight_;
  std::array<std::optional<core::OfficeLength>, 4> margins_;  // left, top, right, bottom
  std::optional<PdfPageParity> pageStartParity_;
  bool compressContentStreams_ = true;
  bool explicitCompress_ = false;
  PdfObjectSerializationMode serializationMode_ = PdfObjectSerializationMode::Buffered;
  std::int64_t objectBufferLimit_ = kDefaultObjectBufferMemoryLimitBytes;
  std::int64_t pageContentLimit_ = kDefaultPageContentMemoryLimitBytes;
  std::optional<std::int32_t> maxGeneratedPages_;
  std::optional<std::int64_t> maxGeneratedOutputBytes_;
  std::int64_t maxEmbeddedFileBytes_ = kDefaultMaxEmbeddedFileBytes;
  std::int64_t maxTotalEmbeddedFileBytes_ = kDefaultMaxTotalEmbeddedFileBytes;
  std::optional<PdfEmbeddedFileList> embeddedFiles_;
  std::vector<PdfPageLabelRange> pageLabelRanges_;
  std::optional<PdfCatalogPageMode> catalogPageMode_;
  std::optional<PdfCatalogPageLayout> catalogPageLayout_;
  std::optional<PdfFormFieldTextAlignment> acroFormAlignment_;
  std::int32_t outlineExpansionLevel_ = 2'147'483'647;
  std::optional<PdfTrappingStatus> trappingStatus_;
  std::int32_t pdfXRenderingIntent_ = 1;
  std::optional<PdfXProductionMetadata> pdfXProduction_;
  bool pdfXProductionPending_ = true;
  std::optional<PdfElectronicInvoiceMetadata> electronicInvoice_;
  std::shared_ptr<PdfViewerPreferencesOptions> viewerPreferences_;
  PdfStandardFont defaultFont_ = PdfStandardFont::Helvetica;
  bool explicitDefaultFont_ = false;
  core::OfficeLength defaultFontSize_;
  bool explicitDefaultFontSize_ = false;
  std::optional<core::OfficeColor> defaultTextColor_;
  PdfTextWhitespaceMode whitespaceMode_ = PdfTextWhitespaceMode::Collapse;
  bool explicitWhitespace_ = false;
  PdfTextRun::FeatureSettingsPtr featureSettings_ = core::text::OfficeTextFeatureSettings::Default();
  core::text::PdfTextShapingMode shapingMode_ = core::text::PdfTextShapingMode::OpenTypeShaping;
  std::string diagnosticsSource_ = "Vantrelox.Pdf";
  std::shared_ptr<PdfConversionReport> diagnosticsReport_;
  bool diagnosticsSuppressed_ = false;
  // The warnings the report was given: made afresh with each report, so
  // that every frame copied from these options, before or after its first
  // warning, admits into the same set; Clone starts without one.
  std::shared_ptr<std::unordered_set<std::string>> reportedWarnings_;
  PdfStandardFont headerFont_ = PdfStandardFont::Helvetica;
  PdfStandardFont footerFont_ = PdfStandardFont::Helvetica;
  bool explicitHeaderFont_ = false;
  bool explicitFooterFont_ = false;
  std::optional<std::u16string> headerFontFamily_;
  std::optional<std::u16string> footerFontFamily_;
  core::OfficeLength headerFontSize_;
  core::OfficeLength footerFontSize_;
  bool explicitFooterFontSize_ = false;
  TextWatermarkPtr textWatermark_;
  TextWatermarkPtr firstPageTextWatermark_;
  TextWatermarkPtr evenPageTextWatermark_;
  bool firstPageTextWatermarkSuppressed_ = false;
  bool evenPageTextWatermarkSuppressed_ = false;
  ImageWatermarkPtr imageWatermark_;
  PdfImageStyleView defaultImageStyle_;
  ImageWatermarkPtr firstPageImageWatermark_;
  ImageWatermarkPtr evenPageImageWatermark_;
  bool firstPageImageWatermarkSuppressed_ = false;
  bool evenPageImageWatermarkSuppressed_ = false;
  PdfAlign headerAlign_ = PdfAlign::Center;
  PdfAlign footerAlign_ = PdfAlign::Center;
  core::OfficeLength headerOffset_;
  core::OfficeLength footerOffset_;
  std::int32_t pageNumberStart_ = 1;
  bool explicitPageNumberStart_ = false;
  PdfTableStylePtr defaultTableStyle_;
  bool explicitDefaultTableStyle_ = false;
  // The theme defaults and the heading styles derived from them, each with
  // what it was made from; Clone starts without.
  mutable std::shared_ptr<const core::OfficeTheme> themeDefaultsSource_;
  mutable std::shared_ptr<const PdfTheme> themeDefaults_;
  mutable std::shared_ptr<const PdfHeadingStyles> themeHeadingStylesSource_;
  mutable std::shared_ptr<const PdfHeadingStyles> themeHeadingStyles_;
  std::optional<core::OfficeColor> backgroundColor_;
  bool backgroundColorAssigned_ = false;
  std::int64_t fontRevision_ = 0;
  // Font-side state; absent maps behave as empty.
  std::optional<core::fonts::PdfFontMembershipMap<PdfStandardFont, PdfEmbeddedFontPtr>> embeddedFonts_;
  std::optional<core::fonts::PdfFontMembershipMap<std::string, FontFamilyPtr>> namedFontFamilies_;
  // Keyed by the upper-cased Office key, so lookups ignore case.
  std::optional<std::map<std::string, core::fonts::PdfFontFamilySubstitution>> fontFamilySubstitutions_;
  std::optional<PdfEmbeddedFontFallbackSet> embeddedFontFallbacks_;
  // The candidate registered for each candidate identity (the token is held,
  // so it stays unique while the plan lives).
  std::map<std::shared_ptr<const void>, PdfEmbeddedFontFallbackCandidatePtr,
           std::owner_less<std::shared_ptr<const void>>>
      namedFallbackPlans_;
  std::set<std::string> promotedFallbackFamilyNames_;
  std::optional<RenderingProfileFamilyFallbackMap> renderingProfileFamilyFallbacks_;
  std::optional<PdfEmbeddedFontFallbackCandidates> renderingProfileDeclaredFallbacks_;
  FamilyNameKeySet renderingProfileFamilyNames_;
  // The candidates that pass the filter of a released family: not one of
  // the released names, and not of the family itself.
  static PdfEmbeddedFontFallbackCandidates KeepUnreleasedCandidates(
      const PdfEmbeddedFontFallbackCandidates& candidates, const FamilyNameKeySet& releasedKeys,
      const std::string& familyName);
  void ReleasePromotedFallbackFamilies();
  void RemoveNamedFontFamily(const std::string& familyKey);
  // Not copied by Clone: each copy parses again on first use.
  std::map<PdfStandardFont, TrueTypeProgramPtr> embeddedTrueTypePrograms_;
  std::set<PdfStandardFont> failedEmbeddedFontPrograms_;
  // The program kept for the face, when its registration look-up would
  // resolve no default family; null otherwise.
  const TrueTypeProgramPtr* KeptEmbeddedStandardFontProgram(PdfStandardFont face) const;
  // A named family's four faces, indexed bold * 2 + italic.
  struct NamedFontProgramSlot {
    TrueTypeProgramPtr program;
    bool failed = false;
  };
  using NamedFontProgramSlots = std::array<NamedFontProgramSlot, 4>;
  std::map<std::string, NamedFontProgramSlots, std::less<>> namedTrueTypePrograms_;  // by family key
  NamedFontProgramSlot* FindNamedFontProgramSlot(const core::fonts::PdfNamedFontFace& face);
  // Run family texts resolved so far (Family null: none); Clone starts
  // empty, and registering a named family or a substitution clears it.
  std::unordered_map<std::u16string, NamedFontFamilyMatch> namedFamilyMatches_;
  std::shared_ptr<std::unordered_set<std::string>> reportedFontDiagnostics_;
  // Runs whose shaping takes care of their findings; copies start without.
  std::unordered_set<std::string> providerShapedTextRuns_;
  std::optional<std::string> lastLigatureShapedTextRun_;
  std::optional<std::string> lastProviderShapedTextRun_;
  ShapedRunRecorder shapedRunRecorder_;
  void ReportEmbeddedFontProgramFailure(PdfStandardFont face, const std::exception& error,
                                        const PdfEmbeddedFont& registration);
  void AddNamedFontFailure(const PdfEmbeddedFont::Bytes& data, const std::exception& error,
                           const std::optional<std::string>& fontName,
                           const core::fonts::PdfNamedFontFace& face);
  void ClearReportedEmbeddedFontProgramFailure(PdfStandardFont face);
  struct PendingDefaultFontFamily {
    std::shared_ptr<const core::OfficeTheme> theme;
    bool automatic = false;
  };
  // The search of the built-in lists (in order) for installed fallback
  // families: by coverage of the text, else, for text with no character to
  // cover, the lists' first installed families.
  void RegisterRunFallbacksFromSystem(const std::vector<std::string>& lists, const std::u16string& text,
                                      const FontSlotSet& takenSlots);
  // Fallback candidates found without document text: in free slots when
  // there are enough, else by promoted names.
  void RegisterAutomaticFontFallbackCandidates(PdfEmbeddedFontFallbackCandidates candidates,
                                               const FontSlotSet& takenSlots);
  // Undoes what a replaced set registered: the families it promoted, and
  // the slots that still hold its candidates.
  void ReleasePreviousFallbackFontSlots(const PdfEmbeddedFontFallbackSet* previous);
  FontSlotSet fallbackFontSlots_;
  std::optional<FontSlotSet> usedFallbackFontSlots_;
  std::shared_ptr<std::mutex> usedFallbackFontSlotsLock_ = std::make_shared<std::mutex>();
  std::set<PdfStandardFont> defaultEmbeddingFamilies_;
  std::set<PdfStandardFont> defaultEmbeddedFamilies_;
  std::map<PdfStandardFont, PendingDefaultFontFamily> pendingDefaultFontFamilies_;
  bool defaultFontEmbeddingAutomatic_ = false;
  std::int64_t measurementRevision_ = 0;
  bool automaticHyphenation_ = false;
  std::optional<std::u16string> hyphenationLanguage_;
  // The source's hyphenation in a copy: its automatic hyphenation bound to
  // the copy, any other callback shared.
  void CopyHyphenationFrom(const PdfCreateOptions& source);
  std::array<std::array<RunningVariant, 3>, 2> running_;  // [footer, header][variant]
  PdfInstanceId instanceId_;
};

using PdfCreateOptionsPtr = std::shared_ptr<PdfCreateOptions>;

}  // namespace marlune::pdf
