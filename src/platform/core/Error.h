// The client's two exception types. Everything that we throw is one of them.
#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>

namespace veldrane {

// A failure of the client: a dead object, a bad index, a damaged file.
class ClientException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A script's mistake. Its text reaches Lua as it is.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw ClientException(fmt::format(format, std::forward<Args>(args)...));
}

// The exception's kind and message, for a log line.
std::string ExceptionText(const std::exception& exception);

// An element by an index that came from a script, a level or a file; throws when there is none.
template <class Sequence>
decltype(auto) At(Sequence& sequence, long long index) {
    if (index < 0 || index >= std::ssize(sequence)) {
        Fail("index {} is out of range (size {})", index, std::ssize(sequence));
    }
    return sequence[static_cast<size_t>(index)];
}

}  // namespace veldrane
