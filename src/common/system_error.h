#pragma once
// The reason of a failed system call, in the program's language. The C library's texts are
// English on most systems, so the reasons a user meets with files and folders get a Russian
// text of their own; a rare one keeps the system's text.
#include <string>
#include <system_error>

namespace dvk {

// For an errno value: "нет доступа" for EACCES, and so on.
[[nodiscard]] std::string SystemErrorText(int code);
// For an error of the standard library's file system calls (or any system category error);
// errors of other categories keep their own text.
[[nodiscard]] std::string SystemErrorText(const std::error_code& ec);

}  // namespace dvk
