#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {

// The ordinary notes of a package by id, for a walk that resolves many
// references: each notes part is read once, on its first look-up, instead
// of once per reference. Answers what WordNoteResolver answers (the first
// ordinary note with the id). The parts must not change while it is used.
class WordNoteIndex {
 public:
  explicit WordNoteIndex(core::ooxml::Part* mainDocumentPart) noexcept : main_(mainDocumentPart) {}

  pugi::xml_node FindFootnote(std::optional<std::int64_t> id);
  pugi::xml_node FindEndnote(std::optional<std::int64_t> id);

 private:
  struct Notes {
    bool Read = false;
    std::unordered_map<std::int64_t, pugi::xml_node> ById;
  };

  pugi::xml_node Find(Notes& notes, bool footnotes, std::optional<std::int64_t> id);

  core::ooxml::Part* main_;
  Notes footnotes_;
  Notes endnotes_;
};

}  // namespace marlune::word
