// Files that the storage tests write in the data folder, and an archive to read back.
#pragma once

#include "platform/core/Application.h"
#include "platform/core/ZipArchive.h"

#include <string>

namespace veldrane::test {

inline std::string InDataFolder(const char* name) { return Application::persistentDataPath + "/" + name; }

// A bundle of three entries: a deflated note of 300 bytes with the type byte 0x51, an empty text and a broken prefab.
inline std::string SampleBundle() {
    ZipWriter writer;
    writer.Add("Assets/Data/ui/Note.txt", std::string(300, 'n'), ZipWriter::Method::Deflate, 0x51);
    writer.Add("Assets/Data/empty.txt", "", ZipWriter::Method::Deflate);
    writer.Add("Assets/Data/Broken.prefab", "{", ZipWriter::Method::Store);
    return writer.FinishSized();
}

}  // namespace veldrane::test
