// Composite formatting that never throws, through reused buffers. Any thread may call it.
#pragma once

#include "platform/core/Format.h"

namespace veldrane {

class FWStringBuilder {
public:
    // When the format is bad, or the result is longer than 2048 characters, the failure is logged and the format itself
    // is the result.
    template <class... Args>
    static std::string FormatString(std::string_view format, const Args&... args) {
        return Build(mFormatStringBudier, format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }
    // The same with a buffer of its own, so that other threads never hold up the main one.
    template <class... Args>
    static std::string FormatStringThread(std::string_view format, const Args&... args) {
        return Build(mFormatStringBudierThread, format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }

    // "-", "+", or nothing for 0.
    static constexpr std::string_view GetSymbolString(int64_t value) { return value < 0 ? "-" : value > 0 ? "+" : ""; }

private:
    struct Builder;
    static std::string Build(Builder& builder, std::string_view format, FormatArgs args);

    static Builder mFormatStringBudier;
    static Builder mFormatStringBudierThread;
};

}  // namespace veldrane
