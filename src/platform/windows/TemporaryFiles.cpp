/*
 * Creates files with a chosen DACL and later reads, copies or resets the DACL of files by path. A
 * file made by CreateOwnerOnlyFile starts closed to other users; ApplyInheritedPermissions or
 * CopyPermissions then gives it the permissions of its folder or of another file. Both treat a
 * file system that does not support permissions as success. Other failures are raised as
 * SystemError with the OS code, except in ReadDacl and RemoveFile, which return the code.
 */
#include "platform/TemporaryFiles.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>

#include "platform/SystemError.h"
#include "platform/windows/WindowsCalls.h"

namespace marlune::platform {
namespace {

// A protected DACL that admits only the owner, Local System and the
// Administrators: it inherits nothing from the folder.
constexpr const wchar_t* kOwnerOnly = L"D:P(A;;GA;;;OW)(A;;GA;;;SY)(A;;GA;;;BA)";
// An empty DACL; written unprotected it leaves only what the folder passes on.
constexpr const wchar_t* kInheritedOnly = L"D:";

// The security calls used here allocate their descriptors with LocalAlloc, so LocalFree has to
// release them.
struct LocalFreeDeleter {
  void operator()(void* memory) const noexcept { LocalFree(memory); }
};
using SecurityDescriptor = std::unique_ptr<void, LocalFreeDeleter>;

// The lead must end in an open "(OS error ": with code 5 the text then ends in "(OS error 5).".
std::string WithCode(const std::string& lead, DWORD code) {
  return lead + std::to_string(code) + ").";
}

[[noreturn]] void Throw(const std::string& lead, DWORD code) {
  throw SystemError(WithCode(lead, code), static_cast<int>(code));
}

SecurityDescriptor Descriptor(const wchar_t* text, const char* lead) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor, nullptr)) {
    Throw(lead, GetLastError());
  }
  return SecurityDescriptor(descriptor);
}

DWORD HintFlags(FileAccessHint hint) {
  switch (hint) {
    case FileAccessHint::RandomAccess:
      return FILE_FLAG_RANDOM_ACCESS;
    case FileAccessHint::SequentialScan:
      return FILE_FLAG_SEQUENTIAL_SCAN;
    case FileAccessHint::Normal:
      break;
  }
  return 0;
}

// Failures come back in Code for the caller to judge, because some of them are acceptable. The
// security call returns its code directly; only GetSecurityDescriptorControl needs GetLastError.
DaclReading ReadExtendedDacl(const std::wstring& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR raw = nullptr;
  const DWORD code = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                           nullptr, &dacl, nullptr, &raw);
  if (code != ERROR_SUCCESS) return DaclReading{static_cast<int>(code), nullptr, nullptr, false};
  // dacl points into this block, so the reading carries the descriptor along; the pointer is good
  // only while a copy of that shared pointer lives.
  std::shared_ptr<void> descriptor(raw, LocalFreeDeleter{});
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(raw, &control, &revision)) {
    return DaclReading{static_cast<int>(GetLastError()), nullptr, nullptr, false};
  }
  return DaclReading{0, std::move(descriptor), dacl, (control & SE_DACL_PROTECTED) != 0};
}

// These codes are taken to mean that the file system keeps no permissions, so there is nothing to
// read or write.
bool IsUnsupported(DWORD code) {
  return code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED;
}

// One of the two protection flags is passed each time. Protected cuts the file off from its
// folder's entries; unprotected lets the system add the inheritable ones to the given DACL.
DWORD WriteDacl(const std::wstring& path, PACL dacl, bool isProtected) {
  // The system call takes a non-const string, hence the copy.
  std::wstring writable = path;
  return SetNamedSecurityInfoW(
      writable.data(), SE_FILE_OBJECT,
      DACL_SECURITY_INFORMATION |
          (isProtected ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION),
      nullptr, nullptr, dacl, nullptr);
}

// Writes an empty, unprotected DACL, so that the file ends up with just the entries its folder
// passes on. The extended path goes to the system, the shown one into the error text.
void ApplyInheritedToExtended(const std::wstring& extended, const std::filesystem::path& shown) {
  constexpr const char* kLead = "Unable to prepare inherited Windows permissions (OS error ";
  // Has to stay alive until WriteDacl returns, since dacl points into it.
  const SecurityDescriptor empty = Descriptor(kInheritedOnly, kLead);
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorDacl(empty.get(), &present, &dacl, &defaulted)) Throw(kLead, GetLastError());
  if (!present || dacl == nullptr) Throw(kLead, GetLastError());
  const DWORD code = WriteDacl(extended, dacl, false);
  if (code != ERROR_SUCCESS && !IsUnsupported(code)) {
    Throw("Unable to apply the destination folder's permissions to '" + windows::ToUtf8(shown.native()) +
              "' (OS error ",
          code);
  }
}

}  // namespace

// The DACL is given at creation, so the file never exists with the folder's wider permissions.
// CREATE_NEW refuses a name already taken, and share mode 0 keeps others from opening the file
// while the handle is open.
FileHandle CreateOwnerOnlyFile(const std::filesystem::path& path, bool deleteOnClose, FileAccessHint hint) {
  constexpr const char* kLead = "Unable to create owner-only Windows staging file (OS error ";
  const SecurityDescriptor descriptor =
      Descriptor(kOwnerOnly, "Unable to prepare owner-only Windows staging permissions (OS error ");
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
  // Delete-on-close needs the DELETE right on the handle as well as the flag below.
  const DWORD access = GENERIC_READ | GENERIC_WRITE | (deleteOnClose ? DELETE : 0);
  const DWORD flags =
      FILE_ATTRIBUTE_NORMAL | (deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0) | HintFlags(hint);
  windows::ScopedHandle handle(
      CreateFileW(windows::ExtendedPath(path).c_str(), access, 0, &attributes, CREATE_NEW, flags, nullptr));
  if (!handle.valid()) Throw(kLead, GetLastError());
  return FileHandle(windows::DescriptorOf(handle));
}

// Without security attributes the new file takes its permissions from the folder, unlike
// CreateOwnerOnlyFile.
FileHandle CreateNewFile(const std::filesystem::path& path) {
  windows::ScopedHandle handle(CreateFileW(windows::ExtendedPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                           0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) {
    Throw("Unable to create '" + windows::ToUtf8(path.native()) + "' (OS error ", GetLastError());
  }
  return FileHandle(windows::DescriptorOf(handle));
}

// Does nothing here: CreateOwnerOnlyFile already sets the restricted DACL while creating the file.
void SetOwnerOnlyPermissions(const std::filesystem::path&) {}

void ApplyInheritedPermissions(const std::filesystem::path& path) {
  const std::wstring extended = windows::ExtendedPath(path);
  const DaclReading state = ReadExtendedDacl(extended);
  const DWORD code = static_cast<DWORD>(state.Code);
  // An unprotected DACL already follows the folder and is left alone. Any other read error does
  // not stop here: the write is tried, and raises its own error if it fails too.
  if (IsUnsupported(code) || (code == ERROR_SUCCESS && !state.IsProtected)) return;
  ApplyInheritedToExtended(extended, path);
}

void CopyPermissions(const std::filesystem::path& source, const std::filesystem::path& target) {
  const DaclReading state = ReadExtendedDacl(windows::ExtendedPath(source));
  const DWORD code = static_cast<DWORD>(state.Code);
  if (IsUnsupported(code)) return;
  const std::wstring extendedTarget = windows::ExtendedPath(target);
  // With no source file to copy from, the target gets what a new file in its folder would inherit.
  if (code == ERROR_FILE_NOT_FOUND) {
    ApplyInheritedToExtended(extendedTarget, target);
    return;
  }
  if (code != ERROR_SUCCESS) {
    Throw("Unable to read the permissions of '" + windows::ToUtf8(source.native()) + "' (OS error ", code);
  }
  // The protection state goes along with the entries; without it a protected file's copy would
  // also admit whoever the folder admits.
  const DWORD written = WriteDacl(extendedTarget, static_cast<PACL>(state.Dacl), state.IsProtected);
  if (written != ERROR_SUCCESS && !IsUnsupported(written)) {
    Throw("Unable to keep the permissions of '" + windows::ToUtf8(source.native()) + "' (OS error ", written);
  }
}

DaclReading ReadDacl(const std::filesystem::path& path) {
  return ReadExtendedDacl(windows::ExtendedPath(path));
}

std::filesystem::path ToExtendedPath(const std::filesystem::path& path) {
  return std::filesystem::path(windows::ExtendedPath(path));
}

// Returns 0 or the OS error code. ExtendedPath can raise SystemError, whose code is returned
// instead, since nothing may leave a noexcept function.
int RemoveFile(const std::filesystem::path& path) noexcept {
  try {
    return DeleteFileW(windows::ExtendedPath(path).c_str()) ? 0 : static_cast<int>(GetLastError());
  } catch (const SystemError& error) {
    return error.Code();
  }
}

}  // namespace marlune::platform
