// The loudspeaker. Sources keep their own state; once a frame the mixer's channels are brought in line with it. While
// the device is not open, all of this does nothing.
#pragma once

struct Mix_Chunk;

namespace veldrane {

class AudioClip;
class AudioSource;

class AudioDevice {
public:
    // False, with a logged warning, when the machine has no sound: the game then runs silent.
    static bool Open();
    static void Close();
    // Holds every sound until the next frame runs.
    static void Suspend();

    // Gives the source a channel, on which its clip begins at the end of this frame, at the volume it has by then.
    static void Start(AudioSource& source);

private:
    static void Sync();
    static void SyncChannel(int channel);
    static Mix_Chunk* ChunkOf(AudioClip& clip);
};

}  // namespace veldrane
