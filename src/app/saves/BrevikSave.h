// The player's progress: one text that only the scripts understand, kept in two scrambled files of the settings folder.
#pragma once

#include "foundation/settings/UJsonBase.h"

namespace veldrane {

class BrevikSave final : public UJsonBase<BrevikSave> {
public:
    // Its files, "cfg/BrevikSave.db" and "cfg/BrevikSaveTmp.db", hold the player's progress: the name must not follow
    // a renamed class.
    BrevikSave() : UJsonBase("BrevikSave") {}

    static void Describe(Type<BrevikSave>& type);
    static constexpr const char* kTextKey = "LevelSave";
    // Raised once a run, with the cause, when the progress cannot be written.
    static constexpr const char* kFailedEvent = "VELDRANE_SAVE_FAILED";

    // The Tmp file, or else the main one, once the writes still under way have ended. A file that holds no save is
    // moved aside, so that no save writes over it. Both log their errors and throw nothing.
    void Load() override;
    // Scrambles the save and hands it to the `SaveWriter`. A failure is reported in the next frame, or by
    // FinishWriting.
    void Save() override;

    // Hands another file's new text to the same thread, which writes it after those handed before it, in place; its
    // failure is only logged. For the settings, whose switches change in the frame of a tap.
    static void WriteLater(const std::string& file, std::string text);
    // Waits until every save and file handed over is in its files, as the end of the program does too.
    static void WaitForWrites();
    // WaitForWrites, then reports the failures at once.
    static void FinishWriting();

    std::string Serialize() const;
    static bool HasSaveText(const Json& json);
    // The save in a plain or a scrambled file; null when the file is missing or holds none. Throws when it cannot be
    // read.
    static Json ReadJson(const std::string& path);
    // Nothing changes unless `json` has a save text.
    void DeserializeOverwrite(const Json& json);

    std::string mFruitsGameSave;
};

}  // namespace veldrane
