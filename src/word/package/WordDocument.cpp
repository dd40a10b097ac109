/*
 * Turns a stream or a byte array into a live Word document, serves its parts, body and sections,
 * and takes it all down again. The load paths reduce their input to plain package bytes, open a
 * package over them and build the model in LoadPackage. Sections, cached nodes and the style index
 * point into the package's XML trees, so they lose their meaning once Dispose releases the
 * package. What must stay readable after that, the color scheme and table of contents
 * placeholders, is copied into the scratch tree first. Later edits go through the body helpers,
 * which keep the final section properties last, and through the SDT id counter, which must know
 * the ids already in the file.
 */
#include "word/package/WordDocument.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <new>

#include "core/Errors.h"
#include "core/io/OfficeStreamReader.h"
#include "core/office/reports/OfficeCompoundDocumentDetector.h"
#include "core/office/reports/OfficeConversionException.h"
#include "core/ooxml/ElementChanges.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Names.h"
#include "core/package/OfficeCompatibilitySourceCarrier.h"
#include "core/package/OfficePackageDecryption.h"
#include "core/package/OfficePackageSecurityScan.h"
#include "core/text/ParseInteger.h"
#include "word/drawings/WordChart.h"
#include "word/lists/WordElementWalk.h"
#include "word/lists/WordListNumberingResolver.h"
#include "word/lists/WordListStyles.h"
#include "word/package/WordDocumentLoadRouting.h"
#include "word/package/WordSettings.h"
#include "word/package/WordStyleDefinitionsReader.h"
#include "word/package/WordZipPackage.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// One below the largest int32. A file may still carry 2147483647 itself, so the counters compare
// with >= and wrap to 1, which keeps id + 1 from overflowing.
constexpr std::int32_t kMaxSdtId = 2'147'483'646;
// These labels become the Source of a kept security report; the second marks bytes that were
// decrypted before they were inspected.
constexpr std::string_view kSourceContainer = "source-container";
constexpr std::string_view kEncryptedSourceContainer = "encrypted-source-container";

// Whether the package's own relationships use the Strict Open XML names.
bool UsesStrictRelationships(ooxml::Package& package) {
  constexpr std::string_view kStrictRelationshipBase =
      "http://purl.oclc.org/ooxml/officeDocument/relationships/";
  if (package.FindPart("_rels/.rels") == nullptr) return false;
  const std::vector<std::uint8_t> bytes = package.Store().ReadPart("_rels/.rels");
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.find(kStrictRelationshipBase) != std::string_view::npos;
}

// The strict in-memory package over the stream, opened as a Word package
// and recorded in own. None when it declines, when opening over it fails
// (anything but running out of memory) or when the package uses Strict
// relationships: the package is then abandoned, so it never writes, and the
// caller opens the bytes with the tolerant opener.
std::unique_ptr<ooxml::Package> OpenOwnedEditablePackage(core::MemoryStream& stream, WordZipPackage*& own) {
  own = nullptr;
  std::unique_ptr<WordZipPackage> candidate = WordZipPackage::TryOpen(stream);
  if (!candidate) return nullptr;
  // Ownership moves into the package on the next step, so this plain pointer is the way left to
  // reach the object for Abandon and for own.
  WordZipPackage* opened = candidate.get();
  std::unique_ptr<ooxml::Package> package;
  try {
    package = std::make_unique<ooxml::Package>(std::move(candidate));
    if (!UsesStrictRelationships(*package)) {
      own = opened;
      return package;
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // A null package means its constructor threw and took the candidate with it: opened then
    // dangles and must not be touched. If the Strict check threw instead, package is set and
    // control falls through to Abandon.
    if (!package) {  // the package went with the failed open
      stream.Seek(0);
      return nullptr;
    }
  }
  // This has to come before the return, which destroys package and the object opened points to.
  opened->Abandon();
  stream.Seek(0);
  return nullptr;
}

}  // namespace

// Dispose dereferences this cache without a null check, so it has to exist from construction on.
WordDocument::WordDocument()
    : listCatalogCache_(std::make_shared<WordListNumberingResolver::CatalogCache>()) {}

WordDocument::~WordDocument() {
  try {
    Dispose();
  } catch (...) {
    // Destruction never throws; callers that care call Dispose() themselves.
  }
}

std::unique_ptr<WordDocument> WordDocument::Load(core::Stream* stream, const WordLoadOptions* options) {
  // LoadEncrypted makes its own null and readability checks on the stream, so they are not needed
  // before this branch.
  if (options != nullptr && options->Password) return LoadEncrypted(stream, options->Password, options);
  if (stream == nullptr) throw core::ArgumentNullError("stream");
  if (!stream->CanRead()) throw core::ArgumentError("Stream must be readable.", "stream");
  const WordLoadOptions defaults;
  return LoadFromStream(*stream, options != nullptr ? *options : defaults, std::nullopt, kSourceContainer);
}

std::unique_ptr<WordDocument> WordDocument::LoadEncrypted(core::Stream* stream,
                                                          const std::optional<std::string>& password,
                                                          const WordLoadOptions* options) {
  if (stream == nullptr) throw core::ArgumentNullError("stream");
  if (!password) throw core::ArgumentNullError("password");
  if (!stream->CanRead()) throw core::ArgumentError("Stream must be readable.", "stream");
  const WordLoadOptions defaults;
  const WordLoadOptions& given = options != nullptr ? *options : defaults;
  // The caller's modes are checked here because the copy used for loading has its persistence mode
  // replaced.
  core::OfficeDocumentLifecycle::Validate(given.AccessMode, given.PersistenceMode, "document");
  // The decrypted package is loaded from memory; only the association below
  // looks at the source stream again.
  WordLoadOptions loading = given;
  // With None, LoadFromStream does not apply its SaveOnDispose checks. The caller's real mode is
  // applied afterwards from given, in AssociateEncryptedDocument.
  loading.PersistenceMode = core::DocumentPersistenceMode::None;
  core::crypto::SecretBytes::Wipe(*loading.Password);
  loading.Password.reset();
  const std::vector<std::uint8_t> source = ReadSourceBytes(*stream, loading);
  core::crypto::SecretBytes secret = core::crypto::SecretBytes::FromPassword(*password);
  std::vector<std::uint8_t> package;
  try {
    package = core::OfficePackageDecryption::Decrypt(source, secret, SourceByteCap(loading));
  } catch (const core::CompoundStreamLimitError& limit) {
    // A limit hit inside the compound file reaches the caller as an inspection resource limit
    // error tagged "word", not as the compound reader's own type.
    throw core::OfficeInspectionResourceLimitError("word", limit);
  }
  // The package inspection, when configured, looks at the decrypted
  // package: the compound file around it is no ZIP archive to inspect.
  std::unique_ptr<WordDocument> document =
      LoadFromStream(*stream, loading, std::move(package), kEncryptedSourceContainer);
  // Takes given, not loading, because loading no longer holds the requested persistence mode.
  document->AssociateEncryptedDocument(std::move(secret), *stream, given);
  return document;
}

void WordDocument::AssociateEncryptedDocument(core::crypto::SecretBytes password, core::Stream& stream,
                                              const WordLoadOptions& options) {
  encrypted_ = true;
  // The document owns the password from here until Dispose clears it.
  password_ = std::move(password);
  persistenceMode_ = options.PersistenceMode;
  // Past this line the method ends in an exception: either the destination check throws or the
  // statement after it does. The document is disposed first, so the password and the package do
  // not linger.
  if (persistenceMode_ != core::DocumentPersistenceMode::SaveOnDispose) return;
  try {
    core::OfficeDocumentLifecycle::EnsureSaveOnDisposeDestination(stream, persistenceMode_, "stream");
    // Saving is not part of this model, as on the plain road.
    throw core::NotSupportedError("SaveOnDispose persistence is not supported by this build.");
  } catch (...) {
    Dispose();
    throw;
  }
}

// Shared by the plain and the encrypted path. When sourceBytes is given the stream is not read,
// only handed to the destination check. The mode checks come before the read, so a refused mode
// does not cost reading the whole input.
std::unique_ptr<WordDocument> WordDocument::LoadFromStream(
    core::Stream& stream, const WordLoadOptions& options,
    std::optional<std::vector<std::uint8_t>> sourceBytes, std::string_view inspectionLabel) {
  core::OfficeDocumentLifecycle::Validate(options.AccessMode, options.PersistenceMode, "document");
  core::OfficeDocumentLifecycle::EnsureSaveOnDisposeDestination(stream, options.PersistenceMode, "stream");
  // Saving a loaded document back is not part of this model: accepting the
  // mode would drop the caller's edits at Dispose without a word.
  if (options.PersistenceMode == core::DocumentPersistenceMode::SaveOnDispose) {
    throw core::NotSupportedError("SaveOnDispose persistence is not supported by this build.");
  }
  const OpenXmlOpenSettings openSettings =
      OfficeOpenXmlContractMappings::ToOpenXml(options.Contract ? &*options.Contract : nullptr);
  std::vector<std::uint8_t> bytes = sourceBytes ? std::move(*sourceBytes) : ReadSourceBytes(stream, options);
  std::optional<core::OfficePackageSecurityReport> securityReport;
  if (options.PackageSecurity) {
    // Inspection works on the raw bytes before a package is opened over them, so an error in the
    // report ends the load before any part is parsed.
    securityReport = core::OfficePackageSecurityInspector::Inspect(bytes, &*options.PackageSecurity);
    core::OfficePackageSecurityInspector::ThrowFirstError(*securityReport);
  }

  // Input that is neither a ZIP nor a compound file would be offered to the
  // Word XML interchange reader, which this model does not carry: it
  // declines, and the input goes on as a package.
  if (WordDocumentLoadRouting::IsLegacyDoc(bytes, "")) {
    // The legacy binary importer is not part of this model either.
    throw core::NotSupportedError(
        "This load profile accepts Open XML documents only; binary DOC projection is disabled.");
  }

  std::unique_ptr<WordDocument> document(new WordDocument());
  // Must be set before OpenPackage and LoadPackage, which both branch on it.
  document->readOnly_ = options.AccessMode == core::DocumentAccessMode::ReadOnly;
  document->persistenceMode_ = options.PersistenceMode;
  // The copy has to be taken here because the next line moves bytes away. It is made only for
  // packages with a carrier, so other documents do not hold their input twice.
  if (core::OfficeCompatibilitySourceCarrier::ContainsPackageCarrier(bytes)) document->sourceBytes_ = bytes;
  document->OpenPackage(std::move(bytes));
  document->package_->SetOpenSettings(openSettings);
  document->LoadPackage(options);
  try {
    WithSourcePackageInspection(*document, std::move(securityReport), inspectionLabel, options);
  } catch (...) {
    document->Dispose();
    throw;
  }
  return document;
}

void WordDocument::ValidateMaxInputBytes(const WordLoadOptions& options) {
  if (options.MaxInputBytes <= 0) {
    throw core::ArgumentOutOfRangeError("MaxInputBytes", "MaxInputBytes must be greater than zero.");
  }
}

// Gives the smaller of the two limits: MaxInputBytes 100 with MaxPackageBytes 40 gives 40. Both
// are validated before they are compared, so a zero or negative MaxInputBytes is reported as an
// argument error and never used as a cap.
std::int64_t WordDocument::SourceByteCap(const WordLoadOptions& options) {
  ValidateMaxInputBytes(options);
  // An inspection with a tighter budget reads no more than it would inspect.
  if (!options.PackageSecurity) return options.MaxInputBytes;
  options.PackageSecurity->Validate();
  return std::min(options.MaxInputBytes, options.PackageSecurity->MaxPackageBytes);
}

std::vector<std::uint8_t> WordDocument::ReadSourceBytes(core::Stream& stream,
                                                        const WordLoadOptions& options) {
  return core::OfficeStreamReader::ReadAllBytes(stream, SourceByteCap(options));
}

void WordDocument::WithSourcePackageInspection(WordDocument& document,
                                               std::optional<core::OfficePackageSecurityReport> report,
                                               std::string_view label, const WordLoadOptions& options) {
  if (options.FailOnLoadReport) {
    const std::shared_ptr<core::OfficeConversionReport> loadReport = document.CreateLoadReport();
    for (const core::OfficeDiagnostic& diagnostic : loadReport->Diagnostics())
      if (diagnostic.Severity() == 2)
        throw core::OfficeConversionException(diagnostic.Message(), nullptr, loadReport);
  }
  // Without KeepSecurityReport the report is dropped here, although its errors have already been
  // acted on.
  if (options.KeepSecurityReport && report) {
    report->Source = std::string(label);
    document.securityReport_ = std::move(report);
  }
}

std::shared_ptr<core::OfficeConversionReport> WordDocument::CreateLoadReport() const {
  // Only the legacy binary importer reports while loading; a package has
  // nothing to say.
  return std::make_shared<core::OfficeConversionReport>("Word", "Word", std::vector<core::OfficeDiagnostic>{},
                                                        core::OfficeConversionReport::Duration{},
                                                        static_cast<std::int64_t>(sections_.size()));
}

// Opens an archive with a set of changed entries laid over it. A null result means the caller has
// to go through Load instead. The archive has been moved into the document by the time the package
// can decline, so a caller that wants to fall back must keep its own bytes.
std::unique_ptr<WordDocument> WordDocument::TryLoadChanged(std::vector<std::uint8_t> archive,
                                                           std::span<const core::zip::ChangedEntry> changes) {
  // The written archive is no larger than the bytes kept plus each changed
  // content stored with its headers; past the limit only Load can tell.
  constexpr std::int64_t kEntryOverhead = 1024;
  std::int64_t bound = static_cast<std::int64_t>(archive.size());
  for (const core::zip::ChangedEntry& change : changes) {
    // A changed entry with 2560 bytes of content and a 20-byte name adds 2560 + 10 + 20 + 1024 =
    // 3614 to the bound.
    bound +=
        static_cast<std::int64_t>(change.content.size() + change.content.size() / 256 + change.name.size()) +
        kEntryOverhead;
  }
  const WordLoadOptions defaults;
  if (bound > defaults.MaxInputBytes || WordDocumentLoadRouting::IsLegacyDoc(archive, "")) return nullptr;

  std::unique_ptr<WordDocument> document(new WordDocument());
  // The document owns the stream before the package opens over it; Dispose releases them in the
  // opposite order, package first.
  document->packageStream_ = std::make_unique<core::MemoryStream>(std::move(archive));
  std::unique_ptr<WordZipPackage> own = WordZipPackage::TryOpen(*document->packageStream_, changes);
  if (!own) return nullptr;
  // A non-owning pointer, taken before the move below hands the object to package_. Dispose clears
  // it together with the package.
  document->ownPackage_ = own.get();
  document->package_ = std::make_unique<ooxml::Package>(std::move(own));
  document->LoadPackage(defaults);
  return document;
}

// Builds the model over a package that is already open. The main part must exist and have
// w:document as its root, otherwise nothing is built and the load fails.
void WordDocument::LoadPackage(const WordLoadOptions& options) {
  ooxml::Part* main = package_->MainDocumentPart();
  if (main == nullptr || !ooxml::Is(main->Root(), w::document)) {
    throw core::InvalidOperationError("Document is missing.");
  }
  documentElement_ = main->Root();
  // A read-only document skips style initialization even when the options ask for it.
  const bool initializeStyles = options.InitializeStyleDefinitions && !readOnly_;
  if (initializeStyles) EnsureStyleDefinitionsInitialized();
  LoadDocument();
  if (initializeStyles) EnsureStyleDefinitionsInitialized();
  WordChart::InitializeAxisIdSeed(*package_);
  WordListStyles::InitializeAbstractNumberId(*package_);
}

void WordDocument::OpenPackage(std::vector<std::uint8_t> bytes) {
  // A read-only document goes straight to the tolerant opener, so packageStream_ and ownPackage_
  // stay unset for it.
  if (readOnly_) {
    package_ = std::make_unique<ooxml::Package>(ooxml::FallbackZipStore::Open(std::move(bytes), true));
    return;
  }
  packageStream_ = std::make_unique<core::MemoryStream>(std::move(bytes));
  if ((package_ = OpenOwnedEditablePackage(*packageStream_, ownPackage_))) return;
  // The strict package declined; the tolerant opener reads the same bytes.
  std::vector<std::uint8_t> copy = packageStream_->Bytes();
  // No package is left over the stream at this point, and ownPackage_ was set to null by the
  // failed attempt, so the stream can go before the tolerant package is built from the copy.
  packageStream_.reset();
  package_ = std::make_unique<ooxml::Package>(ooxml::FallbackZipStore::Open(std::move(copy)));
}

// Rebuilds every model object over the current package; references obtained from an earlier call
// dangle afterwards.
void WordDocument::LoadDocument() {
  sections_.clear();
  // Comes before the other loaders so that an id generated while they run cannot repeat one
  // already in the file.
  InitializeSdtIdState();
  applicationProperties_ = std::make_unique<WordApplicationProperties>(*package_);
  customProperties_ = std::make_unique<WordCustomProperties>(*this);
  customProperties_->LoadCustomProperties();
  documentVariables_ = std::make_unique<WordDocumentVariables>(*this);
  documentVariables_->LoadDocumentVariables();
  bibliography_ = std::make_unique<WordBibliography>(*this);
  bibliography_->LoadBibliography();
  background_ = std::make_unique<WordBackground>(*this);
  statistics_ = std::make_unique<WordDocumentStatistics>(*this);
  compatibilitySettings_ = std::make_unique<WordCompatibilitySettings>(this);
  LoadSections();
}

// One LoadForm call without a paragraph starts the list, and each direct body paragraph with a
// w:sectPr in its w:pPr adds another call: two such paragraphs make three calls. Paragraphs nested
// in tables or content controls are not looked at.
void WordDocument::LoadSections() {
  sections_.clear();
  WordSection::LoadForm(*this, {}, {});
  // The loop runs over a list taken beforehand, so changes to the body while sections load do not
  // upset the iteration.
  const std::vector<pugi::xml_node> children = ooxml::ChildElementList(BodyRoot());
  for (pugi::xml_node child : children) {
    if (!ooxml::Is(child, w::p)) continue;
    const pugi::xml_node properties = ooxml::FirstChild(ooxml::FirstChild(child, w::pPr), w::sectPr);
    if (properties) WordSection::LoadForm(*this, child, properties);
  }
  RearrangeSectionsAfterLoad();
}

// In WordprocessingML a paragraph's w:sectPr describes the section that ends there, while loading
// attaches it to the section that begins there. This shifts headers, footers and properties one
// place to the left and wraps the first set to the end: P0, P1, P2 becomes P1, P2, P0. Other
// section members stay where they are.
void WordDocument::RearrangeSectionsAfterLoad() {
  const std::size_t n = sections_.size();
  if (n < 2) return;
  // Set aside first, because the first round of the loop overwrites section 0.
  auto headers = std::move(sections_[0]->headers_);
  auto footers = std::move(sections_[0]->footers_);
  const pugi::xml_node properties = sections_[0]->sectionProperties_;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    sections_[i]->headers_ = std::move(sections_[i + 1]->headers_);
    sections_[i]->footers_ = std::move(sections_[i + 1]->footers_);
    sections_[i]->sectionProperties_ = sections_[i + 1]->sectionProperties_;
  }
  sections_[n - 1]->headers_ = std::move(headers);
  sections_[n - 1]->footers_ = std::move(footers);
  sections_[n - 1]->sectionProperties_ = properties;
}

// The work is done on the calling thread, so the future is ready on return. A failure is stored in
// it and surfaces at get().
std::future<void> WordDocument::DisposeAsync() {
  std::promise<void> done;
  try {
    Dispose();
    done.set_value();
  } catch (...) {
    done.set_exception(std::current_exception());
  }
  return done.get_future();
}

// A second call does nothing. The steps run in a fixed order: copy what must survive, drop what
// points into the trees, then release the package and the stream beneath it.
void WordDocument::Dispose() {
  if (disposed_) return;
  lifetime_.reset();
  std::exception_ptr first;
  try {
    RetainColorContextForInspection();
  } catch (...) {
    // Kept until the teardown is finished, so a failure here cannot leave the package open or the
    // password in place. Core errors are already handled inside the call, so this holds other
    // kinds, such as running out of memory.
    first = std::current_exception();
  }
  // Placeholder answers of tables of contents stay readable, in the
  // scratch tree that outlives the package.
  for (auto& [sdt, docPart] : tocPlaceholders_) docPart = scratch_.append_copy(docPart);
  sections_.clear();
  // The style index points into the package's trees, which go next.
  converterStyleIndex_.reset();
  listCatalogCache_->Catalog.reset();
  listCatalogCache_->Stamped.reset();
  package_.reset();
  ownPackage_ = nullptr;
  packageStream_.reset();
  password_.Clear();
  // pugixml nodes are plain handles that own nothing; these would otherwise point into the trees
  // just freed.
  documentElement_ = {};
  cachedDocument_ = {};
  cachedBody_ = {};
  disposed_ = true;
  if (first) std::rethrow_exception(first);
}

// Throws after Dispose as well, since package_ is null from then on.
core::ooxml::Package& WordDocument::Package() const {
  if (!package_) throw core::InvalidOperationError("MainDocumentPart is missing.");
  return *package_;
}

core::ooxml::Part& WordDocument::MainDocumentPartRoot() const {
  ooxml::Part* main = package_ ? package_->MainDocumentPart() : nullptr;
  if (main == nullptr) throw core::InvalidOperationError("MainDocumentPart is missing.");
  return *main;
}

pugi::xml_node WordDocument::DocumentRoot() const {
  const pugi::xml_node root = MainDocumentPartRoot().Root();
  if (!ooxml::Is(root, w::document)) throw core::InvalidOperationError("Document is missing.");
  return root;
}

// The variant that does not throw for a missing package, main part or body: it returns an empty
// node, also after Dispose.
pugi::xml_node WordDocument::TryGetBodyRoot() {
  if (!package_) return {};
  ooxml::Part* main = package_->MainDocumentPart();
  if (main == nullptr) return {};
  const pugi::xml_node root = main->Root();
  // The cached body counts only while the part still has the same root and the body is still its
  // child, so a replaced root or a detached body leads to a new lookup. An empty result is not
  // served from the cache: the search is repeated next time.
  if (cachedBody_ && cachedDocument_ == root && cachedBody_.parent() == root) return cachedBody_;
  cachedDocument_ = root;
  cachedBody_ = ooxml::Is(root, w::document) ? ooxml::FirstChild(root, w::body) : pugi::xml_node();
  return cachedBody_;
}

pugi::xml_node WordDocument::BodyRoot() {
  if (pugi::xml_node body = TryGetBodyRoot()) return body;
  // DocumentRoot throws its own error when the main part or the w:document root is missing, so the
  // last line is reached only by a document without a body.
  if (pugi::xml_node body = ooxml::FirstChild(DocumentRoot(), w::body)) return body;
  throw core::InvalidOperationError("Document body is missing.");
}

WordSettings& WordDocument::Settings() {
  if (!settings_) settings_ = std::make_unique<WordSettings>(this);
  return *settings_;
}

WordEndnoteSettings WordDocument::EndnoteSettings() const {
  // front() on an empty vector is undefined behavior, so a document without sections is turned
  // away first.
  if (sections_.empty()) {
    throw core::ArgumentOutOfRangeError(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  return WordEndnoteSettings(*sections_.front());
}

std::string WordDocument::DocumentEndnotePosition() {
  const pugi::xml_node settings = WordSettings::FindSettings(*this);
  const auto value =
      ooxml::Attribute(ooxml::FirstChild(ooxml::FirstChild(settings, w::endnotePr), w::pos), w::val);
  // docEnd is the WordprocessingML default for a w:pos that is not given.
  return value ? std::string(*value) : "docEnd";
}

void WordDocument::SetDocumentEndnotePosition(std::string_view value) {
  Settings();
  const pugi::xml_node settings = WordSettings::GetSettings(*this);
  pugi::xml_node properties = ooxml::FirstChild(settings, w::endnotePr);
  if (!properties) properties = ooxml::AppendElement(settings, w::endnotePr);
  // Old positions are removed before the new one is appended, so exactly one w:pos remains however
  // many there were.
  ooxml::RemoveChildren(properties, w::pos);
  ooxml::SetAttribute(ooxml::AppendElement(properties, w::pos), w::val, value);
}

// Collects the ids of content controls in the main part, the headers and the footers. Duplicates
// stay in the list; the set in InitializeSdtIdState merges them.
std::vector<std::int32_t> WordDocument::EnumerateExistingSdtIds() {
  std::vector<std::int32_t> ids;
  ooxml::Part& main = MainDocumentPartRoot();
  std::vector<ooxml::Part*> parts{&main};
  for (ooxml::Part* header : main.PartsOfType(ooxml::RelationshipTypes::kHeader)) parts.push_back(header);
  for (ooxml::Part* footer : main.PartsOfType(ooxml::RelationshipTypes::kFooter)) parts.push_back(footer);
  for (ooxml::Part* part : parts) {
    const pugi::xml_node root = part->Root();
    if (!root) continue;
    // The result tells the walk whether to go below the element, so formatting and text subtrees
    // are not searched. The root is visited separately because the walk covers descendants only.
    auto visit = [&](pugi::xml_node element) {
      if (ooxml::Is(element, w::id) && ooxml::Is(ooxml::ParentElement(element), w::sdtPr)) {
        // Unparsable or out-of-range ids are passed over: they never fail a load.
        if (const auto value = ooxml::Attribute(element, w::val)) {
          const auto id = core::text::ParseInt64(*value);
          // Reading 64 bits lets a value such as 2147483648 be parsed and then dropped by the
          // range check instead of being cut down to a wrong int32.
          if (id && *id > 0 && *id <= 2'147'483'647LL) ids.push_back(static_cast<std::int32_t>(*id));
        }
      }
      return !WordElementWalk::IsFormattingOrText(element);
    };
    if (visit(root)) ooxml::WalkDescendants(root, visit);
  }
  return ids;
}

void WordDocument::InitializeSdtIdState() {
  const std::vector<std::int32_t> ids = EnumerateExistingSdtIds();
  std::lock_guard lock(sdtLock_);
  sdtIds_.clear();
  nextSdtId_ = 1;
  for (std::int32_t id : ids) {
    sdtIds_.insert(id);
    // The counter ends up past the largest id seen: 5, 3, 9 moves it from 1 to 6 and then to 10.
    // An id at the top of the range sends it back to 1, and GenerateSdtId then steps over the ids
    // in use.
    if (id >= nextSdtId_) nextSdtId_ = id >= kMaxSdtId ? 1 : id + 1;
  }
}

std::int32_t WordDocument::GenerateSdtId() {
  std::lock_guard lock(sdtLock_);
  // The range 1 to kMaxSdtId holds kMaxSdtId values. With fewer ids than that in the set, at least
  // one is free, which is what guarantees that the search loop below ends.
  if (sdtIds_.size() > static_cast<std::size_t>(kMaxSdtId - 1)) {
    throw core::InvalidOperationError("All available SDT identifiers are exhausted.");
  }
  std::int32_t id = nextSdtId_ >= 1 && nextSdtId_ <= kMaxSdtId ? nextSdtId_ : 1;
  while (sdtIds_.contains(id)) id = id >= kMaxSdtId ? 1 : id + 1;
  // Recorded under the same lock as the search, so two threads cannot be given the same id.
  sdtIds_.insert(id);
  nextSdtId_ = id >= kMaxSdtId ? 1 : id + 1;
  return id;
}

// Gives every content control below element a fresh id, so that a copied block does not share ids
// with its source. The targets are gathered first, and the attributes change only after the walk
// is over.
void WordDocument::AssignNewSdtIds(pugi::xml_node element) {
  if (!element) throw core::ArgumentNullError("element");
  std::vector<pugi::xml_node> targets;
  ooxml::WalkDescendants(element, [&](pugi::xml_node e) {
    if (ooxml::Is(e, w::id) && ooxml::Is(ooxml::ParentElement(e), w::sdtPr)) targets.push_back(e);
    return true;
  });
  for (pugi::xml_node target : targets) ooxml::SetAttribute(target, w::val, std::to_string(GenerateSdtId()));
}

// Adds a block as the last content of the body while keeping w:sectPr behind it, where the schema
// wants it. Callers must go on with the returned node: an element from another tree is copied, and
// the node passed in stays outside the body.
pugi::xml_node WordDocument::AppendBlockToBody(pugi::xml_node body, pugi::xml_node element) {
  if (!element) throw core::ArgumentNullError("element");
  if (const pugi::xml_node boundary = GetFinalSectionPropertiesInsertionBoundary(body)) {
    return InsertBodyBlockBefore(body, boundary, element);
  }
  ooxml::ElementChanges::NotifyElementsChanged(body);
  lastInsertedBlock_ = element.root() == body.root() ? body.append_move(element) : body.append_copy(element);
  return lastInsertedBlock_;
}

pugi::xml_node WordDocument::InsertBodyBlockBefore(pugi::xml_node body, pugi::xml_node boundary,
                                                   pugi::xml_node element) {
  // pugixml moves only within one document; an element from another tree
  // (the scratch document) is copied in.
  const bool move = element.root() == body.root();
  ooxml::ElementChanges::NotifyElementsChanged(body);
  // If the previous block still stands right before the boundary, the new one goes directly behind
  // it, ahead of any text nodes between the two. Either branch leaves the new block as the last
  // element before the boundary. The final test matters because pugixml does not move a node after
  // itself and returns an empty node.
  if (lastInsertedBlock_ && lastInsertedBlock_.parent() == body &&
      ooxml::NextElement(lastInsertedBlock_) == boundary && lastInsertedBlock_ != element) {
    lastInsertedBlock_ = move ? body.insert_move_after(element, lastInsertedBlock_)
                              : body.insert_copy_after(element, lastInsertedBlock_);
  } else {
    lastInsertedBlock_ =
        move ? body.insert_move_before(element, boundary) : body.insert_copy_before(element, boundary);
  }
  return lastInsertedBlock_;
}

// Finds the w:sectPr that new blocks must precede, and may change the body to do so: p, sectPr, p
// becomes p, p, sectPr. Of several the last one is taken. An empty node means the body has none
// and blocks can simply be appended.
pugi::xml_node WordDocument::GetFinalSectionPropertiesInsertionBoundary(pugi::xml_node body) {
  const pugi::xml_node last = ooxml::LastElement(body);
  if (ooxml::Is(last, w::sectPr)) return last;
  pugi::xml_node lastSection;
  for (pugi::xml_node child : ooxml::ElementChildren(body, w::sectPr)) lastSection = child;
  if (lastSection && ooxml::NextElement(lastSection)) lastSection = ooxml::MoveToEnd(body, lastSection);
  return lastSection;
}

// Returns null when no scope is open. Inside one, the split is computed on first use and again
// when the body or the section count differs; blocks moved within the same sections do not trigger
// that. The pointer holds until the next new split or until the outermost scope closes.
const std::vector<std::vector<pugi::xml_node>>* WordDocument::GetBodySectionSnapshot(pugi::xml_node body) {
  if (snapshotDepth_ <= 0) return nullptr;
  const std::size_t count = sections_.size();
  if (!snapshot_ || snapshotBody_ != body || snapshotSectionCount_ != count) {
    snapshot_ = WordSection::SplitBodyBySection(body, count);
    snapshotBody_ = body;
    snapshotSectionCount_ = count;
  }
  return &*snapshot_;
}

BodySectionSnapshotScope WordDocument::OpenBodySectionSnapshot() {
  return BodySectionSnapshotScope(*this);
}

BodySectionSnapshotScope::BodySectionSnapshotScope(WordDocument& document) noexcept : document_(&document) {
  ++document.snapshotDepth_;
}

BodySectionSnapshotScope::BodySectionSnapshotScope(BodySectionSnapshotScope&& other) noexcept
    : document_(other.document_) {
  // Emptying the source keeps its own Dispose from lowering the depth a second time.
  other.document_ = nullptr;
}

void BodySectionSnapshotScope::Dispose() noexcept {
  if (document_ == nullptr) return;
  // Scopes may nest: with two open, closing the inner one takes the depth from 2 to 1 and keeps
  // the split, and closing the outer one drops it.
  if (--document_->snapshotDepth_ == 0) document_->snapshot_.reset();
  document_ = nullptr;
}

pugi::xml_node WordDocument::ReadColorScheme() {
  // After Dispose the answer comes from the copy kept in the scratch tree, which is empty if
  // nothing could be retained.
  if (!package_) return retainedColorScheme_;
  ooxml::Part* main = package_->MainDocumentPart();
  ooxml::Part* theme = main == nullptr ? nullptr : main->FirstPartOfType(ooxml::RelationshipTypes::kTheme);
  if (theme == nullptr) return {};
  const pugi::xml_node root = theme->Root();
  if (!ooxml::Is(root, ooxml::names::a::theme)) return {};
  return ooxml::FirstChild(ooxml::FirstChild(root, ooxml::names::a::themeElements),
                           ooxml::names::a::clrScheme);
}

void WordDocument::RetainColorContextForInspection() {
  if (!package_) return;
  // Best effort: a theme that cannot be read must not turn a finished
  // conversion into a failure at Dispose, so nothing is retained then.
  try {
    ooxml::Part* main = package_->MainDocumentPart();
    ooxml::Part* theme = main == nullptr ? nullptr : main->FirstPartOfType(ooxml::RelationshipTypes::kTheme);
    if (theme == nullptr) return;
    // A loaded tree may hold changes the part's bytes do not, so it is read
    // as it stands; an unloaded one is streamed without building the tree.
    if (theme->IsTreeLoaded() || !TryReadUnloadedColorScheme(*theme)) {
      if (const pugi::xml_node scheme = ReadColorScheme())
        retainedColorScheme_ = scratch_.append_copy(scheme);
    }
  } catch (const core::Error&) {
    // Only core errors end here; anything else travels on to Dispose, which finishes its teardown
    // and then rethrows it.
    retainedColorScheme_ = {};
  }
}

// True means the question is settled, even when no scheme was found and nothing is kept. False
// sends the caller to ReadColorScheme, which loads the part's tree.
bool WordDocument::TryReadUnloadedColorScheme(ooxml::Part& theme) {
  const auto settings = WordStyleDefinitionsReader::CreateStreamingSettings(theme);
  if (!settings) return false;
  // A MaxCharacters of zero or less means that no limit is applied.
  std::vector<std::uint8_t> bytes = theme.ReadBytes();
  // Past the part limit the reader stops short of a scheme, and so keeps none.
  if (settings->MaxCharacters > 0 && core::xml::CountCharacters(bytes) > settings->MaxCharacters) return true;
  const std::unique_ptr<ooxml::XmlTree> streamed = ooxml::XmlTree::Parse(std::move(bytes));
  if (!ooxml::Is(streamed->Root(), ooxml::names::a::theme)) return false;
  const pugi::xml_node scheme = ooxml::FirstChild(
      ooxml::FirstChild(streamed->Root(), ooxml::names::a::themeElements), ooxml::names::a::clrScheme);
  // The parsed tree is local and goes away on return, so the scheme has to be copied out of it.
  if (scheme) retainedColorScheme_ = scratch_.append_copy(scheme);
  return true;
}

std::string WordDocument::GenerateRsid() {
  // xorshift32: rsids never reach the PDF, and a fixed sequence keeps trees reproducible.
  rsidState_ ^= rsidState_ << 13;
  // A state of zero would stay zero through all three steps, so rsidState_ must start out
  // non-zero.
  rsidState_ ^= rsidState_ >> 17;
  rsidState_ ^= rsidState_ << 5;
  char text[9];
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Writes the highest four bits first: a state of 0x1A2B3C4D is shifted by 28 for the "1" and by
  // 0 for the final "D", giving "1A2B3C4D". Leading zeros are kept, so the text is eight digits
  // long.
  for (int i = 0; i < 8; ++i) text[i] = kHex[(rsidState_ >> (28 - 4 * i)) & 0xF];
  text[8] = '\0';
  return text;
}

std::string WordDocument::GenerateRevisionId() {
  // Returns the current number and then advances, so two calls in a row give consecutive ids.
  return std::to_string(nextRevisionId_++);
}

}  // namespace marlune::word
