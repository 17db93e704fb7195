// What differs from one installation or studio to the next, read from an optional "settings.json" in the data folder.
// A new setting is a field with its default here, a line in Describe, and a row in docs/settings.md.
#pragma once

#include <string>

namespace veldrane {

template <class T>
class Type;

// How the desktop's stand-ins for the phone's services answer. A phone port ignores them.
struct StandInSettings {
    static void Describe(Type<StandInSettings>& type);

    // Seconds from a call to its answer, as a phone would take.
    float answerDelay = 0.5f;
    std::string deviceId = "desktop-device";
    // Empty: the device has no advertising id.
    std::string advertisingId;
    // What the plugin commands of those names answer.
    int npa = 0;
    int isCN = 0;
    int adHeight = 50;
    int adWidth = 320;
    // Whether the player is where ads need consent.
    bool consentArea = false;
    // Whether requested ads load, or fail for want of one.
    bool adsFill = true;
    std::string rewardType = "coins";
    int rewardAmount = 1;
    // How long a rewarded video plays, in seconds, from its start to its end and reward.
    float videoSeconds = 5.0f;
    // The answer to a purchase: four fields separated by blanks, the second the order's id. "{order}" becomes a new
    // id for each purchase, and "{product}" the product's.
    std::string purchasePayload = "{product} {order} desktop sandbox-receipt";
    // What the analytics service's check of its dependencies finds.
    std::string analyticsStatus = "available";
};

struct ClientSettings {
    static void Describe(Type<ClientSettings>& type);

    // Read on first use, on the main thread. A test may change the fields before the code under test looks at them.
    static ClientSettings& Get();
    // Throws, naming the file, when it is there but damaged: going on with the defaults would drop the update key.
    static ClientSettings Read(const std::string& file);
    // Refuses values that would leave a file unreadable or unprotected.
    void OnAfterRead() const;

    // The Ed25519 key, in Base64, that signs the files of the update folder; empty for none.
    std::string updatePublicKey;
    // For developers: a folder "r4kt" under this root takes the place of the update folder. Empty turns that off.
    std::string sharedStorageRoot;
    // The numeric IPv4 address of the developer's debug tool, when the data folder names none.
    std::string debugServerAddress = "127.0.0.1";
    // The key of the cipher of purchase records and account files. Files written under one key read back only under
    // the same one, so a change makes the next check of the records delete them all.
    std::string fileCipherKey = "q3bravoseat";
    // The ad network's application id for test advertisements, passed when the scripts ask for test mode. A placeholder
    // until a port puts in its network's.
    std::string adsTestAppId = "test-ad-app";
    // For developers: the game's log goes to the engine's log, and so to standard error, in place of the debug tool.
    bool enableLog = false;
    StandInSettings standIns;
};

}  // namespace veldrane
