/*
 * Loads the client's settings from one JSON file and hands them out as a single shared object. Get
 * reads the file on its first call and returns that same object from then on, while Read can be
 * used alone on another file. The two Describe methods tie each JSON name to the member that it
 * fills.
 */
#include "platform/core/ClientSettings.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/JsonRecord.h"

namespace veldrane {

void StandInSettings::Describe(Type<StandInSettings>& type) {
    type.Field("answerDelay", &StandInSettings::answerDelay)
        .Field("deviceId", &StandInSettings::deviceId)
        .Field("advertisingId", &StandInSettings::advertisingId)
        .Field("npa", &StandInSettings::npa)
        .Field("isCN", &StandInSettings::isCN)
        .Field("adHeight", &StandInSettings::adHeight)
        .Field("adWidth", &StandInSettings::adWidth)
        .Field("consentArea", &StandInSettings::consentArea)
        .Field("adsFill", &StandInSettings::adsFill)
        .Field("rewardType", &StandInSettings::rewardType)
        .Field("rewardAmount", &StandInSettings::rewardAmount)
        .Field("videoSeconds", &StandInSettings::videoSeconds)
        .Field("purchasePayload", &StandInSettings::purchasePayload)
        .Field("analyticsStatus", &StandInSettings::analyticsStatus);
}

void ClientSettings::Describe(Type<ClientSettings>& type) {
    type.Field("updatePublicKey", &ClientSettings::updatePublicKey);
    type.Field("sharedStorageRoot", &ClientSettings::sharedStorageRoot);
    type.Field("debugServerAddress", &ClientSettings::debugServerAddress);
    type.Field("fileCipherKey", &ClientSettings::fileCipherKey);
    type.Field("adsTestAppId", &ClientSettings::adsTestAppId);
    type.Field("enableLog", &ClientSettings::enableLog);
    type.Field("standIns", &ClientSettings::standIns);
}

// A null in the file decodes to an empty text too, so it is refused like "". This throws a
// ClientException, to which Read can add the file's name.
void ClientSettings::OnAfterRead() const {
    if (fileCipherKey.empty()) Fail("the setting fileCipherKey must not be empty");
}

ClientSettings& ClientSettings::Get() {
    // The path is taken once, so persistentDataPath must be set before the first call. If Read
    // throws, the object stays unmade and the next call reads again.
    static ClientSettings settings = Read(Application::persistentDataPath + "/settings.json");
    return settings;
}

ClientSettings ClientSettings::Read(const std::string& file) {
    if (!Files::Exists(file)) return {};
    const std::string text = Files::Read(file);
    // Only the parsing is wrapped: its errors do not know the file, whereas those of Files::Read
    // name it already.
    try {
        return FromJson<ClientSettings>(text);
    } catch (const ClientException& error) {
        Fail("{}: {}", file, error.what());
    }
}

}  // namespace veldrane
