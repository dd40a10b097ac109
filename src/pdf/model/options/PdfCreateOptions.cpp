/*
 * Holds the settings for creating a PDF: page geometry, output limits, catalog entries, text
 * defaults, diagnostics and headers and footers. Setters reject out-of-range values before storing
 * them, while getters such as MarginLeft or FooterFontSize resolve an explicit value first, then
 * the theme, then a built-in default. Headers and footers live in a table of slots by side and
 * page variant, and the page-based queries pick a slot through VariantForPage. Warnings go to the
 * report in effect, through a layout buffer that can hold them back. Validate checks the combined
 * settings, and Clone makes the copies from which the measurement and document snapshots are
 * derived.
 */
#include "pdf/model/options/PdfCreateOptions.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/text/UriReference.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/passes/PdfLayoutDiagnosticBuffer.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfOutputDiagnosticScope.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"
#include "pdf/model/running/PdfHeaderFooterImage.h"
#include "pdf/model/running/PdfHeaderFooterShape.h"

namespace marlune::pdf {

namespace {

using core::ArgumentError;
using core::ArgumentOutOfRangeError;
using core::OfficeLength;

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";
constexpr double kDefaultMarginPoints = 72;

// Scales one point in EMU by the count, so Points(72) is 914400 EMU at 12700 EMU per point. The
// lengths in this class are stored this way and turned back with ToPoints when they are compared.
OfficeLength Points(double points) {
  return OfficeLength::Scale(OfficeLength(OfficeLength::kEmuPerPoint), points);
}

// The range checks below work on the integer value because a cast can put an undeclared number
// into an enum, which the type alone does not prevent.
template <typename E>
int ValueOf(E value) {
  return static_cast<int>(value);
}

bool IsStandardFont(PdfStandardFont font) {
  return IsDefined(font);
}

// Footer is row 0 and header is row 1. The constructor and the message table in Validate index by
// the same order, so the two values cannot be swapped here alone.
int SideIndex(bool header) {
  return header ? 1 : 0;
}
// Uses the enum value directly as the column, without a range check. The message table in Validate
// expects the columns in the order default, first page, even pages.
std::size_t VariantIndex(PdfRunningContentVariant variant) {
  return static_cast<std::size_t>(variant);
}

// An absent list passes, and so does an empty one. With footerList set the messages start with
// "PDF footer" whatever the label says; otherwise the label is used, so zone lists of a footer
// pass "footer" with footerList false.
void ValidateSegments(const std::optional<PdfFooterSegmentList>& segments, const std::string& label,
                      bool footerList) {
  if (!segments) return;
  const std::string prefix = footerList ? "PDF footer" : "PDF " + label;
  for (const auto& segment : *segments) {
    if (!segment) throw ArgumentError(prefix + " segments cannot contain null entries.");
    // Kinds 0 to 3 are accepted, and this runs before the text check so that an unknown kind gets
    // its own message.
    if (ValueOf(segment->Kind()) < 0 || ValueOf(segment->Kind()) > 3) {
      throw ArgumentError(prefix + " segments must use a supported segment kind.");
    }
    // Text is required for the Text kind alone. A present but empty string is accepted.
    if (segment->Kind() == PdfFooterSegmentKind::Text && !segment->Text()) {
      throw ArgumentError(prefix + " text segments cannot be null.");
    }
  }
}

// Tells an absent zone, which is fine, from a present but empty one, which is refused.
// SetRunningZones names the offending parameter; Validate leaves it blank.
void ValidateZoneText(const std::optional<std::u16string>& zone, const std::string& label,
                      const std::string& parameter = {}) {
  if (zone && zone->empty()) throw ArgumentError("PDF " + label + " zone text cannot be empty.", parameter);
}

// The profile is a plain public member without a checking setter, so Validate and Clone both call
// this. The accepted values 0 to 15 match the sixteen names in the message.
void CheckComplianceProfile(PdfComplianceProfile profile) {
  if (ValueOf(profile) < 0 || ValueOf(profile) > 15) {
    throw ArgumentOutOfRangeError(
        "ComplianceProfile",
        "PDF compliance profile must be None, PdfA2B, PdfA2U, PdfA2A, PdfA3B, PdfA3U, "
        "PdfA3A, PdfA4, PdfA4E, PdfA4F, PdfUa1, PdfUa2, FacturX, Zugferd, PdfX1A2003, or "
        "PdfX4.");
  }
}

}  // namespace

// Starts with a US Letter page: 612 by 792 points is 8.5 by 11 inches at 72 points per inch.
// Margins are left unset here, so EffectiveMargin decides them.
PdfCreateOptions::PdfCreateOptions()
    : pageWidth_(Points(612)),
      pageHeight_(Points(792)),
      defaultFontSize_(Points(11)),
      headerFontSize_(Points(9)),
      footerFontSize_(Points(9)),
      headerOffset_(Points(18)),
      footerOffset_(Points(18)) {
  // Column 0 is the Default variant. Its text starts switched off for footer and header alike, so
  // new options show no running text until something turns it on.
  for (auto& side : running_) {
    side[0].textEnabled = false;
  }
  // Row 0, column 0 is the default footer. Its format is filled in while the switch is off, so
  // turning the switch on is enough to get page numbers.
  running_[0][0].format = u"Page {page} of {pages}";
}

// Geometry ------------------------------------------------------------------

void PdfCreateOptions::SetPageSize(const PdfPageSize& size) {
  // Both dimensions are checked before either is stored, so a refused size leaves the previous
  // page size whole.
  if (size.Width().Emu() <= 0)
    throw ArgumentOutOfRangeError("PageSize", PdfArgument::PositiveMessage("PageSize"));
  if (size.Height().Emu() <= 0)
    throw ArgumentOutOfRangeError("PageSize", PdfArgument::PositiveMessage("PageSize"));
  pageWidth_ = size.Width();
  pageHeight_ = size.Height();
}

// The theme is only read while theme defaults are on, which the converter
// and the document snapshot switch off.
const core::OfficeTheme& PdfCreateOptions::EffectiveTheme() const {
  return Theme ? *Theme : *core::OfficeTheme::Default();
}

// Sides are numbered 0 left, 1 top, 2 right, 3 bottom, the order in which SetMargins fills the
// array. Returns nothing when theme defaults are off, which lets EffectiveMargin go on to its
// fixed default.
std::optional<OfficeLength> PdfCreateOptions::ThemeMargin(int side) const {
  if (!UseThemeDefaults) return std::nullopt;
  const core::OfficeThemePage& page = EffectiveTheme().Page();
  switch (side) {
    case 0:
      return page.MarginLeft();
    case 1:
      return page.MarginTop();
    case 2:
      return page.MarginRight();
    default:
      return page.MarginBottom();
  }
}

// An explicit margin wins over the theme, and the theme over 72 points. Because the slot is an
// optional, a margin set to 0 counts as explicit and does not fall through.
OfficeLength PdfCreateOptions::EffectiveMargin(int side) const {
  if (margins_[side]) return *margins_[side];
  if (const auto theme = ThemeMargin(side)) return *theme;
  return Points(kDefaultMarginPoints);
}

OfficeLength PdfCreateOptions::MarginLeft() const {
  return EffectiveMargin(0);
}
OfficeLength PdfCreateOptions::MarginTop() const {
  return EffectiveMargin(1);
}
OfficeLength PdfCreateOptions::MarginRight() const {
  return EffectiveMargin(2);
}
OfficeLength PdfCreateOptions::MarginBottom() const {
  return EffectiveMargin(3);
}

// Sets the four sides at once, after which the theme no longer affects any margin. Signs are not
// checked here: negative values are judged in Validate, where the caller may allow them
// horizontally.
void PdfCreateOptions::SetMargins(const PdfPageMargins& margins) {
  margins_ = {margins.Left(), margins.Top(), margins.Right(), margins.Bottom()};
}

// An empty value clears the setting; a present one must be 0 or 1.
void PdfCreateOptions::SetPageStartParity(std::optional<PdfPageParity> value) {
  if (value && ValueOf(*value) != 0 && ValueOf(*value) != 1)
    throw ArgumentOutOfRangeError("value", kOutOfRange);
  pageStartParity_ = value;
}

// Output and limits ------------------------------------------------------------

void PdfCreateOptions::SetCompressContentStreams(bool value) noexcept {
  compressContentStreams_ = value;
  // Records that the caller made a choice, even when the value equals the default, so a deliberate
  // setting can be told from an untouched one.
  explicitCompress_ = true;
}

void PdfCreateOptions::SetObjectSerializationMode(PdfObjectSerializationMode value) {
  if (ValueOf(value) < 0 || ValueOf(value) > 1) {
    throw ArgumentOutOfRangeError("ObjectSerializationMode",
                                  "PDF object serialization mode must be Buffered or ForwardOnly.");
  }
  serializationMode_ = value;
}

// Zero is accepted here, unlike in the page and output limits below, which must be positive when
// present.
void PdfCreateOptions::SetObjectBufferMemoryLimitBytes(std::int64_t value) {
  if (value < 0) {
    throw ArgumentOutOfRangeError("ObjectBufferMemoryLimitBytes",
                                  "PDF object-buffer memory limit cannot be negative.");
  }
  objectBufferLimit_ = value;
}

void PdfCreateOptions::SetPageContentMemoryLimitBytes(std::int64_t value) {
  if (value < 0) {
    throw ArgumentOutOfRangeError("PageContentMemoryLimitBytes",
                                  "PDF page-content memory limit cannot be negative.");
  }
  pageContentLimit_ = value;
}

// An empty optional is stored as it is and removes an earlier limit; zero is refused.
void PdfCreateOptions::SetMaxGeneratedPages(std::optional<std::int32_t> value) {
  if (value && *value <= 0) throw ArgumentOutOfRangeError("MaxGeneratedPages", kOutOfRange);
  maxGeneratedPages_ = value;
}

void PdfCreateOptions::SetMaxGeneratedOutputBytes(std::optional<std::int64_t> value) {
  if (value && *value <= 0) throw ArgumentOutOfRangeError("MaxGeneratedOutputBytes", kOutOfRange);
  maxGeneratedOutputBytes_ = value;
}

void PdfCreateOptions::SetMaxEmbeddedFileBytes(std::int64_t value) {
  if (value <= 0)
    throw ArgumentOutOfRangeError("MaxEmbeddedFileBytes", "The attachment byte limit must be positive.");
  // The attachments are checked against the new limit together with the current total limit before
  // anything is stored. If the check throws, the old limit stays in force.
  CheckEmbeddedFiles(value, maxTotalEmbeddedFileBytes_);
  maxEmbeddedFileBytes_ = value;
}

// Mirrors SetMaxEmbeddedFileBytes for the sum of the attachments, pairing the new total with the
// current limit for one file.
void PdfCreateOptions::SetMaxTotalEmbeddedFileBytes(std::int64_t value) {
  if (value <= 0) {
    throw ArgumentOutOfRangeError("MaxTotalEmbeddedFileBytes", "The attachment byte limit must be positive.");
  }
  CheckEmbeddedFiles(maxEmbeddedFileBytes_, value);
  maxTotalEmbeddedFileBytes_ = value;
}

// Catalog ----------------------------------------------------------------------

std::vector<PdfPageLabelRange> PdfCreateOptions::PageLabelRangeSnapshots() const {
  std::vector<PdfPageLabelRange> ranges = pageLabelRanges_;
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const auto& a, const auto& b) { return a.StartPageNumber() < b.StartPageNumber(); });
  return ranges;
}

// An empty value clears the entry; the six named modes are the values 0 to 5.
void PdfCreateOptions::SetCatalogPageMode(std::optional<PdfCatalogPageMode> value) {
  if (value && (ValueOf(*value) < 0 || ValueOf(*value) > 5)) {
    throw ArgumentOutOfRangeError(
        "CatalogPageMode",
        "PDF catalog page mode must be UseNone, UseOutlines, UseThumbs, FullScreen, UseOC, "
        "or UseAttachments.");
  }
  catalogPageMode_ = value;
}

void PdfCreateOptions::SetCatalogPageLayout(std::optional<PdfCatalogPageLayout> value) {
  if (value && (ValueOf(*value) < 0 || ValueOf(*value) > 5)) {
    throw ArgumentOutOfRangeError("CatalogPageLayout",
                                  "PDF catalog page layout must be SinglePage, OneColumn, TwoColumnLeft, "
                                  "TwoColumnRight, TwoPageLeft, or TwoPageRight.");
  }
  catalogPageLayout_ = value;
}

// This enum is accepted from 1 to 3, so unlike the neighbouring settings a value of 0 is refused.
// An empty optional clears the default.
void PdfCreateOptions::SetAcroFormDefaultTextAlignment(std::optional<PdfFormFieldTextAlignment> value) {
  if (value && (ValueOf(*value) < 1 || ValueOf(*value) > 3)) {
    throw ArgumentOutOfRangeError("AcroFormDefaultTextAlignment",
                                  "PDF form field text alignment must be Left, Center, or Right.");
  }
  acroFormAlignment_ = value;
}

void PdfCreateOptions::SetOutlineExpansionLevel(std::int32_t value) {
  if (value < 0) throw ArgumentOutOfRangeError("value", "PDF outline expansion level must be non-negative.");
  outlineExpansionLevel_ = value;
}

void PdfCreateOptions::SetTrappingStatus(std::optional<PdfTrappingStatus> value) {
  if (value && (ValueOf(*value) < 0 || ValueOf(*value) > 2)) {
    throw ArgumentOutOfRangeError("TrappingStatus", "PDF trapping status must be Unknown, False, or True.");
  }
  trappingStatus_ = value;
}

void PdfCreateOptions::SetPdfXRenderingIntent(std::int32_t value) {
  if (value < 0 || value > 3) {
    throw ArgumentOutOfRangeError("PdfXRenderingIntent",
                                  "PDF/X rendering intent is outside the supported ICC rendering intents.");
  }
  pdfXRenderingIntent_ = value;
}

// Any explicit call ends the pending state, also one with an empty value. After that
// MaterializeAutomaticPdfXProductionMetadata leaves the metadata as it was set.
void PdfCreateOptions::SetPdfXProductionMetadata(std::optional<PdfXProductionMetadata> value) {
  pdfXProduction_ = std::move(value);
  pdfXProductionPending_ = false;
}

// Stamps the metadata with the current time if it is still pending. The setter clears the flag, so
// a second call does nothing and the first stamp is kept.
void PdfCreateOptions::MaterializeAutomaticPdfXProductionMetadata() {
  if (!pdfXProductionPending_) return;
  SetPdfXProductionMetadata(PdfXProductionMetadata::StampedNow());
}

// Runs the callback on a clone, or on fresh preferences if none exist, and stores the result
// afterwards. If the callback throws, the stored preferences are unchanged, and a holder of the
// earlier object does not see the edits.
PdfCreateOptions& PdfCreateOptions::ConfigureViewerPreferences(
    const std::function<void(PdfViewerPreferencesOptions&)>& configure) {
  if (!configure) PdfArgument::ThrowNull("configure");
  auto edited =
      viewerPreferences_ ? viewerPreferences_->Clone() : std::make_shared<PdfViewerPreferencesOptions>();
  configure(*edited);
  viewerPreferences_ = edited;
  return *this;
}

// Hands out a clone, so changes made by the receiver do not reach these options. Returns null when
// no preferences have been configured.
std::shared_ptr<PdfViewerPreferencesOptions> PdfCreateOptions::ViewerPreferencesSnapshot() const {
  return viewerPreferences_ ? viewerPreferences_->Clone() : nullptr;
}

// Text defaults ------------------------------------------------------------------

void PdfCreateOptions::SetDefaultFont(PdfStandardFont value) {
  if (!IsStandardFont(value)) {
    throw ArgumentOutOfRangeError("DefaultFont",
                                  "PDF default font must be one of the supported standard PDF fonts.");
  }
  // The mark separates a chosen font from the initial one, and the raised revision records that
  // the font setup has changed.
  defaultFont_ = value;
  explicitDefaultFont_ = true;
  RaiseFontRevision();
}

// The stored size is used once it has been set explicitly or when theme defaults are off. The
// constructor's 11 points therefore stay hidden while a theme supplies the body size.
OfficeLength PdfCreateOptions::DefaultFontSize() const {
  if (explicitDefaultFontSize_ || !UseThemeDefaults) return defaultFontSize_;
  return EffectiveTheme().TypeScale().Body();
}

// Does not check the sign; a zero or negative size is caught in Validate. It advances the
// measurement revision as well as the font revision, because text widths depend on the size.
void PdfCreateOptions::SetDefaultFontSize(OfficeLength value) {
  defaultFontSize_ = value;
  explicitDefaultFontSize_ = true;
  RaiseFontRevision();
  ++measurementRevision_;
}

// An empty stored colour means "not set" and falls through to the theme. This differs from
// BackgroundColor, where an explicitly assigned empty value is final.
std::optional<core::OfficeColor> PdfCreateOptions::DefaultTextColor() const {
  if (defaultTextColor_) return defaultTextColor_;
  if (UseThemeDefaults) return EffectiveTheme().Palette().Text();
  return std::nullopt;
}

void PdfCreateOptions::SetTextWhitespaceMode(PdfTextWhitespaceMode value) {
  if (ValueOf(value) < 0 || ValueOf(value) > 2) throw ArgumentOutOfRangeError("value", kOutOfRange);
  whitespaceMode_ = value;
  explicitWhitespace_ = true;
}

// A null pointer is refused, so the feature settings cannot be cleared by passing null.
void PdfCreateOptions::SetDefaultFontFeatureSettings(PdfTextRun::FeatureSettingsPtr value) {
  featureSettings_ = std::move(PdfArgument::NotNull(value, "DefaultFontFeatureSettings"));
}

void PdfCreateOptions::SetTextShapingMode(core::text::PdfTextShapingMode value) {
  shapingMode_ = core::text::ValidateTextShapingMode(value);
}

// Starts a new reporting session: the report, the source name and the record of warnings already
// given are replaced together, and remembered font findings and shaped runs are dropped. When
// diagnostics are suppressed the report is not kept, although a null one is still refused.
PdfCreateOptions& PdfCreateOptions::ReportDiagnosticsTo(std::shared_ptr<PdfConversionReport> report,
                                                        const std::string& source) {
  PdfArgument::NotNull(report, "report");
  diagnosticsReport_ = diagnosticsSuppressed_ ? nullptr : std::move(report);
  // A source that is empty or only white space is replaced by a fixed default name, so warnings
  // carry a usable source.
  diagnosticsSource_ = core::text::IsBlank(core::text::Utf8ToUtf16(source)) ? "Vantrelox.Pdf" : source;
  // A new set is made rather than the old one cleared, because held-back actions may still share
  // the old set. Clearing it would change what those actions admit.
  reportedWarnings_ = std::make_shared<std::unordered_set<std::string>>();
  reportedFontDiagnostics_.reset();
  providerShapedTextRuns_.clear();
  lastLigatureShapedTextRun_.reset();
  lastProviderShapedTextRun_.reset();
  return *this;
}

// Suppression comes first, then the report set on these options, then the one of the current
// output scope. The result is a reference, so the empty case needs a static object; callers that
// defer work copy the pointer instead of keeping the reference.
const std::shared_ptr<PdfConversionReport>& PdfCreateOptions::ReportInEffect() const noexcept {
  static const std::shared_ptr<PdfConversionReport> none;
  if (diagnosticsSuppressed_) return none;
  if (diagnosticsReport_) return diagnosticsReport_;
  const PdfOutputDiagnosticScope* scope = PdfOutputDiagnosticScope::Capture();
  return scope != nullptr ? scope->Report() : none;
}

bool PdfCreateOptions::AdmitWarning(const std::string& key) {
  return PdfOutputDiagnosticScope::Admit(key, *SharedReportedWarnings());
}

// Creates the set on first use. It is handed out as a shared pointer so that deferred actions can
// keep it after these options are gone.
const std::shared_ptr<std::unordered_set<std::string>>& PdfCreateOptions::SharedReportedWarnings() {
  if (!reportedWarnings_) reportedWarnings_ = std::make_shared<std::unordered_set<std::string>>();
  return reportedWarnings_;
}

void PdfCreateOptions::AddTextDiagnostics(const std::vector<PdfTextEncodingDiagnostic>& diagnostics) {
  // Tests for a report and for findings before the vector is copied into shared storage, so
  // nothing is allocated when no one is listening.
  if (!ReportInEffect() || diagnostics.empty()) return;
  AddTextDiagnostics(std::make_shared<const std::vector<PdfTextEncodingDiagnostic>>(diagnostics));
}

void PdfCreateOptions::AddTextDiagnostics(
    const std::shared_ptr<const std::vector<PdfTextEncodingDiagnostic>>& diagnostics) {
  const std::shared_ptr<PdfConversionReport>& report = ReportInEffect();
  if (!report || !diagnostics || diagnostics->empty()) return;
  // Shared, so that a held-back action does not copy every finding again.
  auto action = [report, shared = diagnostics, source = diagnosticsSource_] {
    report->AddTextDiagnostics(shared, source);
  };
  // A layout pass holds its findings back until the pass is accepted.
  PdfLayoutDiagnosticBuffer::Report(report.get(), action);
}

void PdfCreateOptions::AddUnassessedLayoutWarning(const std::string& code, const std::string& location,
                                                  const std::string& message) {
  const std::shared_ptr<PdfConversionReport>& report = ReportInEffect();
  if (!report) return;
  // Admission runs with the report, so a warning held back by a rejected
  // layout pass still reaches the report from the accepted one.
  // The action may run after this object is gone (a container's options
  // end with the container, the pass's findings later): it holds what it
  // needs.
  auto action = [report, source = diagnosticsSource_, admitted = SharedReportedWarnings(), code, location,
                 message] {
    // The key joins code, location and message, for example "layout|overflow|page 2|Text cut". A
    // change in any one of the three makes a separate warning. AddLayoutDiagnostic builds its key
    // in the same form, so equal findings from both methods meet under one key.
    if (!PdfOutputDiagnosticScope::Admit("layout|" + code + "|" + location + "|" + message, *admitted))
      return;
    report->Add(PdfConversionWarning(source, {}, std::nullopt, core::OfficeConversionLossKind::Unassessed,
                                     PdfConversionWarningSeverity::Information, message, location, code));
  };
  PdfLayoutDiagnosticBuffer::Report(report.get(), action);
}

void PdfCreateOptions::AddLayoutDiagnostic(const std::string& code, const std::string& location,
                                           const std::string& message, PdfLayoutDiagnosticKind kind,
                                           PdfConversionWarningSeverity severity, std::optional<double> x,
                                           std::optional<double> y, std::optional<double> width,
                                           std::optional<double> height) {
  const std::shared_ptr<PdfConversionReport>& report = ReportInEffect();
  if (!report) return;
  // As above, the action outlives this object.
  auto action = [report, source = diagnosticsSource_, admitted = SharedReportedWarnings(), code, location,
                 message, kind, severity, x, y, width, height] {
    if (!PdfOutputDiagnosticScope::Admit("layout|" + code + "|" + location + "|" + message, *admitted))
      return;
    PdfLayoutDiagnostic layout(kind, location, message);
    // Turns points into a length and keeps an absent coordinate absent instead of making it zero.
    // A value of 1.5 points becomes 19050 EMU at 12700 EMU per point.
    const auto toLength = [](std::optional<double> points) -> std::optional<core::OfficeLength> {
      if (!points) return std::nullopt;
      return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), *points);
    };
    layout.X = toLength(x);
    layout.Y = toLength(y);
    layout.Width = toLength(width);
    layout.Height = toLength(height);
    report->Add(PdfConversionWarning(source, {}, std::move(layout), severity, message, location, code));
  };
  PdfLayoutDiagnosticBuffer::Report(report.get(), action);
}

// Header and footer appearance -----------------------------------------------------

void PdfCreateOptions::SetHeaderFont(PdfStandardFont value) {
  if (!IsStandardFont(value)) {
    throw ArgumentOutOfRangeError("HeaderFont",
                                  "PDF header font must be one of the supported standard PDF fonts.");
  }
  headerFont_ = value;
  explicitHeaderFont_ = true;
  RaiseFontRevision();
}

void PdfCreateOptions::SetFooterFont(PdfStandardFont value) {
  if (!IsStandardFont(value)) {
    throw ArgumentOutOfRangeError("FooterFont",
                                  "PDF footer font must be one of the supported standard PDF fonts.");
  }
  footerFont_ = value;
  explicitFooterFont_ = true;
  RaiseFontRevision();
}

namespace {

// An absent name is returned as absent, which clears the family, while a blank one is refused.
// Outer white space is trimmed, so "  Serif " is stored as "Serif".
std::optional<std::u16string> CheckedFamily(const std::optional<std::u16string>& value, const char* name) {
  if (!value) return std::nullopt;
  if (core::text::IsBlank(*value)) PdfArgument::ThrowBlank(name);
  return std::u16string(core::text::Trim(*value));
}

// Normalizes before checking. Start and End have to be mapped into the range 0 to 2 first, and the
// stored value is one of those three, so the layout-side code does not meet the unnormalized
// forms.
PdfAlign CheckedRunningAlign(PdfAlign value, const char* name, const char* label) {
  const PdfAlign normalized = NormalizeAlign(value);
  if (ValueOf(normalized) < 0 || ValueOf(normalized) > 2) {
    throw ArgumentError(std::string(label) + " alignment must be Left, Center, Right, Start, or End.", name);
  }
  return normalized;
}

}  // namespace

// The name is checked before the assignment, so a blank one throws with the old family and the
// font revision unchanged.
void PdfCreateOptions::SetHeaderFontFamily(const std::optional<std::u16string>& value) {
  headerFontFamily_ = CheckedFamily(value, "HeaderFontFamily");
  RaiseFontRevision();
}

void PdfCreateOptions::SetFooterFontFamily(const std::optional<std::u16string>& value) {
  footerFontFamily_ = CheckedFamily(value, "FooterFontFamily");
  RaiseFontRevision();
}

// Keeps no mark of an explicit choice, unlike the footer size: Validate reads the header size
// straight from the field, with no theme value in between. The sign is checked there too.
void PdfCreateOptions::SetHeaderFontSize(OfficeLength value) {
  headerFontSize_ = value;
  RaiseFontRevision();
}

// Follows the same rule as DefaultFontSize, with the footer size of the theme as the fallback.
OfficeLength PdfCreateOptions::FooterFontSize() const {
  if (explicitFooterFontSize_ || !UseThemeDefaults) return footerFontSize_;
  return EffectiveTheme().Footer().FontSize();
}

void PdfCreateOptions::SetFooterFontSize(OfficeLength value) {
  footerFontSize_ = value;
  explicitFooterFontSize_ = true;
  RaiseFontRevision();
}

void PdfCreateOptions::SetHeaderAlign(PdfAlign value) {
  headerAlign_ = CheckedRunningAlign(value, "HeaderAlign", "PDF header");
}

void PdfCreateOptions::SetFooterAlign(PdfAlign value) {
  footerAlign_ = CheckedRunningAlign(value, "FooterAlign", "PDF footer");
}

// An explicit colour wins. The theme's footer colour is resolved against that same theme, so the
// caller gets a plain colour.
std::optional<core::OfficeColor> PdfCreateOptions::EffectiveFooterTextColor() const {
  if (FooterColor) return FooterColor;
  if (UseThemeDefaults) {
    const core::OfficeTheme& theme = EffectiveTheme();
    return theme.Footer().Color().Resolve(theme);
  }
  return std::nullopt;
}

void PdfCreateOptions::SetPageNumberStart(std::int32_t value) {
  if (value <= 0)
    throw ArgumentOutOfRangeError("PageNumberStart", "PDF page number start must be a positive value.");
  pageNumberStart_ = value;
  explicitPageNumberStart_ = true;
}

// Keeps its own clone, so later changes to the caller's object have no effect here. Null removes
// the default style.
void PdfCreateOptions::SetDefaultImageStyle(const PdfImageStyle* value) {
  defaultImageStyle_ = value ? PdfImageStyleView(value->Clone()) : nullptr;
}

// Stores the caller's pointer without cloning it, so later changes to the style object are seen
// here until Clone makes a separate one. Null also counts as an explicit choice.
void PdfCreateOptions::SetDefaultTableStyle(PdfTableStylePtr value) noexcept {
  defaultTableStyle_ = std::move(value);
  explicitDefaultTableStyle_ = true;
}

// Tests the assigned mark and not the colour itself. Options that were explicitly given no
// background return empty even while the theme has one.
std::optional<core::OfficeColor> PdfCreateOptions::BackgroundColor() const {
  if (backgroundColorAssigned_) return backgroundColor_;
  if (UseThemeDefaults) return EffectiveTheme().Palette().Background();
  return std::nullopt;
}

void PdfCreateOptions::SetBackgroundColor(std::optional<core::OfficeColor> value) {
  backgroundColor_ = std::move(value);
  backgroundColorAssigned_ = true;
}

// Running content model ----------------------------------------------------------

PdfCreateOptions::RunningVariant& PdfCreateOptions::Running(bool header, PdfRunningContentVariant variant) {
  return running_[SideIndex(header)][VariantIndex(variant)];
}

const PdfCreateOptions::RunningVariant& PdfCreateOptions::Running(bool header,
                                                                  PdfRunningContentVariant variant) const {
  return running_[SideIndex(header)][VariantIndex(variant)];
}

const std::optional<std::u16string>& PdfCreateOptions::Format(bool header,
                                                              PdfRunningContentVariant variant) const {
  return Running(header, variant).format;
}

void PdfCreateOptions::SetFormat(bool header, PdfRunningContentVariant variant,
                                 std::optional<std::u16string> format) {
  Running(header, variant).format = std::move(format);
}

bool PdfCreateOptions::TextEnabled(bool header, PdfRunningContentVariant variant) const {
  return Running(header, variant).textEnabled;
}

// Changes the switch and leaves the format, segments and zones in place, so text switched off can
// come back as it was.
void PdfCreateOptions::SetTextEnabled(bool header, PdfRunningContentVariant variant, bool value) {
  Running(header, variant).textEnabled = value;
}

const std::optional<PdfFooterSegmentList>& PdfCreateOptions::Segments(
    bool header, PdfRunningContentVariant variant) const {
  return Running(header, variant).segments;
}

// Replaces the footer segments without clearing the format or zones and without turning the
// variant on. Null entries and unsupported kinds are found later, in Validate.
void PdfCreateOptions::SetFooterSegments(PdfRunningContentVariant variant,
                                         std::optional<PdfFooterSegmentList> segments) {
  Running(false, variant).segments = std::move(segments);
}

const std::array<std::optional<std::u16string>, 3>& PdfCreateOptions::Zones(
    bool header, PdfRunningContentVariant variant) const {
  return Running(header, variant).zones;
}

const std::shared_ptr<const PdfPageTextZoneSegments>& PdfCreateOptions::ZoneSegments(
    bool header, PdfRunningContentVariant variant) const {
  return Running(header, variant).zoneSegments;
}

bool PdfCreateOptions::IsEvenPageVariant(std::int32_t pageNumber) const noexcept {
  return DifferentOddAndEvenPages && pageNumber > 0 && pageNumber % 2 == 0;
}

// Page 1 is tested first, so it takes the first-page variant when that is enabled. With both flags
// set, pages 1, 2 and 3 give FirstPage, EvenPages and Default; without them every page gives
// Default.
PdfRunningContentVariant PdfCreateOptions::VariantForPage(std::int32_t variantPageNumber) const noexcept {
  if (variantPageNumber == 1 && DifferentFirstPage) return PdfRunningContentVariant::FirstPage;
  if (IsEvenPageVariant(variantPageNumber)) return PdfRunningContentVariant::EvenPages;
  return PdfRunningContentVariant::Default;
}

// Returns a page number to feed to VariantForPage when variants follow the displayed number. It
// answers 3 for odd and 2 for even, never 1, so that a displayed 1 on a later page does not pick
// the first-page variant: variant page 2 displayed as 1 gives 3, hence Default. A real first page
// keeps its 1 when first pages differ.
std::int32_t PdfCreateOptions::GetHeaderFooterVariantPageNumber(
    std::int32_t variantPageNumber, std::int32_t displayedPageNumber) const noexcept {
  if (!VariantByPageNumberParity || (variantPageNumber == 1 && DifferentFirstPage)) return variantPageNumber;
  return displayedPageNumber % 2 != 0 ? 3 : 2;
}

// Plain zone texts and zone segments are two ways to fill the same three zones, and either is
// enough.
bool PdfCreateOptions::HasZoneContent(bool header, PdfRunningContentVariant variant) const {
  const RunningVariant& v = Running(header, variant);
  for (const auto& zone : v.zones) {
    if (zone && !zone->empty()) return true;
  }
  return v.zoneSegments && v.zoneSegments->HasContent();
}

bool PdfCreateOptions::HasImageContent(bool header, PdfRunningContentVariant variant) const {
  return !Running(header, variant).images.empty();
}

// Rich running content replaces the images of its variant, so the list is empty while such content
// is set. The static list is there because the method returns a reference.
const PdfCreateOptions::HeaderFooterImageList& PdfCreateOptions::GetImagesForPage(
    bool header, std::int32_t pageNumber) const {
  static const HeaderFooterImageList kNone;
  const RunningVariant& v = Running(header, VariantForPage(pageNumber));
  return v.runningContent ? kNone : v.images;
}

void PdfCreateOptions::AddRunningImage(bool header, PdfRunningContentVariant variant,
                                       const PdfHeaderFooterImage* image) {
  if (!image) throw core::ArgumentNullError("image");
  Running(header, variant).images.push_back(std::make_shared<const PdfHeaderFooterImage>(*image));
  // An image in the default footer does not turn the text on, because that switch alone would also
  // bring up the default page-number text. The image still counts as content through
  // HasContentForVariant.
  if (header || variant != PdfRunningContentVariant::Default) TurnOn(header, variant);
}

const PdfCreateOptions::HeaderFooterShapeList& PdfCreateOptions::GetShapesForPage(
    bool header, std::int32_t pageNumber) const {
  static const HeaderFooterShapeList kNone;
  const RunningVariant& v = Running(header, VariantForPage(pageNumber));
  return v.runningContent ? kNone : v.shapes;
}

// Shares ownership of the shape, where AddRunningImage copies the image.
void PdfCreateOptions::AddRunningShape(bool header, PdfRunningContentVariant variant,
                                       std::shared_ptr<const PdfHeaderFooterShape> shape) {
  if (!shape) throw core::ArgumentNullError("shape");
  Running(header, variant).shapes.push_back(std::move(shape));
  // Any header shape enables the default header text, also when the shape belongs to the first or
  // even pages. A default footer shape leaves the footer switch off, for the same reason as an
  // image.
  if (header) Running(header, PdfRunningContentVariant::Default).textEnabled = true;
  if (variant != PdfRunningContentVariant::Default) TurnOn(header, variant);
}

// Decides whether a variant shows anything, from its text, segments, zones and, on request,
// images. Shapes and rich running content are not consulted, so callers that care about the latter
// test it first.
bool PdfCreateOptions::HasContentForVariant(bool header, PdfRunningContentVariant variant,
                                            bool withImages) const {
  const RunningVariant& v = Running(header, variant);
  const bool segments = v.segments && !v.segments->empty();
  const bool images = withImages && !v.images.empty();
  if (variant == PdfRunningContentVariant::Default) {
    // The footer switch alone shows the default "Page {page} of {pages}".
    const bool text = header ? v.textEnabled && v.format && !v.format->empty() : v.textEnabled;
    return text || segments || images || HasZoneContent(header, variant);
  }
  return (v.textEnabled && v.format && !v.format->empty()) || segments || images ||
         HasZoneContent(header, variant);
}

bool PdfCreateOptions::HasHeaderContent() const {
  return HasContentForVariant(true, PdfRunningContentVariant::Default, true);
}

bool PdfCreateOptions::HasFooterContent() const {
  return HasContentForVariant(false, PdfRunningContentVariant::Default, true);
}

// Rich running content takes the place of the simple model, so the answer is false while its
// variant has such content, whatever text or images are also stored.
bool PdfCreateOptions::HasHeaderContentForPage(std::int32_t pageNumber) const {
  const auto variant = VariantForPage(pageNumber);
  if (Running(true, variant).runningContent) return false;
  return HasContentForVariant(true, variant, true);
}

bool PdfCreateOptions::HasFooterContentForPage(std::int32_t pageNumber) const {
  const auto variant = VariantForPage(pageNumber);
  if (Running(false, variant).runningContent) return false;
  return HasContentForVariant(false, variant, true);
}

// Leaves images out, and still looks at the stored text beside rich running content if that
// content retains a text projection. It can therefore be true where HasHeaderContentForPage is
// false.
bool PdfCreateOptions::HasHeaderTextContentForPage(std::int32_t pageNumber) const {
  const auto variant = VariantForPage(pageNumber);
  const auto& content = Running(true, variant).runningContent;
  if (content && !content->RetainTextProjection()) return false;
  return HasContentForVariant(true, variant, false);
}

bool PdfCreateOptions::HasFooterTextContentForPage(std::int32_t pageNumber) const {
  const auto variant = VariantForPage(pageNumber);
  const auto& content = Running(false, variant).runningContent;
  if (content && !content->RetainTextProjection()) return false;
  return HasContentForVariant(false, variant, false);
}

// The default variant gets its own text switch. The other two raise a flag that header and footer
// share: after a first-page header is set, page 1 also takes its footer from the first-page slot
// and not from the default one. Their textEnabled value is not touched.
void PdfCreateOptions::TurnOn(bool header, PdfRunningContentVariant variant) {
  switch (variant) {
    case PdfRunningContentVariant::Default:
      Running(header, variant).textEnabled = true;
      break;
    case PdfRunningContentVariant::FirstPage:
      DifferentFirstPage = true;
      break;
    case PdfRunningContentVariant::EvenPages:
      DifferentOddAndEvenPages = true;
      break;
  }
}

// Text, segments, zones and rich content are alternatives, so the others are cleared before the
// format is stored. Images and shapes stay, since they can appear beside any text.
void PdfCreateOptions::SetRunningText(bool header, PdfRunningContentVariant variant,
                                      const std::u16string& format) {
  RunningVariant& v = Running(header, variant);
  v.runningContent.reset();
  v.segments.reset();
  v.zones = {};
  v.zoneSegments.reset();
  v.format = format;
  TurnOn(header, variant);
}

void PdfCreateOptions::SetRunningZones(bool header, PdfRunningContentVariant variant,
                                       const std::optional<std::u16string>& left,
                                       const std::optional<std::u16string>& center,
                                       const std::optional<std::u16string>& right) {
  // All checks run before the slot is touched, so a refused call leaves the earlier content in
  // place. At least one zone must be present, and a present one may not be empty.
  if (!left && !center && !right)
    throw ArgumentError("At least one PDF header/footer zone must contain text.", "left");
  ValidateZoneText(left, "header/footer", "left");
  ValidateZoneText(center, "header/footer", "center");
  ValidateZoneText(right, "header/footer", "right");
  RunningVariant& v = Running(header, variant);
  v.runningContent.reset();
  v.segments.reset();
  // The format becomes an empty string and not an absent value, because Validate refuses an absent
  // format in any slot.
  v.format = std::u16string();
  v.zones = {left, center, right};
  v.zoneSegments.reset();
  TurnOn(header, variant);
}

// Builds a zone set that is const for its receivers, which allows several option objects to share
// it. It checks that there is some content but not the single segments, which Validate goes
// through.
std::shared_ptr<const PdfPageTextZoneSegments> PdfCreateOptions::CreateZoneSegments(
    std::optional<PdfFooterSegmentList> left, std::optional<PdfFooterSegmentList> center,
    std::optional<PdfFooterSegmentList> right) {
  auto zones = std::make_shared<PdfPageTextZoneSegments>();
  zones->Left = std::move(left);
  zones->Center = std::move(center);
  zones->Right = std::move(right);
  if (!zones->HasContent())
    throw ArgumentError("At least one PDF header/footer zone must contain text.", "left");
  return zones;
}

void PdfCreateOptions::SetRunningZoneSegments(bool header, PdfRunningContentVariant variant,
                                              std::optional<PdfFooterSegmentList> left,
                                              std::optional<PdfFooterSegmentList> center,
                                              std::optional<PdfFooterSegmentList> right) {
  // Built before the slot is changed, so an empty set throws while the old content is still
  // intact.
  auto zones = CreateZoneSegments(std::move(left), std::move(center), std::move(right));
  RunningVariant& v = Running(header, variant);
  v.zoneSegments = std::move(zones);
  v.runningContent.reset();
  v.segments.reset();
  v.format = std::u16string();
  v.zones = {};
  TurnOn(header, variant);
}

// Unlike SetRunningText this keeps the format, segments and zones, so they can serve as fallback
// or text projection and become visible again when the content is removed. Passing null removes
// the content but does not lower the first-page or even-page flags.
void PdfCreateOptions::SetRunningContent(PdfRunningContentPtr content, bool header,
                                         PdfRunningContentVariant variant) {
  if (content && variant == PdfRunningContentVariant::FirstPage) DifferentFirstPage = true;
  if (content && variant == PdfRunningContentVariant::EvenPages) DifferentOddAndEvenPages = true;
  Running(header, variant).runningContent = std::move(content);
}

const PdfRunningContentPtr& PdfCreateOptions::RunningContent(bool header,
                                                             PdfRunningContentVariant variant) const {
  return Running(header, variant).runningContent;
}

const PdfRunningContentPtr& PdfCreateOptions::GetRunningContentForPage(std::int32_t pageNumber,
                                                                       bool header) const {
  return Running(header, VariantForPage(pageNumber)).runningContent;
}

// Clears the content of the variant that the page uses, which may serve other pages too. Without
// variants, clearing it for page 5 clears it for every page.
void PdfCreateOptions::ClearRunningContentForPage(std::int32_t pageNumber, bool header) {
  Running(header, VariantForPage(pageNumber)).runningContent.reset();
}

bool PdfCreateOptions::HasAnyRunningContent() const noexcept {
  for (const auto& side : running_) {
    for (const auto& variant : side) {
      if (variant.runningContent) return true;
    }
  }
  return false;
}

// Replaces each content with a derived one instead of changing it, because contents are shared
// with cloned options.
void PdfCreateOptions::AllowRunningContentTextFallback(bool header) {
  for (auto& variant : running_[SideIndex(header)]) {
    if (variant.runningContent) variant.runningContent = variant.runningContent->WithTextFallback();
  }
}

void PdfCreateOptions::ReserveEmptyRunningContentDistance(bool header, PdfRunningContentVariant variant) {
  if (const auto& content = Running(header, variant).runningContent) {
    // The reference points at the slot that is being overwritten. This works because the new
    // content is fully built as an argument before SetRunningContent assigns to the slot.
    SetRunningContent(content->WithReservedEmptyDistance(), header, variant);
  }
}

void PdfCreateOptions::RetainRunningContentTextProjection(bool header, PdfRunningContentVariant variant) {
  if (const auto& content = Running(header, variant).runningContent) {
    SetRunningContent(content->WithTextProjection(), header, variant);
  }
}

// Makes a copy whose top and bottom margins are the given points. They are set as explicit margins
// and so override the theme, while left and right resolve as in the source.
std::shared_ptr<PdfCreateOptions> PdfCreateOptions::CreateRunningContentFrame(
    double marginTopPoints, double marginBottomPoints) const {
  auto frame = std::make_shared<PdfCreateOptions>(*this);
  // Hyphenation is carried over by a separate call, here as in CreateLayoutFrame and Clone. A new
  // way of copying these options needs the same call.
  frame->CopyHyphenationFrom(*this);
  frame->margins_[1] = Points(marginTopPoints);
  frame->margins_[3] = Points(marginBottomPoints);
  return frame;
}

// Copies the options without the checks that Clone performs along the way.
std::shared_ptr<PdfCreateOptions> PdfCreateOptions::CreateLayoutFrame() const {
  auto frame = std::make_shared<PdfCreateOptions>(*this);
  frame->CopyHyphenationFrom(*this);
  return frame;
}

// Validation ---------------------------------------------------------------------

void PdfCreateOptions::ValidateOptionalLanguage(const std::optional<std::u16string>& value,
                                                const std::string& parameterName) {
  if (!value) return;
  if (core::text::IsBlank(*value)) {
    throw ArgumentError("PDF document language cannot be empty or whitespace.", parameterName);
  }
  if (PdfArgument::ContainsControl(*value)) {
    throw ArgumentError("PDF document language cannot contain control characters.", parameterName);
  }
}

// Tests for blank text, then control characters, then an absolute URI, so that each kind of bad
// value gets the message that fits it.
void PdfCreateOptions::ValidateOptionalCatalogUriBase(const std::optional<std::u16string>& value,
                                                      const std::string& parameterName) {
  if (!value) return;
  if (core::text::IsBlank(*value)) {
    throw ArgumentError("PDF catalog URI base cannot be empty or whitespace.", parameterName);
  }
  if (PdfArgument::ContainsControl(*value)) {
    throw ArgumentError("PDF catalog URI base cannot contain control characters.", parameterName);
  }
  if (!core::text::IsAbsoluteUri(*value)) {
    throw ArgumentError("PDF catalog URI base must be an absolute URI.", parameterName);
  }
}

// Stops at the first broken rule. It reads margins and most sizes through the getters, so values
// that come from the theme are checked as strictly as explicit ones. The flag relaxes the left and
// right margins and nothing else.
void PdfCreateOptions::Validate(bool allowNegativeHorizontalMargins) const {
  CheckEmbeddedFiles(maxEmbeddedFileBytes_, maxTotalEmbeddedFileBytes_);
  CheckEmbeddedFileNames();
  // Lengths are whole EMU, so only the signs can fail.
  if (pageWidth_.Emu() <= 0) throw ArgumentError("PDF page width must be a positive finite value.");
  if (pageHeight_.Emu() <= 0) throw ArgumentError("PDF page height must be a positive finite value.");
  const double left = MarginLeft().ToPoints();
  const double right = MarginRight().ToPoints();
  const double top = MarginTop().ToPoints();
  const double bottom = MarginBottom().ToPoints();
  if (left < 0 && !allowNegativeHorizontalMargins) {
    throw ArgumentError("PDF left margin must be a non-negative finite value.");
  }
  if (right < 0 && !allowNegativeHorizontalMargins) {
    throw ArgumentError("PDF right margin must be a non-negative finite value.");
  }
  if (top < 0) throw ArgumentError("PDF top margin must be a non-negative finite value.");
  if (bottom < 0) throw ArgumentError("PDF bottom margin must be a non-negative finite value.");
  // The content width must stay above zero. A 612-point page with 72-point margins leaves 468,
  // while two margins of 306 leave 0 and are refused. Allowed negative margins widen the content
  // instead.
  if (pageWidth_.ToPoints() - left - right <= 0)
    throw ArgumentError("PDF margins must leave a positive content width.");
  if (pageHeight_.ToPoints() - top - bottom <= 0) {
    throw ArgumentError("PDF margins must leave a positive content height.");
  }
  if (!IsStandardFont(DefaultFont())) {
    throw ArgumentOutOfRangeError("DefaultFont",
                                  "PDF default font must be one of the supported standard PDF fonts.");
  }
  if (!IsStandardFont(headerFont_)) {
    throw ArgumentOutOfRangeError("HeaderFont",
                                  "PDF header font must be one of the supported standard PDF fonts.");
  }
  if (!IsStandardFont(footerFont_)) {
    throw ArgumentOutOfRangeError("FooterFont",
                                  "PDF footer font must be one of the supported standard PDF fonts.");
  }
  PdfPageNumberFormatter::ValidateStyle(PageNumberStyle, "PageNumberStyle");
  CheckComplianceProfile(ComplianceProfile);
  ValidateElectronicInvoiceAttachment();
  ValidatePrefix(PageLabelPrefix, "PageLabelPrefix");
  // The snapshot is a temporary that lives until the call has returned, so the raw pointer must
  // not be kept beyond it.
  ValidateOutputEncryption(EncryptionSnapshot().get());
  if (DefaultFontSize().Emu() <= 0)
    throw ArgumentError("PDF default font size must be a positive finite value.");
  if (headerFontSize_.Emu() <= 0)
    throw ArgumentError("PDF header font size must be a positive finite value.");
  if (FooterFontSize().Emu() <= 0)
    throw ArgumentError("PDF footer font size must be a positive finite value.");
  if (headerOffset_.Emu() < 0) throw ArgumentError("PDF header offset must be a non-negative finite value.");
  // The default variant is asked directly, and pages 1 and 2 stand for the first-page and
  // even-page variants when those are enabled. Together they reach every variant in use.
  const bool headerContent = HasHeaderContent() || HasHeaderContentForPage(1) || HasHeaderContentForPage(2);
  // The offset matters only when there is a header to place. An offset of 18 points with an
  // 18-point top margin passes, and with a 17-point margin it fails.
  if (headerContent && headerOffset_.ToPoints() > top) {
    throw ArgumentError("PDF header offset must not exceed the top margin when header content is enabled.");
  }
  if (footerOffset_.Emu() < 0) throw ArgumentError("PDF footer offset must be a non-negative finite value.");
  if (pageNumberStart_ <= 0) throw ArgumentError("PDF page number start must be a positive value.");
  const bool footerContent = HasFooterContent() || HasFooterContentForPage(1) || HasFooterContentForPage(2);
  // Same rule as for the header, measured against the bottom margin.
  if (footerContent && footerOffset_.ToPoints() > bottom) {
    throw ArgumentError(
        "PDF footer offset must not exceed the bottom margin when footer content is enabled.");
  }
  static constexpr const char* kFormatMessages[2][3] = {
      {"PDF footer format cannot be null.", "PDF first-page footer format cannot be null.",
       "PDF even-page footer format cannot be null."},
      {"PDF header format cannot be null.", "PDF first-page header format cannot be null.",
       "PDF even-page header format cannot be null."}};
  for (const bool header : {true, false}) {
    for (std::size_t v = 0; v < 3; ++v) {
      // Applies to all six slots, including variants that are not enabled. An empty format is
      // fine; an absent one is not.
      if (!running_[SideIndex(header)][v].format) throw ArgumentError(kFormatMessages[SideIndex(header)][v]);
    }
  }
  for (const bool header : {true, false}) {
    // The fixed label "header" takes effect for header lists alone, since footer lists set the
    // last argument and get their prefix from it.
    for (const auto& v : running_[SideIndex(header)]) ValidateSegments(v.segments, "header", !header);
  }
  for (const bool header : {true, false}) {
    const std::string label = header ? "header" : "footer";
    for (const auto& v : running_[SideIndex(header)]) {
      if (!v.zoneSegments) continue;
      ValidateSegments(v.zoneSegments->Left, label, false);
      ValidateSegments(v.zoneSegments->Center, label, false);
      ValidateSegments(v.zoneSegments->Right, label, false);
    }
  }
  for (const bool header : {true, false}) {
    const std::string label = header ? "header" : "footer";
    for (const auto& v : running_[SideIndex(header)]) {
      for (const auto& zone : v.zones) ValidateZoneText(zone, label);
    }
  }
  ValidateOptionalLanguage(Language, "Language");
  ValidateOptionalCatalogUriBase(CatalogUriBase, "CatalogUriBase");
  if (acroFormAlignment_ && (ValueOf(*acroFormAlignment_) < 1 || ValueOf(*acroFormAlignment_) > 3)) {
    throw ArgumentOutOfRangeError("AcroFormDefaultTextAlignment",
                                  "PDF form field text alignment must be Left, Center, or Right.");
  }
}

// Copies member by member into a default object, so a new member has to be added here or the copy
// silently keeps its default. Several values pass through setters or checks, which means that
// cloning throws on invalid options.
std::shared_ptr<PdfCreateOptions> PdfCreateOptions::Clone() const {
  CheckEmbeddedFiles(maxEmbeddedFileBytes_, maxTotalEmbeddedFileBytes_);
  auto copy = std::make_shared<PdfCreateOptions>();
  PdfCreateOptions& c = *copy;
  c.pageWidth_ = pageWidth_;
  c.pageHeight_ = pageHeight_;
  c.margins_ = margins_;
  c.MirrorMargins = MirrorMargins;
  c.SetPageStartParity(pageStartParity_);
  c.UsePageNumberForStartParity = UsePageNumberForStartParity;
  c.compressContentStreams_ = compressContentStreams_;
  c.SetObjectSerializationMode(serializationMode_);
  c.SetObjectBufferMemoryLimitBytes(objectBufferLimit_);
  c.SetPageContentMemoryLimitBytes(pageContentLimit_);
  c.SetMaxGeneratedPages(maxGeneratedPages_);
  c.SetMaxGeneratedOutputBytes(maxGeneratedOutputBytes_);
  c.SetMaxEmbeddedFileBytes(maxEmbeddedFileBytes_);
  c.SetMaxTotalEmbeddedFileBytes(maxTotalEmbeddedFileBytes_);
  // The attachments come after both byte limits have been set on the copy. They are taken as
  // snapshots, not as the stored list.
  if (embeddedFiles_) c.embeddedFiles_ = EmbeddedFileSnapshots();
  c.IncludeXmpMetadata = IncludeXmpMetadata;
  c.IncludePageLabels = IncludePageLabels;
  ValidatePrefix(PageLabelPrefix, "PageLabelPrefix");
  c.PageLabelPrefix = PageLabelPrefix;
  c.pageLabelRanges_ = pageLabelRanges_;
  c.IncludeLayoutPageNumberLabels = IncludeLayoutPageNumberLabels;
  c.LayoutPageNumberStyle = LayoutPageNumberStyle;
  c.LayoutPageNumberStyleUnsupported = LayoutPageNumberStyleUnsupported;
  c.FlattenVisualAnnotations = FlattenVisualAnnotations;
  // This and the next enum checks stand here because the members are public and have no setter
  // that would have refused a bad value.
  if (ValueOf(FileVersion) < 0 || ValueOf(FileVersion) > 4) {
    throw ArgumentOutOfRangeError("FileVersion",
                                  "PDF file version must be Pdf14, Pdf15, Pdf16, Pdf17, or Pdf20.");
  }
  c.FileVersion = FileVersion;
  CheckComplianceProfile(ComplianceProfile);
  c.ComplianceProfile = ComplianceProfile;
  if (ValueOf(BlackPreservationMode) < 0 || ValueOf(BlackPreservationMode) > 2) {
    throw ArgumentOutOfRangeError("BlackPreservationMode",
                                  "PDF black-preservation mode must be None, PureBlack, or NeutralAxis.");
  }
  c.BlackPreservationMode = BlackPreservationMode;
  if (ValueOf(TaggedStructureMode) < 0 || ValueOf(TaggedStructureMode) > 1) {
    throw ArgumentOutOfRangeError("TaggedStructureMode",
                                  "PDF tagged-structure mode must be None or CatalogMarkers.");
  }
  c.TaggedStructureMode = TaggedStructureMode;
  ValidateOptionalLanguage(Language, "Language");
  ValidateOptionalLanguage(TextShapingLanguageOverride, "TextShapingLanguageOverride");
  c.Language = Language;
  c.TextShapingLanguageOverride = TextShapingLanguageOverride;
  ValidateOptionalCatalogUriBase(CatalogUriBase, "CatalogUriBase");
  c.CatalogUriBase = CatalogUriBase;
  c.ImageOptimization = ImageOptimization;
  c.ConvertVectorColorsToPdfXPrintCondition = ConvertVectorColorsToPdfXPrintCondition;
  c.ConvertRasterImagesToPdfXPrintCondition = ConvertRasterImagesToPdfXPrintCondition;
  c.FlattenRasterTransparencyForPdfX = FlattenRasterTransparencyForPdfX;
  c.PdfXTransparencyBackground = PdfXTransparencyBackground;
  c.SetCatalogPageMode(catalogPageMode_);
  c.SetCatalogPageLayout(catalogPageLayout_);
  c.SetTrappingStatus(trappingStatus_);
  c.SetPdfXRenderingIntent(pdfXRenderingIntent_);
  // Assigned directly, because the setter would clear the pending flag. A clone of pending options
  // stays pending and is stamped when it is materialized itself.
  c.pdfXProduction_ = pdfXProduction_;
  c.pdfXProductionPending_ = pdfXProductionPending_;
  c.electronicInvoice_ = electronicInvoice_;
  c.SetAcroFormDefaultTextAlignment(acroFormAlignment_);
  c.SetOutlineExpansionLevel(outlineExpansionLevel_);
  c.viewerPreferences_ = viewerPreferences_ ? viewerPreferences_->Clone() : nullptr;
  c.defaultFont_ = defaultFont_;
  c.defaultFontSize_ = defaultFontSize_;
  c.defaultTextColor_ = defaultTextColor_;
  c.whitespaceMode_ = whitespaceMode_;
  c.SplitWordsAtLineEnd = SplitWordsAtLineEnd;
  c.UseFontUnitMetrics = UseFontUnitMetrics;
  c.OutlinesFromHeadings = OutlinesFromHeadings;
  c.featureSettings_ = featureSettings_;
  c.SetTextShapingMode(shapingMode_);
  c.TextShapingProvider = TextShapingProvider;
  c.TextLineBreakCallback = TextLineBreakCallback;
  c.CopyHyphenationFrom(*this);
  c.diagnosticsSource_ = diagnosticsSource_;
  // The copy writes to the same report, but the set of warnings already given is not carried over.
  // It tracks repeats in a set of its own.
  c.diagnosticsReport_ = diagnosticsReport_;
  c.diagnosticsSuppressed_ = diagnosticsSuppressed_;
  c.SetHeaderFont(headerFont_);
  c.SetHeaderFontFamily(headerFontFamily_);
  c.SetHeaderAlign(headerAlign_);
  c.SetFooterFont(footerFont_);
  c.SetFooterFontFamily(footerFontFamily_);
  c.SetFooterAlign(footerAlign_);
  c.headerFontSize_ = headerFontSize_;
  c.footerFontSize_ = footerFontSize_;
  c.headerOffset_ = headerOffset_;
  c.footerOffset_ = footerOffset_;
  c.HeaderColor = HeaderColor;
  c.FooterColor = FooterColor;
  c.pageNumberStart_ = pageNumberStart_;
  PdfPageNumberFormatter::ValidateStyle(PageNumberStyle, "PageNumberStyle");
  c.PageNumberStyle = PageNumberStyle;
  c.backgroundColor_ = backgroundColor_;
  c.backgroundColorAssigned_ = backgroundColorAssigned_;
  // Watermarks are immutable once stored, so the copy shares them.
  c.textWatermark_ = textWatermark_;
  c.firstPageTextWatermark_ = firstPageTextWatermark_;
  c.evenPageTextWatermark_ = evenPageTextWatermark_;
  c.firstPageTextWatermarkSuppressed_ = firstPageTextWatermarkSuppressed_;
  c.evenPageTextWatermarkSuppressed_ = evenPageTextWatermarkSuppressed_;
  c.imageWatermark_ = imageWatermark_;
  c.firstPageImageWatermark_ = firstPageImageWatermark_;
  c.evenPageImageWatermark_ = evenPageImageWatermark_;
  c.firstPageImageWatermarkSuppressed_ = firstPageImageWatermarkSuppressed_;
  c.evenPageImageWatermarkSuppressed_ = evenPageImageWatermarkSuppressed_;
  c.UseThemeDefaults = UseThemeDefaults;
  c.DefaultParagraphStyle = DefaultParagraphStyle ? DefaultParagraphStyle->Clone() : nullptr;
  c.DefaultHeadingStyles = DefaultHeadingStyles ? DefaultHeadingStyles->Clone() : nullptr;
  // Taken over without a clone because SetDefaultImageStyle already stored a private copy. The
  // table style below is cloned, since its setter keeps the caller's object.
  c.defaultImageStyle_ = defaultImageStyle_;
  c.defaultTableStyle_ = defaultTableStyle_ ? defaultTableStyle_->Clone() : nullptr;
  c.DefaultPanelStyle = DefaultPanelStyle ? DefaultPanelStyle->Clone() : nullptr;
  c.DefaultHorizontalRuleStyle = DefaultHorizontalRuleStyle ? DefaultHorizontalRuleStyle->Clone() : nullptr;
  c.DefaultListStyle = DefaultListStyle ? DefaultListStyle->Clone() : nullptr;
  c.DefaultDrawingStyle = DefaultDrawingStyle ? DefaultDrawingStyle->Clone() : nullptr;
  c.DifferentFirstPage = DifferentFirstPage;
  c.DifferentOddAndEvenPages = DifferentOddAndEvenPages;
  c.VariantByPageNumberParity = VariantByPageNumberParity;
  // Segment lists are new lists of shared segments; zone-segment sets and
  // running contents are immutable and shared.
  c.running_ = running_;

  // The marks and counters equal the source's, whatever the setters did.
  c.explicitCompress_ = explicitCompress_;
  c.explicitDefaultFont_ = explicitDefaultFont_;
  c.explicitDefaultFontSize_ = explicitDefaultFontSize_;
  c.explicitWhitespace_ = explicitWhitespace_;
  // SetHeaderFont above has just set this mark on the copy, even if the source never chose a
  // header font. The marks have to be restored after the setters, not before.
  c.explicitHeaderFont_ = explicitHeaderFont_;
  c.explicitFooterFont_ = explicitFooterFont_;
  c.explicitFooterFontSize_ = explicitFooterFontSize_;
  c.explicitPageNumberStart_ = explicitPageNumberStart_;
  c.explicitDefaultTableStyle_ = explicitDefaultTableStyle_;
  // The four header and footer font setters have each raised the revision of the copy, so the
  // number of the source is put back here.
  c.fontRevision_ = fontRevision_;
  c.embeddedFonts_ = embeddedFonts_;
  c.namedFontFamilies_ = namedFontFamilies_;
  c.fontFamilySubstitutions_ = fontFamilySubstitutions_;
  c.embeddedFontFallbacks_ = embeddedFontFallbacks_;
  c.namedFallbackPlans_ = namedFallbackPlans_;
  c.promotedFallbackFamilyNames_ = promotedFallbackFamilyNames_;
  c.renderingProfileFamilyFallbacks_ = CloneRenderingProfileFamilyFallbacks(renderingProfileFamilyFallbacks_);
  c.renderingProfileDeclaredFallbacks_ = renderingProfileDeclaredFallbacks_;
  c.renderingProfileFamilyNames_ = renderingProfileFamilyNames_;
  c.FontFaces =
      FontFaces ? std::shared_ptr<const core::fonts::OfficeFontFaceCollection>(FontFaces->Clone()) : nullptr;
  c.fallbackFontSlots_ = fallbackFontSlots_;
  c.usedFallbackFontSlots_ = CloneUsedEmbeddedFallbackFontSlots();
  c.defaultEmbeddingFamilies_ = defaultEmbeddingFamilies_;
  c.defaultEmbeddedFamilies_ = defaultEmbeddedFamilies_;
  c.pendingDefaultFontFamilies_ = pendingDefaultFontFamilies_;
  c.DefaultFontEmbeddingEnabled = DefaultFontEmbeddingEnabled;
  c.Debug = Debug;
  c.defaultFontEmbeddingAutomatic_ = defaultFontEmbeddingAutomatic_;
  c.Theme = Theme;
  c.PrintProductionPageBoxes = PrintProductionPageBoxes;
  c.CompressFontStreams = CompressFontStreams;
  c.OpenTypeCffFontFileForm = OpenTypeCffFontFileForm;
  c.IncludeStandardFontToUnicodeMaps = IncludeStandardFontToUnicodeMaps;
  c.measurementRevision_ = measurementRevision_;
  return copy;
}

// Makes options for measuring text without reporting anything.
std::shared_ptr<PdfCreateOptions> PdfCreateOptions::CreateTextMeasurementSnapshot() const {
  auto snapshot = Clone();
  // Dropping the report alone would not silence the copy, because ReportInEffect would then find
  // the report of the current output scope. The suppression flag stops it before that.
  snapshot->diagnosticsSuppressed_ = true;
  snapshot->diagnosticsReport_.reset();
  // The lock is not among the members that Clone carries over, so it is taken from the source
  // here.
  snapshot->usedFallbackFontSlotsLock_ = usedFallbackFontSlotsLock_;
  return snapshot;
}

// Copies the options and then decides whether the theme still fills the gaps. With false, unset
// values drop to the built-in ones: an unset margin becomes 72 points, whatever the theme says,
// while explicit settings stay as they are.
std::shared_ptr<PdfCreateOptions> PdfCreateOptions::CreateDocumentSnapshot(bool useThemeDefaults) const {
  auto snapshot = Clone();
  snapshot->UseThemeDefaults = useThemeDefaults;
  return snapshot;
}

}  // namespace marlune::pdf
