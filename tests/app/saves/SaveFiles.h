// The save's files as a test reads and breaks them.
#pragma once

#include "app/saves/BrevikSave.h"
#include "app/saves/LocalSave.h"
#include "platform/core/Files.h"

#include <functional>
#include <string>

namespace veldrane::test {

inline std::string Main() { return BrevikSave::GetInstance().mConfigUri; }
inline std::string Tmp() { return BrevikSave::GetInstance().mConfigTmpUri; }

// What the next start would read.
inline std::string ReadAsNewRun() {
    BrevikSave save;
    save.Read();
    return save.mFruitsGameSave;
}

// As the scripts save, and then until it is written and any failure reported.
inline void Save(std::string text) {
    LocalSave::DoFruitsGameSave(std::move(text));
    BrevikSave::FinishWriting();
}

struct Cut {
    bool tmpFile;
    WriteStep step;
};
inline constexpr Cut kCuts[] = {
    {true, WriteStep::Write},  {true, WriteStep::Flush},  {true, WriteStep::Rename},
    {false, WriteStep::Write}, {false, WriteStep::Flush}, {false, WriteStep::Rename},
};

inline void CutSaveAt(const Cut& cut, const std::function<void()>& action) {
    const std::string target = cut.tmpFile ? Tmp() : Main();
    Files::SetWriteProbe([target, step = cut.step, action](const std::string& file, WriteStep at) {
        if (file == target && at == step) action();
    });
}

}  // namespace veldrane::test
