#include "core/ooxml/Package.h"

#include <algorithm>
#include <functional>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/xml/XmlStreamReader.h"

namespace marlune::core::ooxml {
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

constexpr std::string_view kStrictRelationshipBase =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/";
constexpr std::string_view kTransitionalRelationshipBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string NormalizeType(std::string_view type) {
  if (type.starts_with(kStrictRelationshipBase)) {
    return std::string(kTransitionalRelationshipBase) +
           std::string(type.substr(kStrictRelationshipBase.size()));
  }
  return std::string(type);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string RelationshipsPartName(std::string_view sourcePartName) {
  if (sourcePartName.empty()) return "_rels/.rels";
  const auto slash = sourcePartName.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "" : sourcePartName.substr(0, slash + 1);
  const std::string_view file =
      slash == std::string_view::npos ? sourcePartName : sourcePartName.substr(slash + 1);
  return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

constexpr std::string_view kMainContentTypes[] = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.document.macroEnabled.main+xml",
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
};

}  // namespace

Part::Part(Package& package, std::string name, std::string contentType)
    : package_(package), name_(std::move(name)), contentType_(std::move(contentType)) {}

std::vector<std::uint8_t> Part::ReadBytes() {
  return package_.Store().ReadPart(name_);
}

std::vector<std::uint8_t> Part::ReadBytes(std::size_t maxBytes) {
  return package_.Store().ReadPartPrefix(name_, maxBytes);
}

XmlTree& Part::Tree() {
  if (!tree_) {
    std::vector<std::uint8_t> bytes = ReadBytes();
    // A part never has more characters than bytes, so most parts need no count.
    const std::int64_t limit = package_.OpenSettings().MaxCharactersInPart;
    if (limit > 0 && static_cast<std::int64_t>(bytes.size()) > limit && xml::CountCharacters(bytes) > limit) {
      throw XmlError("The part '" + name_ + "' exceeds the configured maximum of " + std::to_string(limit) +
                     " characters.");
    }
    tree_ = XmlTree::Parse(std::move(bytes));
    package_.RegisterTree(*this);
  }
  return *tree_;
}

pugi::xml_node Part::EnsureRoot(QName name) {
  XmlTree& tree = Tree();
  if (pugi::xml_node root = tree.Root()) return root;
  return tree.CreateRoot(name);
}

const std::vector<Relationship>& Part::Relationships() {
  if (!relationships_) relationships_ = package_.ReadRelationships(name_);
  return *relationships_;
}

const Relationship* Part::FindRelationship(std::string_view id) {
  for (const Relationship& relationship : Relationships()) {
    if (relationship.id == id) return &relationship;
  }
  return nullptr;
}

Part* Part::TargetPart(const Relationship& relationship) {
  if (relationship.external) return nullptr;
  const Relationship* first = relationships_ ? relationships_->data() : nullptr;
  const bool own = first != nullptr && !std::less<>()(&relationship, first) &&
                   std::less<>()(&relationship, first + relationships_->size());
  const auto index = own ? static_cast<std::size_t>(&relationship - first) : 0;
  if (own && index < targets_.size() && targets_[index] != nullptr) return targets_[index];
  Part* target = package_.FindPart(Package::ResolveTarget(name_, relationship.target));
  if (own && target != nullptr) {
    if (targets_.size() <= index) targets_.resize(relationships_->size());
    targets_[index] = target;
  }
  return target;
}

std::vector<Part*> Part::PartsOfType(std::string_view relationshipType) {
  std::vector<Part*> parts;
  for (const Relationship& relationship : Relationships()) {
    if (relationship.type != relationshipType) continue;
    if (Part* target = TargetPart(relationship)) parts.push_back(target);
  }
  return parts;
}

Part* Part::FirstPartOfType(std::string_view relationshipType) {
  for (const Relationship& relationship : Relationships()) {
    if (relationship.type != relationshipType) continue;
    if (Part* target = TargetPart(relationship)) return target;
  }
  return nullptr;
}

std::optional<std::string> Part::RelationshipIdOf(const Part& target) {
  for (const Relationship& relationship : Relationships()) {
    if (TargetPart(relationship) == &target) return relationship.id;
  }
  return std::nullopt;
}

std::string Part::NextRelationshipId() {
  Relationships();
  package_.sources_.reset();
  for (int next = 1;; ++next) {
    std::string candidate = "rId" + std::to_string(next);
    if (!FindRelationship(candidate)) return candidate;
  }
}

std::string Part::AddRelationship(std::string_view type, const Part& target) {
  Relationship relationship{NextRelationshipId(), std::string(type), "/" + target.Name(), false};
  relationships_->push_back(relationship);
  return relationship.id;
}

std::string Part::AddExternalRelationship(std::string_view type, std::string_view target) {
  Relationship relationship{NextRelationshipId(), std::string(type), std::string(target), true};
  relationships_->push_back(relationship);
  return relationship.id;
}

bool Part::DeleteRelationship(std::string_view id) {
  Relationships();
  const auto found = std::find_if(relationships_->begin(), relationships_->end(),
                                  [&](const Relationship& relationship) { return relationship.id == id; });
  if (found == relationships_->end()) return false;
  const auto index = static_cast<std::size_t>(found - relationships_->begin());
  if (index < targets_.size()) targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(index));
  relationships_->erase(found);
  package_.sources_.reset();
  return true;
}

Package::Package(std::unique_ptr<PartStore> store) : store_(std::move(store)) {
  for (PartStore::Entry& entry : store_->Entries()) {
    auto part = std::make_unique<Part>(*this, std::move(entry.name), std::move(entry.contentType));
    byName_.emplace(LowerAscii(part->Name()), part.get());
    parts_.push_back(std::move(part));
  }
}

Part* Package::FindPart(std::string_view name) const {
  if (name.starts_with('/')) name.remove_prefix(1);
  const auto found = byName_.find(LowerAscii(name));
  return found == byName_.end() ? nullptr : found->second;
}

const std::vector<Relationship>& Package::Relationships() {
  if (!relationships_) relationships_ = ReadRelationships("");
  return *relationships_;
}

Part* Package::FirstPackagePartOfType(std::string_view relationshipType) {
  for (const Relationship& relationship : Relationships()) {
    if (relationship.type != relationshipType || relationship.external) continue;
    if (Part* target = FindPart(ResolveTarget("", relationship.target))) return target;
  }
  return nullptr;
}

Part* Package::MainDocumentPart() {
  if (!mainDocument_) {
    Part* part = FirstPackagePartOfType(RelationshipTypes::kOfficeDocument);
    mainDocument_ = part != nullptr && IsWordMainDocument(*part) ? part : nullptr;
  }
  return *mainDocument_;
}

bool Package::IsWordMainDocument(const Part& part) {
  // Asked for every paragraph whose list or styles are looked up: compared
  // in place rather than lower-cased into new strings.
  return std::ranges::any_of(kMainContentTypes, [&](std::string_view main) {
    return EqualsIgnoringAsciiCase(part.ContentType(), main);
  });
}

Part& Package::AddPart(Part* source, std::string_view relationshipType, std::string_view name,
                       std::string_view contentType) {
  if (name.starts_with('/')) name.remove_prefix(1);
  store_->CreatePart(name, contentType);
  auto part = std::make_unique<Part>(*this, std::string(name), std::string(contentType));
  part->tree_ = XmlTree::Empty();
  part->relationships_.emplace();
  Part& added = *part;
  byName_.emplace(LowerAscii(added.Name()), part.get());
  parts_.push_back(std::move(part));
  sources_.reset();
  mainDocument_.reset();
  RegisterTree(added);
  if (source != nullptr) {
    source->AddRelationship(relationshipType, added);
  } else {
    Relationships();
    relationships_->push_back({"rId" + std::to_string(relationships_->size() + 1),
                               std::string(relationshipType), "/" + added.Name(), false});
  }
  return added;
}

Part* Package::OwnerOf(pugi::xml_node node) const {
  if (!node) return nullptr;
  const auto found = byDocument_.find(node.root().internal_object());
  return found == byDocument_.end() ? nullptr : found->second;
}

const std::vector<Part*>& Package::SourcesOf(const Part& target) {
  if (!sources_) {
    sources_.emplace();
    for (const std::unique_ptr<Part>& source : parts_) {
      for (const Relationship& relationship : source->Relationships()) {
        Part* reached = source->TargetPart(relationship);
        if (reached == nullptr) continue;
        std::vector<Part*>& sources = (*sources_)[reached];
        if (sources.empty() || sources.back() != source.get()) sources.push_back(source.get());
      }
    }
  }
  static const std::vector<Part*> kNone;
  const auto found = sources_->find(&target);
  return found == sources_->end() ? kNone : found->second;
}

std::string Package::ResolveTarget(std::string_view sourcePartName, std::string_view target) {
  std::string path;
  if (target.starts_with('/')) {
    path = target.substr(1);
  } else {
    const auto slash = sourcePartName.rfind('/');
    if (slash != std::string_view::npos) path = sourcePartName.substr(0, slash + 1);
    path += target;
  }
  if (const auto hash = path.find('#'); hash != std::string::npos) path.resize(hash);
  std::vector<std::string> segments;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string segment = PercentDecode(std::string_view(path).substr(begin, end - begin));
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    begin = end + 1;
  }
  std::string resolved;
  for (const std::string& segment : segments) {
    if (!resolved.empty()) resolved.push_back('/');
    resolved += segment;
  }
  return resolved;
}

std::vector<Relationship> Package::ReadRelationships(std::string_view sourcePartName) {
  std::vector<Relationship> relationships;
  Part* relsPart = FindPart(RelationshipsPartName(sourcePartName));
  if (relsPart == nullptr) return relationships;
  const std::unique_ptr<XmlTree> tree = XmlTree::Parse(relsPart->ReadBytes());
  const pugi::xml_node root = tree->Root();
  if (!Is(root, names::rel::Relationships)) return relationships;
  for (pugi::xml_node element : ElementChildren(root, names::rel::Relationship)) {
    Relationship relationship;
    relationship.id = element.attribute("Id").value();
    relationship.type = NormalizeType(element.attribute("Type").value());
    relationship.target = element.attribute("Target").value();
    relationship.external = std::string_view(element.attribute("TargetMode").value()) == "External";
    relationships.push_back(std::move(relationship));
  }
  return relationships;
}

void Package::RegisterTree(Part& part) {
  byDocument_[part.tree_->Document().internal_object()] = &part;
}

}  // namespace marlune::core::ooxml
