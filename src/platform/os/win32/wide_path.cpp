/*
 * Converts paths to the form Windows uses and derives lock names from them. The path queries call
 * the system twice, first for the buffer size and then for the text, and fall back to the input or
 * to an empty string on failure. Nothing is kept between calls.
 */
#include "platform/os/win32/wide_path.h"

#include <cstdint>
#include <cwctype>

namespace molvex {

std::wstring WidePath(const std::string& path) {
  if (path.empty()) return L"";
  const int size = static_cast<int>(path.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), length);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  return wide;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  // The first call counts the terminator and the second does not, so a length that fits is below
  // size; anything else falls back to path.
  full.resize(length < size ? length : 0);
  return full.empty() ? path : full;
}

std::wstring FinalPathOf(HANDLE handle) {
  const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  const DWORD size = GetFinalPathNameByHandleW(handle, nullptr, 0, flags);
  if (size == 0) return L"";
  std::wstring path(size, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), size, flags);
  if (length == 0 || length >= size) return L"";
  path.resize(length);
  // Position 7 is the backslash after UNC, so \\?\UNC\server\share becomes \\server\share.
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + path.substr(7);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

std::wstring FinalPathOf(const std::wstring& path) {
  // Access 0 is enough to ask for the name, and backup semantics are needed to open a folder.
  const HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return L"";
  std::wstring final = FinalPathOf(handle);
  CloseHandle(handle);
  return final;
}

// Object names may hold no backslash: the path goes in as a hash (FNV-1a).
std::wstring LockName(const std::wstring& path) {
  uint64_t hash = 14695981039346656037u;
  for (const wchar_t c : path) {
    // Folding case first gives C:\Games and c:\games one hash.
    hash ^= static_cast<uint64_t>(std::towupper(static_cast<wint_t>(c)));
    hash *= 1099511628211u;
  }
  wchar_t digits[17];
  // Filled from the end, lowest four bits first, so leading zeros stay and the name has a fixed
  // length.
  for (int i = 15; i >= 0; --i) {
    digits[i] = L"0123456789abcdef"[hash & 15];
    hash >>= 4;
  }
  digits[16] = L'\0';
  return std::wstring(L"Local\\Molvex-settings-") + digits;
}

bool IsTemporaryName(const std::wstring& entry, const std::wstring& prefix) {
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return false;
  const std::wstring rest = entry.substr(prefix.size());
  const std::size_t dash = rest.find(L'-');
  const auto allDigits = [](const std::wstring& text) {
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
  };
  // The split is at the first dash: after the prefix, 120-3 passes, while 120-, -3 and 120-3-1 do
  // not.
  return dash != std::wstring::npos && allDigits(rest.substr(0, dash)) &&
         allDigits(rest.substr(dash + 1));
}

}  // namespace molvex
