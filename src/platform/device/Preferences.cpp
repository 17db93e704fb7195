/*
 * Each call goes through Texts, which loads the JSON file at first use and again whenever the
 * persistent data path has changed. Reads are answered from memory, while a change writes the
 * whole file anew.
 */
#include "platform/device/Preferences.h"

#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/core/JsonRecord.h"

namespace veldrane {
namespace {

struct Stored {
    static void Describe(Type<Stored>& type) { type.Field("texts", &Stored::texts); }

    std::map<std::string, std::string, std::less<>> texts;
};

Stored gStored;
// Where gStored was read from; empty before it has been.
std::string gFile;

auto& Texts() {
    const std::string file = Application::persistentDataPath + "/preferences.json";
    if (file != gFile) {
        // Set before the read, so a file that cannot be read is logged once and not at each call.
        gFile = file;
        gStored = {};
        try {
            if (Files::Exists(file)) ReadJsonOver(Files::Read(file), gStored);
        } catch (const ClientException& failure) {
            EngineLog::Error(fmt::format("{} is ignored: {}", file, failure.what()));
        }
    }
    return gStored.texts;
}

void Save() {
    RunGuarded([] { Files::Replace(gFile, ToJson(gStored, JsonStyle::Indented)); });
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const auto& texts = Texts();
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) { return Texts().contains(key); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    Texts()[std::string(key)] = value;
    Save();
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting a key that is not there leaves the file on disk untouched.
    if (Texts().erase(std::string(key)) > 0) Save();
}

// An empty name matches no path built by Texts, so the next call reads the file again.
void Preferences::Reload() { gFile.clear(); }

}  // namespace veldrane
