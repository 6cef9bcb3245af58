#pragma once
// What a shell command prints on its standard output (pdftotext, unzip ...), for tests that
// read files back through the system's tools.
#include <cstdio>
#include <memory>
#include <string>

namespace dvk::test {

inline std::string CommandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

}  // namespace dvk::test
