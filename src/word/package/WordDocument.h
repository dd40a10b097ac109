#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/crypto/SecretBytes.h"
#include "core/images/ImageBytes.h"
#include "core/io/MemoryStream.h"
#include "core/io/Stream.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "core/ooxml/Package.h"
#include "core/package/OfficePackageSecurityReport.h"
#include "core/zip/ChangedEntry.h"
#include "word/package/WordLoadOptions.h"
#include "word/paragraphs/properties/WordDocumentProperties.h"
#include "word/sections/WordNoteSettings.h"

namespace marlune::word {

class WordChart;
class WordParagraph;
class WordSection;
class WordSettings;
class WordSmartArt;
class WordTable;
class WordTableOfContent;
class WordCompatibilitySettings;
class WordBackground;
class WordZipPackage;
class BodySectionSnapshotScope;
namespace WordListNumberingResolver {
struct CatalogCache;
}

// An open Word document: its package and main document element, its
// sections, settings and property tables, and the document-wide services
// the facades share. Made by Load, released by Dispose (the destructor
// disposes too, swallowing errors).
class WordDocument {
 public:
  // Reads the whole stream (a seekable one from offset 0, its position kept)
  // under options->MaxInputBytes, routes it by its first bytes and opens it:
  // the strict in-memory package first, the tolerant opener when that
  // declines. No options means the defaults.
  static std::unique_ptr<WordDocument> Load(core::Stream* stream, const WordLoadOptions* options = nullptr);
  // The encrypted branch of Load, taken when options->Password is set: the
  // source must be a password-encrypted package (a compound file with
  // EncryptionInfo and EncryptedPackage), which is decrypted in memory and
  // loaded; its package inspection is labelled "encrypted-source-container".
  // A missing password is an ArgumentNullError naming "password", a wrong
  // one an ArgumentError naming it; the password appears in no message.
  static std::unique_ptr<WordDocument> LoadEncrypted(core::Stream* stream,
                                                     const std::optional<std::string>& password,
                                                     const WordLoadOptions* options = nullptr);
  // Loads, with the default options, the archive an update would write from
  // these bytes and changed entries, without writing it: the parts are what
  // Load would read from the written archive. None when the strict package
  // declines it or the archive could exceed the input limit; the caller then
  // writes the archive and calls Load.
  static std::unique_ptr<WordDocument> TryLoadChanged(std::vector<std::uint8_t> archive,
                                                      std::span<const core::zip::ChangedEntry> changes);

  ~WordDocument();
  WordDocument(const WordDocument&) = delete;
  WordDocument& operator=(const WordDocument&) = delete;

  // Idempotent; the first failure of its steps is rethrown after all ran.
  void Dispose();
  // Runs Dispose; the future is ready on return and carries its failure.
  std::future<void> DisposeAsync();
  bool IsDisposed() const noexcept { return disposed_; }
  // Expires when the document is disposed or destroyed: what outlives a
  // conversion (running headers drawn while the PDF is written) tests it
  // before it reads the document.
  std::weak_ptr<const void> LifetimeToken() const noexcept { return lifetime_; }

  // The input's bytes as read, kept only when the package carries its
  // source (the compatibility metadata and payload entries); none for an
  // ordinary package.
  const std::optional<std::vector<std::uint8_t>>& SourceBytes() const noexcept { return sourceBytes_; }
  core::DocumentPersistenceMode PersistenceMode() const noexcept { return persistenceMode_; }
  // Whether the document was decrypted from a password-encrypted package.
  bool IsEncrypted() const noexcept { return encrypted_; }

  // The package inspection's report, kept when the options asked for it.
  const std::optional<core::OfficePackageSecurityReport>& SecurityReport() const noexcept {
    return securityReport_;
  }
  // The load's report for the format "Word": the load diagnostics (none for
  // a package) and the section count as the items written.
  std::shared_ptr<core::OfficeConversionReport> CreateLoadReport() const;

  // The opened package ("MainDocumentPart is missing." once disposed).
  core::ooxml::Package& Package() const;
  // The strict in-memory package when it opened the input; none when the tolerant opener did.
  WordZipPackage* OwnPackage() const noexcept { return ownPackage_; }
  bool IsReadOnly() const noexcept { return readOnly_; }

  core::ooxml::Part& MainDocumentPartRoot() const;
  pugi::xml_node DocumentRoot() const;
  pugi::xml_node BodyRoot();
  pugi::xml_node TryGetBodyRoot();

  const std::vector<std::unique_ptr<WordSection>>& Sections() const noexcept { return sections_; }
  WordSettings& Settings();
  WordCompatibilitySettings& CompatibilitySettings() const noexcept { return *compatibilitySettings_; }
  WordBackground& Background() const noexcept { return *background_; }
  WordApplicationProperties& ApplicationProperties() const noexcept { return *applicationProperties_; }
  WordCustomProperties& CustomProperties() const noexcept { return *customProperties_; }
  WordDocumentVariables& DocumentVariables() const noexcept { return *documentVariables_; }
  WordBibliography& Bibliography() const noexcept { return *bibliography_; }
  WordDocumentStatistics& Statistics() const noexcept { return *statistics_; }
  // Before the package is saved: writes the custom properties, the
  // document variables and the bibliography sources back into their parts,
  // normalises the tables once an editable table facade marked the
  // document, then regenerates the tables of contents that a save may
  // refresh.
  void PrepareForSaving();

  // Document-wide collections of the body (headers, footers and notes left
  // out), each a new list in document order. Every section's tables, each
  // followed by those nested in it.
  std::vector<std::unique_ptr<WordTable>> TablesIncludingNestedTables();
  // The SmartArt diagrams of every section's paragraphs.
  std::vector<WordSmartArt> SmartArts();
  // The paragraphs of every section, then those of each table of
  // TablesIncludingNestedTables.
  std::vector<WordParagraph> EnumerateBodyParagraphs();
  // The body paragraphs that show a chart, and those charts.
  std::vector<WordParagraph> ParagraphsCharts();
  std::vector<WordChart> Charts();
  // The body's table of contents: its first "Table of Contents" block
  // control, else a bare TOC or INDEX field moved into a new one (which
  // changes the body); none without either.
  std::optional<WordTableOfContent> TableOfContent();
  // Save side: whether writing to the path would change the package's kind.
  // The path's extension asks for a document or template, plain or
  // macro-enabled (an extension of no Open XML format asks for a plain
  // document); a kind other than the package's needs aligning, and so does
  // a plain one whose main part carries a VBA project.
  bool NeedsDocumentTypeAlignment(std::string_view path);

  // Endnote settings over the first section (ArgumentOutOfRangeError without sections).
  WordEndnoteSettings EndnoteSettings() const;

  // The document-wide endnote position of the settings part; "docEnd" when absent.
  std::string DocumentEndnotePosition();
  void SetDocumentEndnotePosition(std::string_view value);

  // Content-control ids.
  void InitializeSdtIdState();
  std::int32_t GenerateSdtId();
  void AssignNewSdtIds(pugi::xml_node element);

  // Body block insertion that keeps the final section properties last. An
  // element of this tree is moved (detached first); one of another tree is
  // copied. Both return the element now in the body.
  pugi::xml_node AppendBlockToBody(pugi::xml_node body, pugi::xml_node element);
  pugi::xml_node InsertBodyBlockBefore(pugi::xml_node body, pugi::xml_node boundary, pugi::xml_node element);
  pugi::xml_node GetFinalSectionPropertiesInsertionBoundary(pugi::xml_node body);

  // The body split by section while a snapshot scope is open; none outside one.
  const std::vector<std::vector<pugi::xml_node>>* GetBodySectionSnapshot(pugi::xml_node body);
  BodySectionSnapshotScope OpenBodySectionSnapshot();

  // a:clrScheme of the main part's theme; the retained copy after Dispose.
  pugi::xml_node ReadColorScheme();

  // The table-of-contents update marks: fields were queued for update, and
  // the library itself switched update-fields-on-open on.
  bool FieldsQueuedForUpdate() const noexcept { return fieldsQueuedForUpdate_; }
  bool UpdateFieldsSwitchedOnByLibrary() const noexcept { return updateFieldsSwitchedOnByLibrary_; }
  void MarkFieldsQueuedForUpdate(bool switchedOnByLibrary) noexcept {
    fieldsQueuedForUpdate_ = true;
    updateFieldsSwitchedOnByLibrary_ = updateFieldsSwitchedOnByLibrary_ || switchedOnByLibrary;
  }
  void ClearUpdateFieldsSwitchedOnByLibrary() noexcept { updateFieldsSwitchedOnByLibrary_ = false; }

  // Tables whose grid follows their widths (the grid-refresh marker, never
  // written to XML), and those whose grid is being refreshed right now.
  bool HasGridRefreshMarker(pugi::xml_node table) const { return gridRefreshMarkers_.count(table) > 0; }
  void SetGridRefreshMarker(pugi::xml_node table, bool on) {
    if (on)
      gridRefreshMarkers_.insert(table);
    else
      gridRefreshMarkers_.erase(table);
  }
  std::set<pugi::xml_node>& GridRefreshesInProgress() noexcept { return gridRefreshesInProgress_; }

  // Set by editable table facades: the tables need the save-time normalisation.
  // The glossary placeholder last resolved for a table of contents (its
  // w:sdt); Dispose keeps copies, so the answer outlives the package.
  pugi::xml_node RetainedTocPlaceholder(pugi::xml_node sdt) const {
    const auto found = tocPlaceholders_.find(sdt);
    return found == tocPlaceholders_.end() ? pugi::xml_node() : found->second;
  }
  void RetainTocPlaceholder(pugi::xml_node sdt, pugi::xml_node docPart) {
    if (docPart)
      tocPlaceholders_.insert_or_assign(sdt, docPart);
    else
      tocPlaceholders_.erase(sdt);
  }
  bool TablesNeedNormalization() const noexcept { return tablesNeedNormalization_; }
  void MarkTablesNeedNormalization() noexcept { tablesNeedNormalization_ = true; }

  // Detached elements live here until Dispose, so node identities stay unique.
  pugi::xml_document& Scratch() noexcept { return scratch_; }

  // The converter's index of this document's style sheet, kept here so that
  // it lives exactly as long as the document; the document never reads it.
  std::shared_ptr<void>& ConverterStyleIndex() noexcept { return converterStyleIndex_; }

  // Editing (off the conversion road). A style of the id and type ("paragraph",
  // "character") in the styles part, made with its name when missing (and
  // the part with it); the styles named by the content's paragraph and run
  // style references.
  void EnsureStyleDefinition(std::string_view styleId, std::string_view type);
  // The styles part with its w:styles root, both made when missing unless
  // the package was opened read-only (then null without a part).
  core::ooxml::Part* EnsureStyleDefinitionsInitialized();
  void EnsureContentStyleDefinitions(pugi::xml_node content);
  // The root of the footnotes (endnotes) part, which a missing or empty part
  // gets with its separator note (id -1) and continuation separator note (id 0).
  pugi::xml_node GenerateFootNotesPart1Content();
  pugi::xml_node GenerateEndNotesPart1Content();

  // The bytes of a picture part, read from the package once and then shared
  // by every picture that shows it (the same buffer each time).
  core::images::ImageBytes ReadImagePartBytes(core::ooxml::Part& part);
  // The list numbering catalog cached for this document (built on demand).
  WordListNumberingResolver::CatalogCache& ListCatalogCache() noexcept { return *listCatalogCache_; }

  // Eight upper-case hex digits, from a per-document sequence (reproducible).
  std::string GenerateRsid();
  // A revision id (w:id of a tracked change) in decimal: "1", "2", ... from a
  // per-document counter, so that one input edits to one output.
  std::string GenerateRevisionId();
  // A drawing object id (wp:docPr, pic:cNvPr) no drawing of the document
  // uses: past the largest found in its parts on first use, then counting.
  std::uint32_t ReserveDrawingId();

  // Used by the section loader.
  std::vector<std::unique_ptr<WordSection>>& MutableSections() noexcept { return sections_; }
  void LoadSections();

 private:
  friend class BodySectionSnapshotScope;
  WordDocument();
  // The worker of Load: reads the stream unless the bytes are given, routes
  // and opens them, and ends with the package inspection under that label.
  static std::unique_ptr<WordDocument> LoadFromStream(core::Stream& stream, const WordLoadOptions& options,
                                                      std::optional<std::vector<std::uint8_t>> sourceBytes,
                                                      std::string_view inspectionLabel);
  // Remembers the password and the persistence mode of an encrypted load
  // and checks the save destination; disposes the document when that fails.
  void AssociateEncryptedDocument(core::crypto::SecretBytes password, core::Stream& stream,
                                  const WordLoadOptions& options);
  // The byte cap of the source: MaxInputBytes, or the package inspection's
  // own budget when that is not larger.
  static std::int64_t SourceByteCap(const WordLoadOptions& options);
  static void ValidateMaxInputBytes(const WordLoadOptions& options);
  // The whole stream under MaxInputBytes, or under the package inspection's
  // own budget when that is not larger.
  static std::vector<std::uint8_t> ReadSourceBytes(core::Stream& stream, const WordLoadOptions& options);
  void RefreshTablesOfContentsOnSave();
  void OpenPackage(std::vector<std::uint8_t> bytes);
  // Reads the main document and what hangs on it from the opened package.
  void LoadPackage(const WordLoadOptions& options);
  void LoadDocument();
  // The optional inspection after a load: the load report's first error
  // with FailOnLoadReport, the security report, labelled, with
  // KeepSecurityReport.
  static void WithSourcePackageInspection(WordDocument& document,
                                          std::optional<core::OfficePackageSecurityReport> report,
                                          std::string_view label, const WordLoadOptions& options);
  void RearrangeSectionsAfterLoad();
  std::vector<std::int32_t> EnumerateExistingSdtIds();
  void RetainColorContextForInspection();
  // Retains the theme's colour scheme read from the part's bytes, leaving
  // its tree unloaded; false (nothing read) when the part cannot be
  // streamed or is not a DrawingML theme.
  bool TryReadUnloadedColorScheme(core::ooxml::Part& theme);

  std::unique_ptr<core::MemoryStream> packageStream_;
  std::unique_ptr<core::ooxml::Package> package_;
  WordZipPackage* ownPackage_ = nullptr;
  bool readOnly_ = false;
  core::DocumentPersistenceMode persistenceMode_ = core::DocumentPersistenceMode::None;
  std::optional<std::vector<std::uint8_t>> sourceBytes_;
  bool disposed_ = false;
  std::optional<core::OfficePackageSecurityReport> securityReport_;
  bool encrypted_ = false;
  // The password of an encrypted document stays with it until Dispose, as
  // bytes that are wiped then; it is never turned back into text.
  core::crypto::SecretBytes password_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<const bool>(true);
  pugi::xml_node documentElement_;
  std::vector<std::unique_ptr<WordSection>> sections_;
  std::unique_ptr<WordSettings> settings_;
  std::unique_ptr<WordCompatibilitySettings> compatibilitySettings_;
  std::unique_ptr<WordBackground> background_;
  std::unique_ptr<WordApplicationProperties> applicationProperties_;
  std::unique_ptr<WordCustomProperties> customProperties_;
  std::unique_ptr<WordDocumentVariables> documentVariables_;
  std::unique_ptr<WordBibliography> bibliography_;
  std::unique_ptr<WordDocumentStatistics> statistics_;

  std::mutex sdtLock_;
  std::set<std::int32_t> sdtIds_;
  std::int32_t nextSdtId_ = 1;

  int snapshotDepth_ = 0;
  pugi::xml_node snapshotBody_;
  std::size_t snapshotSectionCount_ = 0;
  std::optional<std::vector<std::vector<pugi::xml_node>>> snapshot_;

  pugi::xml_node cachedDocument_;
  pugi::xml_node cachedBody_;
  pugi::xml_node lastInsertedBlock_;
  pugi::xml_node retainedColorScheme_;
  bool fieldsQueuedForUpdate_ = false;
  bool updateFieldsSwitchedOnByLibrary_ = false;
  bool tablesNeedNormalization_ = false;
  std::uint32_t rsidState_ = 0x2F6A3C11;
  std::uint64_t nextRevisionId_ = 1;
  std::optional<std::uint32_t> nextDrawingId_;
  std::set<pugi::xml_node> gridRefreshMarkers_;
  // Keyed by the w:sdt's identity only: after Dispose the key is never read.
  std::map<pugi::xml_node, pugi::xml_node> tocPlaceholders_;
  // Tables of contents (their w:sdt) whose entries a save regenerated.
  std::set<pugi::xml_node> refreshedTablesOfContents_;
  std::set<pugi::xml_node> gridRefreshesInProgress_;
  pugi::xml_document scratch_;
  std::shared_ptr<void> converterStyleIndex_;
  std::unordered_map<const core::ooxml::Part*, core::images::ImageBytes> imagePartBytes_;
  std::shared_ptr<WordListNumberingResolver::CatalogCache> listCatalogCache_;
};

// Keeps the body-section snapshot alive; Dispose (or destruction) closes it once.
class BodySectionSnapshotScope {
 public:
  explicit BodySectionSnapshotScope(WordDocument& document) noexcept;
  BodySectionSnapshotScope(BodySectionSnapshotScope&& other) noexcept;
  BodySectionSnapshotScope& operator=(BodySectionSnapshotScope&&) = delete;
  ~BodySectionSnapshotScope() { Dispose(); }
  void Dispose() noexcept;

 private:
  WordDocument* document_;
};

}  // namespace marlune::word
