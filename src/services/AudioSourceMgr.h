// Plays effects and music through a pool of audio sources. A play gives a handle, 0 when nothing plays, and the clip
// starts late in the frame in which it has loaded. Unknown handles are ignored, and before Init nothing plays.
#pragma once

#include "assets/pools/AssetPool.h"
#include "platform/scene/Behaviour.h"

#include <functional>

namespace veldrane {

class AudioSource;

class AudioSourceMgr final : public Behaviour {
public:
    static void Describe(Type<AudioSourceMgr>& type);

    static inline Ref<AudioSourceMgr> mInstance;
    // Told of every effect that is played by its id.
    static inline std::function<void(int id)> onSoundPlayed;

    static void Init();

    // By its row in the table `sound_list`.
    static uint32_t PlaySound(int id, bool loop = false, float fadeLength = 0);
    // By its name below "Sounds/". Requests for a clip that has not started yet share the first one's play and handle.
    static uint32_t PlaySound(std::string_view filename, bool loop = false, float fadeLength = 0);
    // Fades out only what was played with a fade.
    static void StopSound(uint32_t handle, float fadeLength = 0);
    static AudioSource* GetSound(uint32_t handle);

    // While music is switched off the request waits, and it plays under a new handle once music is switched on.
    static uint32_t PlayMusic(std::string_view filename, bool loop);
    static void StopMusic(uint32_t handle);
    static AudioSource* GetMusic(uint32_t handle);

    // Bring what is playing in line with the player's preferences. Switching off mutes and stops nothing.
    static void UpdateMusicVolume();
    static void UpdateSoundVolume();

    // Stops everything. Music that waits to be switched on goes on waiting.
    static void Clear();
    // The same, and forgets the waiting music.
    static void Release();

    // Draws a sound id from a row of `sound_random`; 0 for none. Plays nothing.
    static int RandomSound(int randlistID);

    void OnLateUpdate() override;

private:
    struct AudioNode {
        // The handle of the play.
        uint32_t index = 0;
        Ref<AudioSource> audio;
        // The clip that is awaited; null once it is attached.
        AssetPool::Cache* cache = nullptr;
        // In seconds; no fade runs once `curTime` has reached `fadeLength`.
        float fadeLength = 0;
        float curTime = 0;
        // Whether the fade goes in or out.
        bool bLoad = true;
    };
    using Nodes = std::vector<AudioNode>;

    struct YetPlayMusicInfo {
        std::string name;
        bool loop = false;
        uint32_t index = 0;
    };

    static AudioNode* FindNode(Nodes& nodes, uint32_t handle);
    static void Attach(AudioNode& node);
    // Each gives false when the node has finished.
    static bool Advance(AudioNode& node);
    static bool AdvanceFade(AudioNode& node);

    AudioNode& StartNode(Nodes& nodes, AssetPool::Cache& cache, bool loop, float volume);
    Ref<AudioSource> TakeSource();
    void Recycle(Nodes& nodes, AudioNode& node);
    void RecycleAll(Nodes& nodes);
    void AdvanceAll(Nodes& nodes);

    static inline uint32_t mAudioIdMake = 0;

    Nodes mCurAudio;
    Nodes mCurMusic;
    // The longest idle first.
    std::vector<Ref<AudioSource>> mAudioPool;
    std::vector<YetPlayMusicInfo> mYetPlayMusic;
};

}  // namespace veldrane
