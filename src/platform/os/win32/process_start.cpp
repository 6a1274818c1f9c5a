#include "platform/os/process_start.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace molvex {
namespace {

bool HasStream(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A stream the parent redirected (to a file or a pipe) stays where it goes;
// the others go to the parent's console, if it has one.
void ReachParentConsole() {
  if (HasStream(STD_OUTPUT_HANDLE) && HasStream(STD_ERROR_HANDLE)) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!HasStream(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
  if (!HasStream(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L"";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring CurrentFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring path(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, path.data());
  path.resize(length < size ? length : 0);
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                            static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

void EnterPlayerFolder() {
  PWSTR roaming = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) != S_OK) {
    CoTaskMemFree(roaming);
    return;
  }
  const std::wstring folder = std::wstring(roaming) + L"\\Molvex";
  CoTaskMemFree(roaming);
  // A folder that cannot be made or entered leaves the game where it was;
  // its settings file then says what is wrong there.
  CreateDirectoryW(folder.c_str(), nullptr);
  SetCurrentDirectoryW(folder.c_str());
}

}  // namespace

void PrepareProcess() {
  ReachParentConsole();
  if (SameFolder(CurrentFolder(), ProgramFolder())) EnterPlayerFolder();
}

SystemHelp HelpForThisSystem() {
  return {
      "From the Start menu, a shortcut or Explorer the game runs in\n"
      "%APPDATA%\\Molvex.",
      "README.txt", ""};
}

}  // namespace molvex
