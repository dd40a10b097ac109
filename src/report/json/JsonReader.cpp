#include "report/json/JsonReader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "report/json/JsonSyntaxError.h"
#include "report/json/JsonValue.h"

namespace marlune::report {
namespace {

// The iterative parser keeps its own stack, so deep input cannot overflow
// ours; the depth limit is enforced by the tree builder.
constexpr unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
                            rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;

// The root value together with the text its values point into.
struct ParsedText {
  std::string source;
  JsonValue root;
};

// The text as the reader sees it. The reader's own string stream is copied
// into a local while it parses a string or a number and written back only
// after the handler ran, so the handler would read a stale position from it;
// this stream is never copied, and Tell() is always where the reader stands.
class TextStream {
 public:
  using Ch = char;

  explicit TextStream(const char* text) : head_(text), current_(text) {}

  Ch Peek() const { return *current_; }
  Ch Take() { return *current_++; }
  std::size_t Tell() const { return static_cast<std::size_t>(current_ - head_); }

  // Writing is only used by in-place parsing, which this reader never does.
  Ch* PutBegin() {
    RAPIDJSON_ASSERT(false);
    return nullptr;
  }
  void Put(Ch) { RAPIDJSON_ASSERT(false); }
  void Flush() { RAPIDJSON_ASSERT(false); }
  std::size_t PutEnd(Ch*) {
    RAPIDJSON_ASSERT(false);
    return 0;
  }

 private:
  const char* head_;
  const char* current_;
};

// Where the string literal whose closing quote is at `closing` begins: the
// nearest quote before it that no backslash escapes. Only a bracket, comma,
// colon, blank or comment comes before a literal, never a backslash, so its
// opening quote has none in front of it, while a quote inside it always has
// an odd number.
std::size_t StringStart(std::string_view source, std::size_t closing) {
  std::size_t quote = closing;
  while (quote > 0) {
    quote = source.rfind('"', quote - 1);
    if (quote == std::string_view::npos) break;
    std::size_t backslashes = 0;
    while (backslashes < quote && source[quote - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return quote;
  }
  return closing;  // not reached for text the reader accepted
}

// Where the number that starts at `begin` ends: the longest prefix of the
// text there that is a JSON number (a bad tail is left for the reader to refuse).
std::size_t NumberEnd(std::string_view source, std::size_t begin) {
  const auto digitsFrom = [&source](std::size_t at) {
    while (at < source.size() && source[at] >= '0' && source[at] <= '9') ++at;
    return at;
  };
  std::size_t at = begin;
  if (at < source.size() && source[at] == '-') ++at;
  if (at == source.size() || source[at] < '0' || source[at] > '9') return begin;
  at = source[at] == '0' ? at + 1 : digitsFrom(at);
  if (at + 1 < source.size() && source[at] == '.' && source[at + 1] >= '0' && source[at + 1] <= '9') {
    at = digitsFrom(at + 1);
  }
  if (at < source.size() && (source[at] == 'e' || source[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < source.size() && (source[exponent] == '+' || source[exponent] == '-')) ++exponent;
    if (exponent < source.size() && source[exponent] >= '0' && source[exponent] <= '9') at = digitsFrom(exponent);
  }
  return at;
}

// The reader works out the value of every number before it hands over the
// text, and refuses one that a double cannot hold, though only the text is
// kept. So it reads a copy in which every number is a zero of the same
// length ("0", "-0", "0.0…"): the same JSON at the same offsets, while the
// values take their text from the source. Strings and comments are skipped
// as the reader skips them; past a fault the two may part, but the reader
// stops at the fault.
std::string WithNumbersAsZeros(std::string_view source) {
  std::string copy(source);
  std::size_t at = 0;
  while (at < source.size()) {
    const char c = source[at];
    if (c == '"') {
      ++at;
      while (at < source.size() && source[at] != '"') at += source[at] == '\\' ? 2 : 1;
      ++at;
    } else if (c == '/' && at + 1 < source.size() && source[at + 1] == '*') {
      const std::size_t close = source.find("*/", at + 2);
      at = close == std::string_view::npos ? source.size() : close + 2;
    } else if (c == '/' && at + 1 < source.size() && source[at + 1] == '/') {
      const std::size_t lineEnd = source.find('\n', at + 2);
      at = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
    } else if (const std::size_t end = NumberEnd(source, at); end > at) {
      const std::size_t length = end - at;
      const char* zero = length == 1 ? "0" : length == 2 ? "-0" : "0.";
      copy.replace(at, length, std::string(zero).append(length - std::strlen(zero), '0'));
      at = end;
    } else {
      ++at;
    }
  }
  return copy;
}

JsonSyntaxError ErrorAt(std::string_view source, std::size_t offset, const std::string& message) {
  offset = std::min(offset, source.size());
  const std::string_view before = source.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return JsonSyntaxError(message, line, offset - lineStart + 1);
}

}  // namespace

static_assert(std::is_nothrow_move_constructible_v<JsonValue>, "arrays grow by moving their elements");

// Builds the JsonValue tree straight from the reader's events. The chain of
// open containers is kept as pointers: only the innermost one ever grows, so
// the pointers to the outer ones stay valid.
class JsonTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonTreeBuilder> {
 public:
  JsonTreeBuilder(const TextStream& stream, std::string_view source, JsonValue& root)
      : stream_(stream), source_(source), root_(root) {}

  bool TooDeep() const noexcept { return tooDeep_; }

  // Scalars are reported once consumed, so their text ends at the stream position.
  bool Null() { return Scalar(JsonKind::Null, 4); }
  bool Bool(bool value) { return value ? Scalar(JsonKind::True, 4) : Scalar(JsonKind::False, 5); }
  bool RawNumber(const char*, rapidjson::SizeType length, bool) { return Scalar(JsonKind::Number, length); }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    const std::size_t end = stream_.Tell();
    JsonValue& value = Add(JsonKind::String);
    value.text_.assign(text, length);
    const std::size_t begin = StringStart(source_, end - 1);
    value.raw_ = source_.substr(begin, end - begin);
    return true;
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    key_.assign(text, length);
    return true;
  }

  // The iterative parser reports brackets before consuming them, so the
  // stream stands on the bracket itself.
  bool StartObject() { return Open(JsonKind::Object); }
  bool StartArray() { return Open(JsonKind::Array); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

 private:
  JsonValue& Add(JsonKind kind) {
    JsonValue* value = &root_;
    if (!open_.empty()) {
      JsonValue& parent = *open_.back();
      value = parent.kind_ == JsonKind::Array
                  ? &parent.elements_.emplace_back()
                  : &parent.members_.emplace_back(JsonValue::Member{std::move(key_), JsonValue()}).value;
    }
    value->kind_ = kind;
    return *value;
  }

  bool Scalar(JsonKind kind, std::size_t length) {
    const std::size_t end = stream_.Tell();
    Add(kind).raw_ = source_.substr(end - length, length);
    return true;
  }

  bool Open(JsonKind kind) {
    if (open_.size() == JsonReader::kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    JsonValue& value = Add(kind);
    value.raw_ = source_.substr(stream_.Tell(), 0);  // the end is known when it closes
    open_.push_back(&value);
    return true;
  }

  bool Close() {
    JsonValue& value = *open_.back();
    open_.pop_back();
    const auto begin = static_cast<std::size_t>(value.raw_.data() - source_.data());
    value.raw_ = source_.substr(begin, stream_.Tell() + 1 - begin);
    return true;
  }

  const TextStream& stream_;
  std::string_view source_;
  JsonValue& root_;
  std::vector<JsonValue*> open_;
  std::string key_;
  bool tooDeep_ = false;
};

std::shared_ptr<const JsonValue> JsonReader::Read(std::string text) {
  auto parsed = std::make_shared<ParsedText>();
  parsed->source = std::move(text);
  const std::string& source = parsed->source;

  const std::string numbersAsZeros = WithNumbersAsZeros(source);
  TextStream stream(numbersAsZeros.c_str());
  JsonTreeBuilder builder(stream, source, parsed->root);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  if (result.IsError()) {
    throw ErrorAt(source, result.Offset(),
                  builder.TooDeep() ? "Nesting is deeper than " + std::to_string(kMaxDepth) + " levels."
                                    : std::string(GetParseError_En(result.Code())));
  }
  // The reader takes a NUL byte for the end of the text; anything after one
  // would be silently dropped.
  if (stream.Tell() != source.size()) throw ErrorAt(source, stream.Tell(), "Unexpected NUL character.");
  return std::shared_ptr<const JsonValue>(parsed, &parsed->root);
}

}  // namespace marlune::report
