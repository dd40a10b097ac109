/*
 * Finds fonts that PDF content selects without a matching entry in the resources in force.
 * FindUndeclaredPdfFonts has qpdf dump the file as JSON, and PdfObjects follows references in that
 * dump. For each page, FontCheck runs ScanContent over the joined contents, compares the names
 * with the resources, and goes on into painted forms and annotation appearances. Findings collect
 * in one list, which the Expect functions turn into test failures.
 */
#include "support/PdfFontResources.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "core/text/Base64.h"
#include "support/ExternalTool.h"

namespace marlune::testsupport {
namespace {

using Json = rapidjson::Value;

// Limits both the nesting of forms and the climb through page tree parents, since a damaged file
// can make either one circular.
constexpr int kMaxFormDepth = 32;

// The objects of qpdf's JSON dump ("obj:N G R" keys) with references
// ("N G R" strings) resolved.
class PdfObjects {
 public:
  explicit PdfObjects(const Json& objects) : objects_(objects) {}

  // The object a value refers to (its "value" or its "stream" member), or
  // the value itself when it is not a reference.
  const Json* Resolve(const Json* value) const {
    // Null passes through, here and in Member, so lookups can be chained and only the last result
    // tested.
    if (value == nullptr || !value->IsString()) return value;
    const std::string_view text(value->GetString(), value->GetStringLength());
    // The shortest reference, "1 0 R", has five characters. "12 0 R" becomes the key "obj:12 0 R";
    // a reference to an object that is not in the dump gives null.
    if (text.size() < 5 || text.substr(text.size() - 2) != " R") return value;
    const std::string key = "obj:" + std::string(text);
    const auto found = objects_.FindMember(key.c_str());
    if (found == objects_.MemberEnd() || !found->value.IsObject()) return nullptr;
    const Json& object = found->value;
    if (const auto stream = object.FindMember("stream"); stream != object.MemberEnd()) return &stream->value;
    if (const auto plain = object.FindMember("value"); plain != object.MemberEnd()) return &plain->value;
    return nullptr;
  }

  // The member of a dictionary (or of a stream's dictionary), resolved.
  const Json* Member(const Json* dictionary, const char* key) const {
    dictionary = Resolve(dictionary);
    if (dictionary == nullptr || !dictionary->IsObject()) return nullptr;
    // qpdf keeps a stream's dictionary under "dict". Keys of a plain PDF dictionary begin with a
    // slash, so the two cannot be confused.
    if (const auto inner = dictionary->FindMember("dict"); inner != dictionary->MemberEnd())
      dictionary = &inner->value;
    const auto found = dictionary->FindMember(key);
    return found == dictionary->MemberEnd() ? nullptr : Resolve(&found->value);
  }

  // A stream's decoded data; empty for anything else.
  static std::string StreamData(const Json* stream) {
    if (stream == nullptr || !stream->IsObject()) return {};
    const auto data = stream->FindMember("data");
    if (data == stream->MemberEnd() || !data->value.IsString()) return {};
    return core::text::DecodeBase64({data->value.GetString(), data->value.GetStringLength()}).value_or("");
  }

 private:
  // Borrowed from the parsed document, which must outlive this object and the pointers it hands
  // out.
  const Json& objects_;
};

bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
         c == '/' || c == '%';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The names given to the Tf and Do operators of a content stream, in order.
struct ContentNames {
  // Names keep their leading slash, as the dictionary keys in the dump do, and repeats are kept.
  std::vector<std::string> Fonts;
  std::vector<std::string> XObjects;
};

// Collects operands until an operator arrives, looks at them for Tf and Do, then clears them. In
// "/F1 12 Tf" the operands are "/F1" and "12", so the font is the last but one; in "/Fx0 Do" the
// form is the last.
ContentNames ScanContent(std::string_view content) {
  ContentNames names;
  std::vector<std::string> operands;
  std::size_t i = 0;
  const std::size_t n = content.size();
  while (i < n) {
    const char c = content[i];
    if (IsSpace(c)) {
      ++i;
    } else if (c == '%') {
      while (i < n && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (c == '(') {
      // Parentheses nest inside a string and a backslash hides the character after it: "(a\)b(c))"
      // ends at its last parenthesis. Text such as "/F1 12 Tf" inside a string is thus never taken
      // for operators.
      int depth = 0;
      for (; i < n; ++i) {
        if (content[i] == '\\') {
          ++i;
        } else if (content[i] == '(') {
          ++depth;
        } else if (content[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
      // The placeholder holds the string's place among the operands. Every operand is non-empty,
      // which the [0] tests below rely on.
      operands.emplace_back("(string)");
    } else if (c == '<' && i + 1 < n && content[i + 1] == '<') {
      i += 2;
    } else if (c == '>' && i + 1 < n && content[i + 1] == '>') {
      i += 2;
    } else if (c == '<') {
      while (i < n && content[i] != '>') ++i;
      ++i;
      operands.emplace_back("<string>");
    } else if (c == '[' || c == ']' || c == '{' || c == '}') {
      // Brackets are dropped while the elements stay as operands, until the next operator clears
      // them.
      ++i;
    } else if (c == '/') {
      const std::size_t start = i++;
      while (i < n && !IsSpace(content[i]) && !IsDelimiter(content[i])) ++i;
      operands.emplace_back(content.substr(start, i - start));
    } else {
      const std::size_t start = i;
      while (i < n && !IsSpace(content[i]) && !IsDelimiter(content[i])) ++i;
      // A ")" or a lone ">" gets here without forming a token; stepping over it keeps the loop
      // from standing still.
      if (i == start) {
        ++i;  // a stray closing delimiter
        continue;
      }
      const std::string_view token = content.substr(start, i - start);
      const bool number = std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' ||
                          token[0] == '+' || token[0] == '.';
      if (number) {
        operands.emplace_back(token);
        continue;
      }
      if (token == "Tf" && operands.size() >= 2 && operands[operands.size() - 2][0] == '/')
        names.Fonts.push_back(operands[operands.size() - 2]);
      if (token == "Do" && !operands.empty() && operands.back()[0] == '/')
        names.XObjects.push_back(operands.back());
      if (token == "ID") {
        // Inline image data runs to the EI that stands alone.
        const std::size_t end = content.find("EI", i);
        i = end == std::string_view::npos ? n : end + 2;
      }
      operands.clear();
    }
  }
  return names;
}

// Carries the object table and the shared findings list through the recursion; both belong to the
// caller.
class FontCheck {
 public:
  FontCheck(const PdfObjects& objects, std::vector<std::string>& findings)
      : objects_(objects), findings_(findings) {}

  // Checks a content stream against the resources in force, and the form
  // XObjects it paints against theirs (a form without resources uses the
  // ones it is painted with).
  void Check(const std::string& content, const Json* resources, const std::string& where, int depth) {
    // Ends the recursion when a form paints itself, directly or through other forms. Anything
    // nested deeper goes unchecked without a finding.
    if (depth > kMaxFormDepth) return;
    const ContentNames names = ScanContent(content);
    const Json* fonts = objects_.Member(resources, "/Font");
    // Each font is reported once per call. A form painted twice is checked twice and repeats its
    // findings.
    std::set<std::string> reported;
    for (const std::string& font : names.Fonts) {
      // With no resources or no /Font dictionary, every font the content selects counts as
      // undeclared.
      const bool declared = fonts != nullptr && fonts->IsObject() && fonts->HasMember(font.c_str());
      if (!declared && reported.insert(font).second) findings_.push_back(where + ": " + font);
    }
    const Json* xobjects = objects_.Member(resources, "/XObject");
    for (const std::string& name : names.XObjects) {
      const Json* form = objects_.Member(xobjects, name.c_str());
      const Json* subtype = objects_.Member(form, "/Subtype");
      // Images and names that lead to no object are passed over here; only forms hold content to
      // scan.
      if (subtype == nullptr || !subtype->IsString() || std::string_view(subtype->GetString()) != "/Form")
        continue;
      const Json* own = objects_.Member(form, "/Resources");
      // The place grows with each level, as in "page 1 in form /Fx0: /F1".
      Check(PdfObjects::StreamData(form), own ? own : resources, where + " in form " + name, depth + 1);
    }
  }

  // An annotation's appearances: /N, /R and /D, each a stream or a
  // dictionary of state streams.
  void CheckAppearances(const Json* annotation, const std::string& where) {
    const Json* appearances = objects_.Member(annotation, "/AP");
    for (const char* kind : {"/N", "/R", "/D"}) {
      const Json* entry = objects_.Member(appearances, kind);
      if (entry == nullptr) continue;
      // Only a stream has "data" in the dump; the state names of a dictionary begin with a slash.
      if (entry->IsObject() && entry->HasMember("data")) {
        CheckAppearance(entry, where + " appearance " + kind);
        continue;
      }
      if (!entry->IsObject()) continue;
      for (const auto& state : entry->GetObject())
        CheckAppearance(objects_.Resolve(&state.value),
                        where + " appearance " + kind + " " + state.name.GetString());
    }
  }

 private:
  void CheckAppearance(const Json* stream, const std::string& where) {
    // An appearance has no fallback to the page's resources: without its own, each font it selects
    // is reported. Depth 1 counts it as one level below the page.
    Check(PdfObjects::StreamData(stream), objects_.Member(stream, "/Resources"), where, 1);
  }

  const PdfObjects& objects_;
  std::vector<std::string>& findings_;
};

// The page's resources, or the nearest ones up its page tree.
const Json* PageResources(const PdfObjects& objects, const Json* page) {
  // The nearest /Resources replaces those further up as a whole; they are not merged.
  for (int level = 0; page != nullptr && level < kMaxFormDepth; ++level) {
    if (const Json* resources = objects.Member(page, "/Resources")) return resources;
    page = objects.Member(page, "/Parent");
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> FindUndeclaredPdfFonts(const std::string& pdfPath) {
  std::vector<std::string> findings;
  // The scan needs plain operators, so qpdf is told to undo general filters such as Flate and to
  // put the stream data into the JSON, as the base64 text that StreamData decodes.
  const ToolRun run = RunTool(
      "(qpdf --json=2 --json-key=pages --json-key=qpdf --decode-level=generalized "
      "--json-stream-data=inline '" +
      pdfPath + "' 2>/dev/null)");
  // Anything printed before the JSON is skipped. No brace at all, as when qpdf cannot run, means
  // no findings.
  const std::size_t start = run.Output.find('{');
  if (start == std::string::npos) return findings;
  rapidjson::Document json;
  json.Parse(run.Output.c_str() + start, run.Output.size() - start);
  if (json.HasParseError() || !json.IsObject() || !json.HasMember("pages") || !json.HasMember("qpdf"))
    return findings;
  const Json& dump = json["qpdf"];
  // In this JSON version "qpdf" is an array whose second element maps the object keys to the
  // objects.
  if (!dump.IsArray() || dump.Size() < 2 || !dump[1].IsObject()) return findings;
  const PdfObjects objects(dump[1]);
  FontCheck check(objects, findings);
  int number = 0;
  for (const Json& page : json["pages"].GetArray()) {
    ++number;
    const std::string where = "page " + std::to_string(number);
    const Json* pageObject = objects.Resolve(&page["object"]);
    std::string content;
    for (const Json& part : page["contents"].GetArray()) {
      content += PdfObjects::StreamData(objects.Resolve(&part));
      // The parts of a page's contents form one stream, so operands may stand in one part and
      // their operator in the next. They are joined before the scan, with a line end that keeps
      // tokens from running together.
      content += '\n';
    }
    check.Check(content, PageResources(objects, pageObject), where, 0);
    const Json* annotations = objects.Member(pageObject, "/Annots");
    if (annotations == nullptr || !annotations->IsArray()) continue;
    for (const Json& annotation : annotations->GetArray())
      check.CheckAppearances(objects.Resolve(&annotation), where + " annotation");
  }
  return findings;
}

void ExpectPdfFontsDeclared(const std::string& pdfPath) {
  for (const std::string& finding : FindUndeclaredPdfFonts(pdfPath))
    ADD_FAILURE() << pdfPath << ": " << finding << " is selected but not in the resources";
}

void ExpectPdfBytesFontsDeclared(const std::string& pdfBytes) {
  // Separates calls within one process, also when they come from several threads.
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("marlune-font-check-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".pdf");
  // The unnamed stream is closed at the end of this statement, so the file is complete before qpdf
  // opens it.
  std::ofstream(path, std::ios::binary) << pdfBytes;
  ExpectPdfFontsDeclared(path.string());
  // With an error code, a failed removal does not throw.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace marlune::testsupport
