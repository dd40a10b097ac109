#pragma once

#include <string>
#include <vector>

namespace marlune::testsupport {

// The data of every stream in the file that holds content operators (page
// contents, form XObjects and tiling patterns), inflated where deflated.
// Content hides inside compressed streams, where a scan of the file's bytes
// cannot see it.
std::vector<std::string> InflatedContentStreams(const std::string& file);

// Every whole token of the content that reads as a number and lies
// outside ±2,147,483,647, the range every PDF reader takes.
std::vector<std::string> NumbersOutsidePdfRange(const std::string& content);

}  // namespace marlune::testsupport
