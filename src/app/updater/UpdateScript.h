// The update script in a Lua state of its own, with lua-cjson and the table `r2aux`. The update screen owns it. The
// script's errors and what it prints reach no log.
#pragma once

#include "platform/luabridge/LuaReference.h"
#include "platform/luabridge/LuaState.h"

namespace veldrane {

class UpdateScript {
public:
    enum class Verdict { Pending, Finished, Retry, Stop };

    UpdateScript();

    // Runs the extra script and compiles the update script. The globals of an earlier round stay.
    bool DoLoadUpdate(std::string_view script, const std::optional<std::string>& extra);
    // Runs what DoLoadUpdate compiled.
    Verdict Run();
    // Asks the script's `onDownloadFinished`.
    Verdict Poll();
    void DialogButtonClick(std::string_view functionName);

private:
    // Both work on the stack top. A failed call leaves its error value there.
    bool Call(int argumentCount, int resultCount);
    Verdict JudgeTop();

    LuaState mState;
    LuaFunction mCompiled;
};

}  // namespace veldrane
