#include "platform/core/ClientSettings.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/JsonRecord.h"

namespace veldrane {

void ClientSettings::Describe(Type<ClientSettings>& type) {
    type.Field("updatePublicKey", &ClientSettings::updatePublicKey);
    type.Field("sharedStorageRoot", &ClientSettings::sharedStorageRoot);
    type.Field("debugServerAddress", &ClientSettings::debugServerAddress);
}

ClientSettings& ClientSettings::Get() {
    static ClientSettings settings = Read(Application::persistentDataPath + "/settings.json");
    return settings;
}

ClientSettings ClientSettings::Read(const std::string& file) {
    if (!Files::Exists(file)) return {};
    const std::string text = Files::Read(file);
    try {
        return FromJson<ClientSettings>(text);
    } catch (const ClientException& error) {
        Fail("{}: {}", file, error.what());
    }
}

}  // namespace veldrane
