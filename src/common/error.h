#pragma once
// dvk::Error carries the system's own Russian message (UTF-8) from the place an operation
// fails to the place that shows it. Every layer raises it; nothing below the GUI shows it.
#include <stdexcept>
#include <string>

namespace dvk {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A stream or file that ends early, or holds a value of a kind the reader cannot take.
// Document loads catch it and report the document as not loaded.
class ReadError : public Error {
public:
    using Error::Error;
};

}  // namespace dvk
