/*
 * Keeps the progress text as scrambled JSON and leaves the writing to one shared SaveWriter. Save
 * serializes and scrambles at once, then hands over the bytes; write failures are collected and
 * reported from a frame task or by FinishWriting. Load waits for pending writes before it reads,
 * since it could otherwise meet an older state. Failures of progress files can reach the scripts
 * as an event, while those of files given to WriteLater are only logged.
 */
#include "app/saves/BrevikSave.h"

#include "app/saves/Encrypt.h"
#include "app/saves/SaveWriter.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Files.h"
#include "platform/scene/FrameLoop.h"

#include <nlohmann/json.hpp>

#include <set>

namespace veldrane {
namespace {

constexpr std::string_view kAsideTag = ".unreadable";

// A scrambled file is not expected to parse.
Json ParsePlain(std::string_view bytes) {
    try {
        return ParseJson(bytes);
    } catch (const ClientException&) {
        return nullptr;
    }
}

void LogFailure(const std::exception& error) { FWDebugUtil::LogError("BrevikSave error : {0}", ExceptionText(error)); }

// The next save would write over it, so it is kept under a name that no save has.
void MoveAside(const std::string& file) {
    try {
        const std::string copy = Files::MoveAside(file, kAsideTag);
        FWDebugUtil::LogError("BrevikSave error : {0} holds no save that can be read; it is kept as {1}", file, copy);
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

// A save is tried at every change, which may be every frame: each cause is logged once a run. Never freed: the last
// write of a run may fail while the program's statics are going.
bool LogFailedSave(const std::string& cause) {
    static auto* const causes = new std::set<std::string>;
    if (!causes->insert(cause).second) return false;
    FWDebugUtil::LogError("BrevikSave error : {0}", cause);
    // True only for the first cause of the run: for the causes A, A, B the answers are true,
    // false, false. ReportFailedSave raises its event on true, so B is logged but not announced.
    return causes->size() == 1;
}

// The player is told once a run.
void ReportFailedSave(const std::string& cause) {
    if (LogFailedSave(cause)) K2UI2DParent::CallOnEvent(BrevikSave::kFailedEvent, cause);
}

void LogFailedWrite(const SaveWriter::Failure& failure) {
    // The writer calls this with a failure, and unlike ReportFailedWrites it raises no event.
    if (failure.progress) {
        LogFailedSave(failure.cause);
    } else {
        UJsonBaseC::LogWriteFailure(failure.cause);
    }
}

SaveWriter& TheWriter() {
    static SaveWriter writer(&LogFailedWrite);
    return writer;
}

void ReportFailedWrites() {
    for (const SaveWriter::Failure& failure : TheWriter().TakeFailures()) {
        if (failure.progress) {
            ReportFailedSave(failure.cause);
        } else {
            UJsonBaseC::LogWriteFailure(failure.cause);
        }
    }
}

const FrameTask kReportFailedWrites(FrameStage::Input, &ReportFailedWrites);

}  // namespace

void BrevikSave::Describe(Type<BrevikSave>& type) { type.Field(kTextKey, &BrevikSave::mFruitsGameSave); }

void BrevikSave::Load() {
    WaitForWrites();
    for (const std::string& file : {mConfigTmpUri, mConfigUri}) {
        const std::optional<FileEntry> entry = Files::Stat(file);
        if (!entry || entry->isFolder) continue;
        try {
            // The first file with a save ends the search. A null result and an exception both fall
            // through to MoveAside, so a file that could not be read is moved as well. If neither
            // file has a save, mFruitsGameSave keeps its value.
            if (const Json json = ReadJson(file); !json.is_null()) return DeserializeOverwrite(json);
        } catch (const std::exception& error) {
            LogFailure(error);
        }
        // An empty file has nothing to lose.
        if (entry->size > 0) MoveAside(file);
    }
}

void BrevikSave::Save() {
    try {
        Files::MakeFolder(ConfigDir());
        std::string bytes = Orlin::Encrypt::EncryptString(Serialize());
        // EncryptString returns nothing only for the empty text, and this test keeps such a result
        // from replacing a stored save.
        if (!bytes.empty()) TheWriter().Hand({mConfigTmpUri, mConfigUri, std::move(bytes)});
    } catch (const std::exception& error) {
        ReportFailedSave(ExceptionText(error));
    }
}

void BrevikSave::WriteLater(const std::string& file, std::string text) {
    TheWriter().Hand({.mainFile = file, .bytes = std::move(text), .progress = false});
}

void BrevikSave::WaitForWrites() { TheWriter().Wait(); }

void BrevikSave::FinishWriting() {
    // Waiting comes first, or a write still under way could fail after the failures had been
    // taken.
    WaitForWrites();
    ReportFailedWrites();
}

std::string BrevikSave::Serialize() const { return ToJson(*this); }

// contains answers false for anything but an object, so the null from ParsePlain can be passed in
// directly.
bool BrevikSave::HasSaveText(const Json& json) { return json.contains(kTextKey) && !json[kTextKey].is_null(); }

Json BrevikSave::ReadJson(const std::string& path) {
    if (!Files::Exists(path)) return nullptr;
    // This read stands outside the try block, so its exception reaches the caller; a scrambled
    // text that does not parse is logged below and gives null.
    const std::string bytes = Files::Read(path);
    if (Json plain = ParsePlain(bytes); HasSaveText(plain)) return plain;
    try {
        if (Json unscrambled = ParseJson(Orlin::Encrypt::DecryptString(bytes)); HasSaveText(unscrambled))
            return unscrambled;
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("ReadJson error : {0}", ExceptionText(error));
    }
    return nullptr;
}

void BrevikSave::DeserializeOverwrite(const Json& json) {
    if (HasSaveText(json)) mFruitsGameSave = JsonValueText(json[kTextKey]);
}

}  // namespace veldrane
