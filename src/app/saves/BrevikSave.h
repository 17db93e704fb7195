// The player's progress: one text that only the scripts understand, kept in two scrambled files of the settings folder.
#pragma once

#include "foundation/base/settings/UJsonBase.h"

namespace veldrane {

class BrevikSave final : public UJsonBase<BrevikSave> {
public:
    // Its files, "cfg/BrevikSave.db" and "cfg/BrevikSaveTmp.db", hold the player's progress: the name must not follow
    // a renamed class.
    BrevikSave() : UJsonBase("BrevikSave") {}

    static void Describe(Type<BrevikSave>& type);
    static constexpr const char* kTextKey = "LevelSave";

    // The Tmp file, or else the main one. Both log their errors and throw nothing.
    void Load() override;
    void Save() override;

    std::string Serialize() const;
    // Nothing changes unless `json` has a save text.
    void DeserializeOverwrite(const Json& json);

    std::string mFruitsGameSave;
};

}  // namespace veldrane
