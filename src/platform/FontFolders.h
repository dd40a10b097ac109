#pragma once

#include <filesystem>

// Where the operating system keeps the folders that font discovery walks.
namespace marlune::platform {

// The kind of system the library runs on, fixed when it is built.
bool IsWindows() noexcept;
bool IsMacOS() noexcept;

// Each folder is empty when the system has none: the Windows folder and the
// local application data folder exist only on Windows (the system's known
// folders, as the shell reports them).
std::filesystem::path WindowsFolder();
std::filesystem::path LocalApplicationDataFolder();
// The user's home. POSIX: $HOME when set and not blank, else the password
// database entry of the user. Windows: the profile folder. Empty when the
// system gives none.
std::filesystem::path UserProfileFolder();

}  // namespace marlune::platform
