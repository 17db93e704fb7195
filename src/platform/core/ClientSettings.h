// What differs from one installation or studio to the next, read from an optional "settings.json" in the data folder.
// A new setting is a field with its default here, a line in Describe, and a row in docs/settings.md.
#pragma once

#include <string>

namespace veldrane {

template <class T>
class Type;

struct ClientSettings {
    static void Describe(Type<ClientSettings>& type);

    // Read on first use, on the main thread. A test may change the fields before the code under test looks at them.
    static ClientSettings& Get();
    // Throws, naming the file, when it is there but damaged: going on with the defaults would drop the update key.
    static ClientSettings Read(const std::string& file);

    // The Ed25519 key, in Base64, that signs the files of the update folder; empty for none.
    std::string updatePublicKey;
    // For developers: a folder "r4kt" under this root takes the place of the update folder. Empty turns that off.
    std::string sharedStorageRoot;
    // The numeric IPv4 address of the developer's debug tool, when the data folder names none.
    std::string debugServerAddress = "127.0.0.1";
};

}  // namespace veldrane
