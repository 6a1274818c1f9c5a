#pragma once

// Paths as Windows takes them: UTF-16, full, as the system names them.

#include <windows.h>

#include <string>

namespace molvex {

// The program's paths are UTF-8; forward slashes become backslashes.
std::wstring WidePath(const std::string& path);

// Relative to the current folder, made absolute.
std::wstring FullPath(const std::wstring& path);

// What the file or folder a handle (or a path, links followed) stands for is
// called by the system, without the "\\?\" prefix; empty on failure.
std::wstring FinalPathOf(HANDLE handle);
std::wstring FinalPathOf(const std::wstring& path);

// A name for a kernel object that stands for path: the same for every spelling of
// it that differs only in case.
std::wstring LockName(const std::wstring& path);

// The names temporary files get: prefix, a process number, "-", an attempt.
bool IsTemporaryName(const std::wstring& entry, const std::wstring& prefix);

}  // namespace molvex
