/*
 * Loads and saves a settings object's JSON file, and holds both back while guards are open. Read
 * and Flush check the guard count, but Load and Save act regardless of it. Both catch their
 * exceptions and log them.
 */
#include "foundation/settings/UJsonBase.h"

#include "foundation/FWDebugUtil.h"
#include "foundation/UTF8.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"

namespace veldrane {
namespace {

void LogFailure(const std::exception& exception) { UJsonBaseC::LogWriteFailure(ExceptionText(exception)); }

}  // namespace

void UJsonBaseC::Guard::Dispose() {
    // Clearing the pointer makes a second call harmless, such as the destructor's after an
    // explicit Dispose.
    UJsonBaseC* const settings = std::exchange(mObjBase, nullptr);
    if (!settings) return;
    // The count must drop before Flush, which saves only at 0. With two guards open, closing one
    // leaves 1 and writes nothing.
    --settings->mGuardCount;
    settings->Flush();
}

UJsonBaseC::UJsonBaseC(const std::string& name)
    : mConfigUri(ConfigDir() + name + ".db"), mConfigTmpUri(ConfigDir() + name + "Tmp.db") {}

const std::string& UJsonBaseC::ConfigDir() {
    static const std::string mConfigDir = Application::persistentDataPath + "/cfg/";
    return mConfigDir;
}

void UJsonBaseC::LogWriteFailure(std::string_view cause) { FWDebugUtil::LogError("UJsonBaseC error : {0}", cause); }

void UJsonBaseC::Read() {
    if (mGuardCount <= 0) Load();
}

void UJsonBaseC::Flush() {
    if (mGuardCount <= 0) Save();
}

void UJsonBaseC::Load() {
    try {
        // A save may still be queued, and reading before it lands would bring back older values.
        if (waitForWrites) waitForWrites();
        if (Files::Exists(mConfigUri)) ReadFields(Files::Read(mConfigUri));
    } catch (const std::exception& exception) {
        LogFailure(exception);
    }
}

void UJsonBaseC::Save() {
    try {
        Files::MakeFolder(ConfigDir());
        std::string text = WriteFields();
        if (writeLater) return writeLater(mConfigUri, std::move(text));
        Orlin::UTF8::SaveText(mConfigUri, text);
    } catch (const std::exception& exception) {
        // Save also runs from a guard's destructor, where an escaping exception would end the
        // program.
        LogFailure(exception);
    }
}

}  // namespace veldrane
