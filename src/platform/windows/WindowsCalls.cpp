/*
 * Wraps the Windows calls that need care with buffers, lengths or ownership. Failures become
 * SystemError with the OS code, or EMFILE when descriptors run out.
 */
#include "platform/windows/WindowsCalls.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <vector>

#include "platform/SystemError.h"

namespace marlune::platform::windows {

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  // The text was copied above. If FormatMessageW failed, the buffer is still null, which LocalFree
  // accepts.
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  if (text.empty()) return "OS error " + std::to_string(code);
  return ToUtf8(text);
}

void ThrowSystemError(DWORD code) {
  throw SystemError(SystemMessage(code), static_cast<int>(code));
}

std::string ToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call only measures. As the length is passed explicitly, no terminator is counted or
  // written.
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

std::wstring ExtendedPath(const std::filesystem::path& path) {
  const std::wstring given = path.native();
  if (given.size() > 3 && (given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\"))) return given;
  std::vector<wchar_t> full(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) ThrowSystemError(GetLastError());
    // On success the length excludes the terminator; if the buffer is too small it is the size
    // needed including it. So a length equal to the size means retry, and the resized buffer fits.
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);
  }
  const std::wstring resolved(full.begin(), full.end());
  // Resolving can itself give a device path: NUL becomes \\.\NUL and must not be prefixed again.
  if (resolved.starts_with(L"\\\\?\\") || resolved.starts_with(L"\\\\.\\")) return resolved;
  // \\server\share\a becomes \\?\UNC\server\share\a.
  if (resolved.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + resolved.substr(2);
  return L"\\\\?\\" + resolved;
}

int DescriptorOf(ScopedHandle& handle) {
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), _O_BINARY);
  if (descriptor < 0) throw SystemError("Too many open files.", EMFILE);
  // Released only once the descriptor owns the handle; on the throw above, the caller's
  // ScopedHandle still closes it.
  handle.release();
  return descriptor;
}

}  // namespace marlune::platform::windows
