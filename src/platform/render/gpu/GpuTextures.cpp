#include "platform/render/gpu/GpuTextures.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "platform/render/gpu/PixelMakers.h"
#include "platform/scene/FrameLoop.h"

#include <GLES3/gl3.h>

#include <thread>
#include <unordered_map>

namespace veldrane {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Each band of rows is about this many bytes, so that the budget is kept to within a fraction of a millisecond.
constexpr int kBandBytes = 256 * 1024;

GLint WrapOf(WrapMode wrap) {
    if (wrap == WrapMode::Repeat) return GL_REPEAT;
    // The device cannot mirror only once, which looks the same from -1 to 1.
    return wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
}

PixelMakers& MakerPool() {
    static PixelMakers makers(PixelMakers::ThreadsFor(std::thread::hardware_concurrency()));
    return makers;
}

// Of the main thread: the textures with a prepared upload, in the order they were loaded. It outlives every texture,
// static ones included.
std::vector<Texture*>& Pending() {
    static auto* const pending = new std::vector<Texture*>;
    return *pending;
}
GpuTextures::Budget gBudget = GpuTextures::kPlayBudget;
// The frame in which a texture larger than a band was last given its room on the device.
int64_t gLargeRoomFrame = -1;

// The room on the device of a texture sent in rows: its largest level in RGBA8 of that size, and the smaller levels
// once it made them.
struct Room {
    GLuint handle = 0;
    int width = 0;
    int height = 0;
    bool mips = false;

    size_t Bytes() const {
        const size_t largest = static_cast<size_t>(width) * height * sizeof(Color32);
        return mips ? largest + largest / 3 : largest;
    }
};

// Rooms let go are kept for the next texture of their size, up to this many bytes, the oldest going first.
constexpr size_t kKeptRoomBytes = 16 * 1024 * 1024;

// Of the main thread, and outliving every texture as the pending list does: the rooms of textures sent in rows, by
// handle, and those that their textures let go, oldest first, which no texture holds.
std::unordered_map<GLuint, Room>& RowRooms() {
    static auto* const rooms = new std::unordered_map<GLuint, Room>;
    return *rooms;
}
std::vector<Room>& KeptRooms() {
    static auto* const rooms = new std::vector<Room>;
    return *rooms;
}
size_t gKeptBytes = 0;
// Whether rooms let go are kept: only while a load owns them, for the textures that it sends.
bool gKeepsRooms = false;

void DeleteRoom(const Room& room) { glDeleteTextures(1, &room.handle); }

void KeepRoom(const Room& room) {
    if (room.Bytes() > kKeptRoomBytes) {
        DeleteRoom(room);
        return;
    }
    std::vector<Room>& kept = KeptRooms();
    kept.push_back(room);
    gKeptBytes += room.Bytes();
    while (gKeptBytes > kKeptRoomBytes) {
        gKeptBytes -= kept.front().Bytes();
        DeleteRoom(kept.front());
        kept.erase(kept.begin());
    }
}

// One with smaller levels only for a texture that makes them again: those left over would change how the device samples
// one without them.
std::vector<Room>::iterator KeptRoomOf(int width, int height, bool mips) {
    return std::ranges::find_if(KeptRooms(), [&](const Room& room) {
        return room.width == width && room.height == height && (mips || !room.mips);
    });
}

bool IsLarge(const Image& pixels) { return pixels.Pixels().size_bytes() > static_cast<size_t>(kBandBytes); }

// A texture larger than a band that has no room yet, and none kept of its size to take.
bool NeedsLargeRoom(const PreparedUpload& upload, bool mips) {
    return upload.rowsSent < 0 && IsLarge(upload.pixels) &&
           KeptRoomOf(upload.pixels.Width(), upload.pixels.Height(), mips) == KeptRooms().end();
}

const FrameTask kSendPrepared(FrameStage::Draw, &GpuTextures::SendPrepared);

}  // namespace

void GpuTextures::Bind(Texture& texture) {
    if (texture.mUpload) {
        SendRows(texture, SteadyClock::time_point::max());
        return;
    }
    const bool isNew = texture.mHandle == 0;
    if (isNew) glGenTextures(1, &texture.mHandle);
    glBindTexture(GL_TEXTURE_2D, texture.mHandle);

    if (isNew) {
        Upload(texture);
    } else if (texture.mChangedRowsBegin != texture.mChangedRowsEnd) {
        UploadRows(texture, texture.mChangedRowsBegin, texture.mChangedRowsEnd);
    }
    texture.mChangedRowsBegin = texture.mChangedRowsEnd = 0;
    if (isNew || texture.mSamplerChanged) ApplySampler(texture);
}

void GpuTextures::Release(Texture& texture) {
    if (texture.mUpload) {
        std::erase(Pending(), &texture);
        texture.mUpload->Abandon();
        texture.mUpload.reset();
    }
    if (texture.mHandle == 0) return;
    // The room of a texture sent in rows is kept for the next of its size while a load keeps rooms; no texture holds
    // its handle any more.
    const auto room = RowRooms().find(texture.mHandle);
    if (room != RowRooms().end() && gKeepsRooms) {
        KeepRoom(room->second);
    } else {
        glDeleteTextures(1, &texture.mHandle);
    }
    if (room != RowRooms().end()) RowRooms().erase(room);
    texture.mHandle = 0;
}

void GpuTextures::KeepRoomsLetGo() { gKeepsRooms = true; }

void GpuTextures::LetGoKeptRooms() {
    gKeepsRooms = false;
    for (const Room& room : std::exchange(KeptRooms(), {})) DeleteRoom(room);
    gKeptBytes = 0;
}

void GpuTextures::Prepare(Texture& texture, std::string_view largestLevel, std::shared_ptr<const void> owner) {
    if (!GraphicsDevice::IsOpen() || texture.mHandle != 0 || texture.mUpload) return;
    std::function<Image()> source =
        largestLevel.empty() ? texture.PixelSource() : texture.PixelSourceOf(largestLevel, std::move(owner));
    if (!source) return;
    texture.mUpload = std::make_shared<PreparedUpload>();
    MakerPool().Post(texture.mUpload, std::move(source));
    Pending().push_back(&texture);
}

void GpuTextures::SetUploadBudget(Budget budget) { gBudget = budget; }

int GpuTextures::PendingCount() { return static_cast<int>(Pending().size()); }

bool GpuTextures::IsSending(const Texture& texture) { return texture.mUpload && texture.mUpload->rowsSent >= 0; }

void GpuTextures::SendPrepared() {
    std::vector<Texture*>& pending = Pending();
    if (pending.empty()) return;
    const SteadyClock::time_point until = SteadyClock::now() + gBudget;
    // The first that is ready, again and again, since a completed one leaves the list; a band at least. Giving a large
    // texture its room is a single call that no budget divides: it comes first in a frame, or waits for the next.
    for (bool sending = true, first = true; sending; first = false) {
        const auto ready = std::ranges::find_if(pending, [](Texture* texture) { return texture->mUpload->IsMade(); });
        if (ready == pending.end() || (!first && NeedsLargeRoom(*(*ready)->mUpload, (*ready)->mMips))) break;
        sending = SendRows(**ready, until) && SteadyClock::now() < until;
    }
}

bool GpuTextures::GaveLargeRoomThisFrame() { return gLargeRoomFrame == Time::FrameCount(); }

void GpuTextures::SendAll() {
    // Each completed one leaves the list.
    while (!Pending().empty()) SendRows(*Pending().front(), SteadyClock::time_point::max());
}

bool GpuTextures::AllMade() {
    return std::ranges::all_of(Pending(), [](Texture* texture) { return texture->mUpload->IsMade(); });
}

void GpuTextures::WaitUntilMade() {
    for (Texture* texture : Pending()) texture->mUpload->WaitUntilMade();
}

bool GpuTextures::SendRows(Texture& texture, SteadyClock::time_point until) {
    PreparedUpload& upload = *texture.mUpload;
    if (!upload.IsMade()) MakerPool().MakeNow(texture.mUpload);
    upload.WaitUntilMade();
    if (upload.rowsSent < 0) {
        if (!upload.failure.empty() || upload.pixels.IsEmpty()) {
            EngineLog::Error(fmt::format("texture {}: {}", texture.Name(), upload.failure));
            upload.pixels = Image(1, 1);
        }
        const int width = upload.pixels.Width();
        const int height = upload.pixels.Height();
        // A kept room of its size is taken as it is: every row is sent into it, and its sampler state and its smaller
        // levels are given again once they are.
        Room room{.handle = texture.mHandle, .width = width, .height = height};
        if (const auto kept = KeptRoomOf(width, height, texture.mMips);
            texture.mHandle == 0 && kept != KeptRooms().end()) {
            room = *kept;
            gKeptBytes -= kept->Bytes();
            KeptRooms().erase(kept);
            texture.mHandle = room.handle;
            glBindTexture(GL_TEXTURE_2D, texture.mHandle);
        } else {
            if (IsLarge(upload.pixels)) gLargeRoomFrame = Time::FrameCount();
            if (texture.mHandle == 0) glGenTextures(1, &texture.mHandle);
            room.handle = texture.mHandle;
            glBindTexture(GL_TEXTURE_2D, texture.mHandle);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        RowRooms()[texture.mHandle] = room;
        upload.rowsSent = 0;
    } else {
        glBindTexture(GL_TEXTURE_2D, texture.mHandle);
    }

    const int width = upload.pixels.Width();
    const int height = upload.pixels.Height();
    const int band = std::max(1, kBandBytes / (width * static_cast<int>(sizeof(Color32))));
    while (upload.rowsSent < height) {
        const int rows = std::min(band, height - upload.rowsSent);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, upload.rowsSent, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        upload.pixels.Pixels().data() + static_cast<ptrdiff_t>(upload.rowsSent) * width);
        upload.rowsSent += rows;
        if (upload.rowsSent < height && SteadyClock::now() >= until) return false;
    }
    if (texture.mMips) {
        glGenerateMipmap(GL_TEXTURE_2D);
        RowRooms()[texture.mHandle].mips = true;
    }
    ApplySampler(texture);
    texture.mChangedRowsBegin = texture.mChangedRowsEnd = 0;
    std::erase(Pending(), &texture);
    texture.mUpload.reset();
    return true;
}

void GpuTextures::Upload(Texture& texture) {
    if (const std::string& blocks = texture.mCompressedBlocks; !blocks.empty()) {
        const GLenum format = texture.HasStraightAlpha() ? GL_COMPRESSED_RGBA8_ETC2_EAC : GL_COMPRESSED_RGB8_ETC2;
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, texture.mWidth, texture.mHeight, 0,
                               static_cast<GLsizei>(blocks.size()), blocks.data());
        return;
    }

    if (texture.mSendsOnlyChangedRows) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.mWidth, texture.mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        if (texture.mEverChangedBegin != texture.mEverChangedEnd) {
            UploadRows(texture, texture.mEverChangedBegin, texture.mEverChangedEnd);
        }
        if (texture.mMips) glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }

    Image image(1, 1);
    try {
        image = Premultiplied(texture.TakePixels());
    } catch (const ClientException& failure) {
        EngineLog::Error(fmt::format("texture {}: {}", texture.Name(), failure.what()));
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
    if (texture.mMips) glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuTextures::UploadRows(Texture& texture, int begin, int end) {
    const RectInt area{0, begin, texture.mWidth, end - begin};
    const Image rows = Premultiplied(texture.mImage.Crop(area));
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.Pixels().data());
}

void GpuTextures::ApplySampler(Texture& texture) {
    constexpr GLint kMipFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    const GLint filter = texture.mFilter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const bool mips = texture.mMips && texture.mCompressedBlocks.empty();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? kMipFilters[static_cast<int>(texture.mFilter)] : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.mWrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.mWrap));
    texture.mSamplerChanged = false;
}

}  // namespace veldrane
