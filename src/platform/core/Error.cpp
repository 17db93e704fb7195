/*
 * Turns an exception into one line of log text, its kind before its message, as in "ScriptError:
 * bad argument".
 */
#include "platform/core/Error.h"

namespace veldrane {

std::string ExceptionText(const std::exception& exception) {
    const char* kind = "Exception";
    if (dynamic_cast<const ClientException*>(&exception)) kind = "ClientException";
    if (dynamic_cast<const ScriptError*>(&exception)) kind = "ScriptError";
    return fmt::format("{}: {}", kind, exception.what());
}

}  // namespace veldrane
