/*
 * Keeps one node per play, in one list for effects and one for music, and moves each through
 * loading, an optional fade and playing. The static functions work on the single instance that
 * Init creates; starting a play only requests the clip and adds a node. OnLateUpdate then advances
 * the nodes, attaches clips that have loaded and recycles nodes that have finished, returning
 * their sources to the pool. Handles for both lists and for waiting music come from one counter,
 * so a handle never names two of them at once.
 */
#include "services/AudioSourceMgr.h"

#include "assets/AssetBundleManager.h"
#include "assets/pools/AssetPoolManager.h"
#include "config/records/MBRecords.h"
#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace veldrane {
namespace {

const RegisteredType<AudioSourceMgr> kAudioSourceMgrType;

constexpr float kFlatSpreadDegrees = 180;
// Upper end of the draw in RandomSound; the weights of a row should add up to this, or some draws
// find no sound.
constexpr float kTotalWeight = 100;

AssetPool::Cache* RequestClip(std::string_view filename) {
    AssetPool* const pool = AssetPoolManager::mSoundsPool;
    return pool ? pool->LoadAsync(Orlin::AssetBundleManager::CacheConcat("Sounds/", filename)) : nullptr;
}

}  // namespace

void AudioSourceMgr::Describe(Type<AudioSourceMgr>& type) { type.Base<Behaviour>(); }

void AudioSourceMgr::Init() {
    // A repeated call keeps the living instance together with its plays.
    if (mInstance) return;
    mInstance = AppRoot::CreateChild("AudioSourceMgr").AddComponent<AudioSourceMgr>();
}

uint32_t AudioSourceMgr::PlaySound(int id, bool loop, float fadeLength) {
    const mb_data_sound_list* const row = mb_data_sound_list::Find(id);
    const uint32_t handle = row ? PlaySound(row->path, loop, fadeLength) : 0;
    // Reported only when there is a handle, so not for a missing row or while sound is off. A
    // request that joins a waiting play is reported too.
    if (handle != 0 && onSoundPlayed) onSoundPlayed(id);
    return handle;
}

uint32_t AudioSourceMgr::PlaySound(std::string_view filename, bool loop, float fadeLength) {
    if (!mInstance || !GameGlobal::GetSoundEnable()) return 0;
    AssetPool::Cache* const cache = RequestClip(filename);
    if (!cache) return 0;

    Nodes& effects = mInstance->mCurAudio;
    // Attach sets a node's cache to null, so this matches only plays that have not started; a clip
    // that is already sounding gets a second node and overlaps. The request that joins keeps the
    // first one's loop and fade, and its own are dropped.
    if (const auto waiting = std::ranges::find(effects, cache, &AudioNode::cache); waiting != effects.end()) {
        return waiting->index;
    }
    AudioNode& node = mInstance->StartNode(effects, *cache, loop, GameGlobal::GetSoundVolume());
    node.fadeLength = fadeLength;
    return node.index;
}

void AudioSourceMgr::StopSound(uint32_t handle, float fadeLength) {
    AudioNode* const node = mInstance ? FindNode(mInstance->mCurAudio, handle) : nullptr;
    if (!node) return;
    // Turns the node round to fade out: the clock restarts at 0 and runs for the new length. The
    // node then stays in the list until AdvanceFade reports its end. Anything else is recycled at
    // once.
    if (fadeLength > 0 && node->fadeLength > 0) {
        node->curTime = 0;
        node->fadeLength = fadeLength;
        node->bLoad = false;
    } else {
        mInstance->Recycle(mInstance->mCurAudio, *node);
    }
}

AudioSource* AudioSourceMgr::GetSound(uint32_t handle) {
    const AudioNode* const node = mInstance ? FindNode(mInstance->mCurAudio, handle) : nullptr;
    return node ? node->audio.Get() : nullptr;
}

uint32_t AudioSourceMgr::PlayMusic(std::string_view filename, bool loop) {
    if (!mInstance) return 0;
    if (!GameGlobal::GetMusicEnable()) {
        // The waiting request has a handle of its own, so StopMusic can withdraw it before it ever
        // plays.
        mInstance->mYetPlayMusic.push_back({std::string(filename), loop, ++mAudioIdMake});
        return mAudioIdMake;
    }
    AssetPool::Cache* const cache = RequestClip(filename);
    if (!cache) return 0;
    // Set only when music really starts, so a request replayed later publishes its new handle
    // here. Music that is already playing is not stopped.
    GameGlobal::BGMHandle =
        mInstance->StartNode(mInstance->mCurMusic, *cache, loop, GameGlobal::GetMusicVolume()).index;
    return GameGlobal::BGMHandle;
}

void AudioSourceMgr::StopMusic(uint32_t handle) {
    if (!mInstance) return;
    if (AudioNode* const node = FindNode(mInstance->mCurMusic, handle)) mInstance->Recycle(mInstance->mCurMusic, *node);
    // The handle may belong to a request that still waits, so both places are searched.
    std::erase_if(mInstance->mYetPlayMusic, [=](const YetPlayMusicInfo& request) { return request.index == handle; });
}

AudioSource* AudioSourceMgr::GetMusic(uint32_t handle) {
    const AudioNode* const node = mInstance ? FindNode(mInstance->mCurMusic, handle) : nullptr;
    return node ? node->audio.Get() : nullptr;
}

void AudioSourceMgr::UpdateMusicVolume() {
    if (!mInstance) return;
    if (GameGlobal::GetMusicEnable()) {
        // The list is emptied before the replay, so no request is played again at the next change
        // of volume. Requests start in the order in which they were made.
        for (const auto& request : std::exchange(mInstance->mYetPlayMusic, {})) PlayMusic(request.name, request.loop);
    }
    for (const AudioNode& node : mInstance->mCurMusic) {
        node.audio->mute = !GameGlobal::GetMusicEnable();
        node.audio->volume = GameGlobal::GetMusicVolume();
    }
}

void AudioSourceMgr::UpdateSoundVolume() {
    if (!mInstance) return;
    for (const AudioNode& node : mInstance->mCurAudio) {
        node.audio->mute = !GameGlobal::GetSoundEnable();
        node.audio->volume = GameGlobal::GetSoundVolume();
    }
}

void AudioSourceMgr::Clear() {
    if (!mInstance) return;
    mInstance->RecycleAll(mInstance->mCurAudio);
    mInstance->RecycleAll(mInstance->mCurMusic);
}

void AudioSourceMgr::Release() {
    if (!mInstance) return;
    mInstance->RecycleAll(mInstance->mCurMusic);
    mInstance->RecycleAll(mInstance->mCurAudio);
    mInstance->mYetPlayMusic.clear();
}

int AudioSourceMgr::RandomSound(int randlistID) {
    const mb_data_sound_random* const row = mb_data_sound_random::Find(randlistID);
    if (!row) return 0;
    if (row->sounds.size() % 2 != 0) {
        FWDebugUtil::LogError("随机声音表的数据数量为奇数，ID：{0}", randlistID);
        return 0;
    }
    // The row is a flat list of pairs, weight then sound id, and the first running total to reach
    // the draw wins. With {30, 501, 70, 502} a draw of 12 gives 501; a draw of 45 passes 30, stops
    // at 100 and gives 502.
    const int drawn = TruncateTo(Random::Range(0.0f, kTotalWeight));
    int64_t weight = 0;
    for (size_t i = 0; i < row->sounds.size(); i += 2) {
        weight += row->sounds[i];
        if (weight >= drawn) return row->sounds[i + 1];
    }
    return 0;
}

void AudioSourceMgr::OnLateUpdate() {
    // An exception ends the work of this frame only; nodes not reached yet, all the music included
    // if an effect threw, are advanced in the next one.
    try {
        AdvanceAll(mCurAudio);
        AdvanceAll(mCurMusic);
    } catch (const std::exception& exception) {
        FWDebugUtil::Exception(exception);
    }
}

AudioSourceMgr::AudioNode* AudioSourceMgr::FindNode(Nodes& nodes, uint32_t handle) {
    const auto found = std::ranges::find(nodes, handle, &AudioNode::index);
    return found == nodes.end() ? nullptr : &*found;
}

AudioSourceMgr::AudioNode& AudioSourceMgr::StartNode(Nodes& nodes, AssetPool::Cache& cache, bool loop, float volume) {
    // The source may come from the pool with the settings of its last play, so each setting that a
    // play can change is written again. The returned reference points into `nodes` and holds only
    // until that list changes.
    const Ref<AudioSource> audio = TakeSource();
    audio->spread = kFlatSpreadDegrees;
    audio->spatialBlend = 0;
    audio->volume = volume;
    audio->mute = false;
    audio->loop = loop;
    return nodes.emplace_back(AudioNode{.index = ++mAudioIdMake, .audio = audio, .cache = &cache});
}

Ref<AudioSource> AudioSourceMgr::TakeSource() {
    // Scripts can find these objects by name and destroy them.
    std::erase_if(mAudioPool, [](const Ref<AudioSource>& audio) { return !audio; });
    if (mAudioPool.empty()) return GameObject::Create("sound", &GetTransform()).AddComponent<AudioSource>();
    // Recycle appends at the back, so the front is the source that has been idle longest.
    const Ref<AudioSource> audio = mAudioPool.front();
    mAudioPool.erase(mAudioPool.begin());
    audio->GetGameObject().SetActive(true);
    return audio;
}

void AudioSourceMgr::Recycle(Nodes& nodes, AudioNode& node) {
    // A source that was destroyed in the meantime is not pooled, but its node is still removed.
    if (AudioSource* const audio = node.audio.Get()) {
        audio->SetClip(nullptr);
        audio->GetGameObject().SetActive(false);
        mAudioPool.emplace_back(audio);
    }
    // Removal by moving the last node into the gap, which does not keep the order. Afterwards
    // `node` names a different play or lies past the end, so callers must not use it again.
    node = nodes.back();
    nodes.pop_back();
}

void AudioSourceMgr::RecycleAll(Nodes& nodes) {
    while (!nodes.empty()) Recycle(nodes, nodes.back());
}

void AudioSourceMgr::AdvanceAll(Nodes& nodes) {
    // From the end, since a removal moves the last node into the freed slot.
    for (size_t i = nodes.size(); i-- > 0;) {
        if (!Advance(nodes[i])) Recycle(nodes, nodes[i]);
    }
}

bool AudioSourceMgr::Advance(AudioNode& node) {
    // The order of the checks matters: a lost source ends the play, a clip still awaited comes
    // before any fade, and IsPlaying counts only once no fade runs. Asked earlier, it would end a
    // play whose clip has not started.
    if (!node.audio) return false;
    if (node.cache) {
        // Keeps waiting while the load is under way; a request that is neither done nor loading
        // ends the play.
        if (!node.cache->IsDone()) return node.cache->IsAsync();
        Attach(node);
        return true;
    }
    return node.curTime < node.fadeLength ? AdvanceFade(node) : node.audio->IsPlaying();
}

void AudioSourceMgr::Attach(AudioNode& node) {
    // The cache is cleared even when the asset is no AudioClip, so the node never waits twice for
    // the same request.
    AudioClip* const clip = std::exchange(node.cache, nullptr)->asset.As<AudioClip>();
    if (!clip) return;
    node.audio->SetClip(clip);
    // A fade cannot outlast its clip: 3 seconds asked of a clip of 1.2 become 1.2.
    node.fadeLength = std::min(node.fadeLength, clip->Length());
    // A fade in starts from silence; AdvanceFade raises the volume from the next frame on.
    if (node.fadeLength > 0) node.audio->volume = 0;
    node.audio->Play();
}

bool AudioSourceMgr::AdvanceFade(AudioNode& node) {
    node.curTime += Time::Delta();
    // The end of a fade out finishes the play, while a fade in runs on to full volume and leaves
    // the node to the IsPlaying check.
    if (node.curTime >= node.fadeLength && !node.bLoad) return false;
    // Advance calls this only while curTime is below fadeLength, so the divisor is above zero. At
    // 0.5 of 2 seconds progress is 0.25, which gives a quarter of the sound volume on the way in
    // and three quarters on the way out.
    const float progress = Clamp01(node.curTime / node.fadeLength);
    // The effects' volume is right here because music nodes keep a fadeLength of 0 and never reach
    // this method.
    node.audio->volume = GameGlobal::GetSoundVolume() * (node.bLoad ? progress : 1 - progress);
    return true;
}

}  // namespace veldrane
