// Keeps the device's copies of textures. They are multiplied by their alpha, so that filtering leaves no dark fringes.
//
// While a device is open, a texture whose pixels come from a file has them made off the main thread as soon as it is
// loaded, side by side with the others loaded with it; each frame then sends what is ready in bands of rows, for as
// long as the upload budget allows, so that neither the making nor the sending falls on the frame that first draws it.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace veldrane {

class Texture;

class GpuTextures {
public:
    using Budget = std::chrono::microseconds;
    // What a frame of play may spend sending prepared textures, and what a frame may while a screen loads.
    static constexpr Budget kPlayBudget{1000};
    static constexpr Budget kLoadingBudget{3000};

    // To the active texture unit, after sending whatever the device lacks of it.
    static void Bind(Texture& texture);
    // Does nothing, and needs no device, for a texture that was never drawn. While rooms are kept, the room on the
    // device of a texture sent in rows is kept for the next texture of its size and format that needs one, in place
    // of giving that one new room.
    static void Release(Texture& texture);
    // From now, until `LetGoKeptRooms`: a load keeps the rooms let go while it runs, for the textures that it sends.
    static void KeepRoomsLetGo();
    // Lets go of every room kept that no texture took, and keeps none from now; a load does so at its end.
    static void LetGoKeptRooms();

    // Starts making the texture's pixels for the device, when one is open and the texture can make them again: from
    // the bytes of its largest level when they are given (in place while `owner` keeps them), else from where the
    // texture reads them.
    static void Prepare(Texture& texture, std::string_view largestLevel = {}, std::shared_ptr<const void> owner = {});
    // Of the frames to come.
    static void SetUploadBudget(Budget budget);
    // Sends prepared textures for up to the budget of this thread's time; the Draw stage of each frame calls it.
    static void SendPrepared();
    // Every prepared texture, waiting for the pixels of those still being made and making at once those not yet begun.
    static void SendAll();
    // Whether the pixels of every prepared texture are made, so that sending them waits for none.
    static bool AllMade();
    // Until the pixels of every texture prepared so far are made, on their own threads: for a caller that steps the
    // frames itself and must see the same frames however fast those threads are.
    static void WaitUntilMade();
    // Textures made ready or being made, that the device has not all of yet.
    static int PendingCount();
    // Whether a texture larger than a band of rows was given its room on the device in this frame: a single call that
    // no budget divides, after which a load does no more of its work in the frame.
    static bool GaveLargeRoomThisFrame();
    // Whether the device has some of the texture's rows but not all.
    static bool IsSending(const Texture& texture);

private:
    static void Upload(Texture& texture);
    // Of a readable texture.
    static void UploadRows(Texture& texture, int begin, int end);
    static void ApplySampler(Texture& texture);
    // Sends rows of a prepared texture until the time is reached; true when it is complete on the device.
    static bool SendRows(Texture& texture, std::chrono::steady_clock::time_point until);
};

}  // namespace veldrane
