// The scripts' files. A name is joined to the data folder as text, unless a full-path flag says it is a path already.
// Scripts are trusted with paths: nothing here keeps them inside the folder.
#include "app/saves/Encrypt.h"
#include "assets/AssetBundleUri.h"
#include "foundation/FWDebugUtil.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/Files.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;
using Orlin::AssetBundleUri;

std::string UnderRoot(std::string_view name) { return AssetBundleUri::persistentDataPath() + "/" + std::string(name); }

// The name at 1, raising `emptyError` when there is none; the flag at `flagIndex`.
std::string ResolvePath(std::string_view emptyError, int flagIndex) {
    const std::string name = Get<std::string>(1);
    // Without this stop an empty name would resolve to the data folder itself with a slash behind
    // it.
    if (name.empty()) throw ScriptError(std::string(emptyError));
    return Get<bool>(flagIndex) ? name : UnderRoot(name);
}

// A string or a number, which is written as its text.
std::string RequireText(int index) {
    // Nil, booleans and tables are refused here, while the empty string passes and is saved as an
    // empty text.
    if (!lua_isstring(State(), index)) throw ScriptError("param is not a text");
    return Get<std::string>(index);
}

void SaveFile(const std::string& path, std::string_view bytes) {
    try {
        // The folder is seen to before the file is written. The result is not looked at, so a
        // failure counts only when this call or Replace throws.
        AssetBundleUri::VerifyFileDir(path);
        Files::Replace(path, bytes);
    } catch (const ClientException& error) {
        // The script gets an error with the path and the cause, so the save functions return true
        // or raise; they never return false.
        throw ScriptError("fail save file " + path + " : " + error.what());
    }
}

// None for a file that is not there.
std::optional<std::string> LoadFile(const std::string& path, std::string_view nameInError) {
    // A missing file is an ordinary answer, a file that cannot be read is an error. One that
    // vanishes between this test and the read falls under the second case.
    if (!Files::Exists(path)) return std::nullopt;
    try {
        return Files::Read(path);
    } catch (const ClientException& error) {
        throw ScriptError("fail load file " + std::string(nameInError) + " : " + error.what());
    }
}

// A key byte and the scrambled bytes; nothing for the empty text.
std::string Scramble(std::string_view text) {
    return text.empty() ? std::string() : Orlin::Encrypt::EncryptString(text);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Keeps a folder given with its closing slash from getting two: "logs/" and "logs" both give
    // "logs/a.txt" for "a.txt".
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}  // namespace

int LuaToGameFunc::IsFileExists(lua_State*) {
    const std::string name = Get<std::string>(1);
    // The name is always taken under the data folder, with no full-path flag. The empty name gives
    // false instead of testing the folder itself.
    return Put(!name.empty() && Files::Exists(UnderRoot(name)));
}

int LuaToGameFunc::IsDir(lua_State*) {
    const std::string name = Get<std::string>(1);
    return Put(!name.empty() && Files::FolderExists(UnderRoot(name)));
}

// Unlike IsDir, this takes the path as it stands and does not put the data folder in front;
// VerifyFileDir does the same.
int LuaToGameFunc::VerifyDir(lua_State*) {
    const std::string path = Get<std::string>(1);
    return Put(!path.empty() && AssetBundleUri::VerifyDir(path));
}

int LuaToGameFunc::VerifyFileDir(lua_State*) {
    const std::string path = Get<std::string>(1);
    return Put(!path.empty() && AssetBundleUri::VerifyFileDir(path));
}

int LuaToGameFunc::SaveDataText(lua_State*) {
    const std::string path = ResolvePath("bad file name", 3);
    // The text is checked before SaveFile starts, so a bad argument raises while the old file is
    // still untouched.
    SaveFile(path, RequireText(2));
    return Put(true);
}

int LuaToGameFunc::LoadDataText(lua_State*) {
    const std::string path = ResolvePath("bad file name ", 2);
    // The error names what the script passed, not the joined path; LoadEncryptDataText reports the
    // full path instead.
    const std::optional<std::string> bytes = LoadFile(path, Get<std::string>(1));
    // An empty file gives "", which Lua counts as true, so a script can tell it from the false of
    // a missing file.
    return bytes ? Put(*bytes) : Put(false);
}

int LuaToGameFunc::SaveEncryptDataText(lua_State*) {
    const std::string name = Get<std::string>(1);
    if (name.empty()) throw ScriptError("bad file name");
    // There is no full-path flag here, so a file saved by this method is read back with the flag
    // of LoadEncryptDataText left unset.
    const std::string path = UnderRoot(name);
    SaveFile(path, Scramble(RequireText(2)));
    return Put(true);
}

int LuaToGameFunc::LoadEncryptDataText(lua_State*) {
    const std::string path = ResolvePath("bad file name", 2);
    const std::optional<std::string> bytes = LoadFile(path, path);
    const std::string text = bytes ? Orlin::Encrypt::DecryptString(*bytes) : std::string();
    // A missing file and one that decrypts to nothing both give false, so unlike with LoadDataText
    // a script cannot tell them apart.
    return text.empty() ? Put(false) : Put(text);
}

int LuaToGameFunc::DeleteFile(lua_State*) {
    const std::string path = ResolvePath("bad file name", 2);
    // Only an empty name raises. A missing file gives false silently, and a failed deletion gives
    // false after it has been logged.
    if (!Files::Exists(path)) return Put(false);
    try {
        Files::Delete(path);
        return Put(true);
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error);
        return Put(false);
    }
}

int LuaToGameFunc::DeleteFileByType(lua_State*) {
    const std::string folder = Get<std::string>(1);
    const std::string ending = Get<std::string>(2);
    if (folder.empty()) throw ScriptError("bad directory name");
    if (ending.empty()) throw ScriptError("bad file type");
    // The full-path flag sits at 3 because the ending takes 2.
    const std::string path = Get<bool>(3) ? folder : UnderRoot(folder);
    try {
        AssetBundleUri::VerifyDir(path);
        for (const FileEntry& entry : Files::List(path)) {
            const std::string file = JoinPath(path, entry.name);
            // The ending is compared as plain text, with case and without wildcards: ".txt" takes
            // "a.txt" but leaves "a.TXT" and "a.txt.bak". Folders are passed over even when their
            // names match.
            if (entry.isFolder || !file.ends_with(ending)) continue;
            FWDebugUtil::Log("DeleteFileByType:{0}", file);
            // A failure here ends the loop and the method returns false; files deleted before it
            // stay deleted, and the rest are not tried.
            Files::Delete(file);
        }
        return Put(true);
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error);
        return Put(false);
    }
}

int LuaToGameFunc::Game_EncryptString(lua_State*) {
    const std::string_view text = RequireString(1);
    // The empty text has the key byte 0 and nothing after it.
    return Put(text.empty() ? std::string(1, '\0') : Scramble(text));
}

int LuaToGameFunc::iOSSaveImg2Photo(lua_State*) {
    const std::string path = Get<std::string>(1);
    if (path.empty()) throw ScriptError("bad file name ");
    // The path is used as given, without the data folder. True means that the file was there and
    // the gallery call returned, for that call's own result is not read.
    if (!Files::Exists(path)) return Put(false);
    AssetBundleUri::SaveImg2Gallery(path);
    return Put(true);
}

}  // namespace veldrane::GameMod
