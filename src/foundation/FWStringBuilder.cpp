/*
 * Formats into one of two shared string buffers, each under its own lock, and turns a
 * ClientException raised on the way into a log entry plus the bare format.
 */
#include "foundation/FWStringBuilder.h"

#include "foundation/FWDebugUtil.h"
#include "platform/core/Error.h"
#include "platform/core/Unicode.h"

#include <mutex>

namespace veldrane {
namespace {
constexpr size_t kMaxLength = 2048;
}

struct FWStringBuilder::Builder {
    std::mutex lock;
    std::string text;
};

FWStringBuilder::Builder FWStringBuilder::mFormatStringBudier;
FWStringBuilder::Builder FWStringBuilder::mFormatStringBudierThread;

std::string FWStringBuilder::Build(Builder& builder, std::string_view format, FormatArgs args) {
    try {
        const std::scoped_lock guard(builder.lock);
        builder.text.clear();
        AppendFormat(builder.text, format, args);
        // UTF-8 never has fewer bytes than UTF-16 units, so the costlier count runs only past 2048
        // bytes.
        if (builder.text.size() > kMaxLength && Utf16Length(builder.text) > kMaxLength) {
            Fail("the formatted text is longer than {} characters", kMaxLength);
        }
        return builder.text;
    } catch (const ClientException& exception) {
        // Unwinding has released the lock by now, so a sink that formats text itself cannot
        // deadlock here.
        FWDebugUtil::Exception(exception);
        return std::string(format);
    }
}

}  // namespace veldrane
