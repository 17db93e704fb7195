/*
 * Loads the tables in one coroutine that requests files ahead of need but commits tables strictly
 * in index order. LoadFiles tops up the window through VerifyPost, waits for the table at
 * mLoadIndex, takes its raw files and feeds them to the records, to Lua or to both. mPostIndex
 * runs ahead of mLoadIndex, and both belong to the instance that LoadAll holds, which LoadCheck
 * reaches through mInstance to hurry the waiting.
 */
#include "config/MBLoadAssistor.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/AssetBundleWorker.h"
#include "config/lua/LuaToMB.h"
#include "config/records/MBContext.h"
#include "config/records/MBLoader.h"
#include "config/text/RawConfig.h"
#include "config/text/TableUse.h"
#include "foundation/AppRoot.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/TinyPerf.h"
#include "luahost/LuaToAddonMgr.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

namespace veldrane::Orlin {
namespace {

constexpr size_t kTablesInFlight = 40;
// Posting reads a description at once, so a step does only a few.
constexpr size_t kPostsPerStep = 9;

struct ReleaseRequest {
    // The deleter owns a reference of its own, so the request object is still alive while Release
    // runs on the raw pointer.
    void operator()(Request* request) const { request->Release(); }
    RequestPtr keepAlive;
};

// A data file on its way. Its request is released however the table's load ends.
struct PendingFile {
    std::string name;
    std::unique_ptr<Request, ReleaseRequest> request;
};

using DataFiles = std::vector<std::shared_ptr<RawAsset>>;

void CleanVersionFolders() {
    const std::string& folder = AssetBundleUri::Get().m_dir_vers;
    if (!Files::FolderExists(folder)) return;
    const std::string current = AssetBundleUri::currentVersion();
    for (const FileEntry& entry : Files::List(folder)) {
        // The try sits inside the loop so that one folder that cannot be deleted does not keep the
        // others from being removed.
        try {
            if (entry.isFolder && entry.name != current) Files::DeleteFolder(folder + entry.name);
        } catch (const ClientException&) {
            // It only takes up room, and the next start tries again.
            continue;
        }
    }
}

std::optional<RawConfig> LoadTableConfig(const std::string& uri) {
    // Declared outside the try so that the handler can log the text that failed to parse.
    std::optional<std::string> text;
    try {
        text = AssetBundleManager::ABLoadText(uri, ".json");
        if (!text) {
            FWDebugUtil::LogError("MBLoadVer: failed load config : {0}", uri);
        } else if (Trim(*text).empty() || Trim(*text) == "null") {
            FWDebugUtil::LogError("MBLoadVer: bad json format : {0}", uri);
        } else if (RawConfig config = RawConfig::Parse(*text); config.files.empty()) {
            FWDebugUtil::LogError("MBLoadVer: json empty files : {0}", uri);
        } else {
            return config;
        }
    } catch (const std::exception& exception) {
        FWDebugUtil::LogError("bad config file {0} \ntext{1},Exception {2}", uri, text.value_or(""),
                              ExceptionText(exception));
    }
    return std::nullopt;
}

}  // namespace

struct MBLoadAssistor::TableInfo {
    // Reads the description and requests the files.
    void Post() {
        config = LoadTableConfig(uri);
        // A failed request resets config, which both ends this loop and marks the table as
        // skipped. Requests made before the failure stay in filesReq until TakeFiles releases
        // them.
        for (size_t i = 0; config && i < config->files.size(); ++i) {
            const std::string file = kTableDataDir + config->files[i];
            if (const RequestPtr request = AssetBundleManager::LoadAsync(file)) {
                filesReq.push_back({file, {request.get(), {request}}});
            } else {
                FWDebugUtil::LogError("MBLoadVer: failed load async file : {0}", file);
                config.reset();
            }
        }
    }

    bool IsWaiting() const {
        // A table without a config does not wait, even if some of its requests are still running,
        // so the loader moves on to skip it at once.
        return config && std::ranges::any_of(filesReq, [](const auto& file) { return !file.request->IsDone(); });
    }

    // Releases the requests. None when the table is to be skipped.
    std::optional<DataFiles> TakeFiles() {
        // Moved into a local so that every way out releases the requests. The data outlives them
        // through the shared pointers in `files`.
        const std::vector<PendingFile> requests = std::exchange(filesReq, {});
        if (!config) return std::nullopt;
        DataFiles files;
        for (const PendingFile& file : requests) {
            // One missing file drops the whole table, so no table is committed in part.
            if (!files.emplace_back(file.request->data().raw())) {
                FWDebugUtil::LogError("[MBLoadAux] failed commit async file : {0}", file.name);
                return std::nullopt;
            }
        }
        return files;
    }

    std::string name;
    std::string uri;
    TableUse use;
    // None until the table is posted, and when that failed.
    std::optional<RawConfig> config;
    std::vector<PendingFile> filesReq;
};

// The global `_PreloadMB`, while it is being filled.
class MBLoadAssistor::LuaTables {
public:
    LuaTables() {
        lua_State* const L = LuaToAddonMgr::m_L;
        // Without a Lua state mLuaPreloadMB stays empty, and Add then does nothing.
        if (!L) return;
        lua_newtable(L);
        mLuaPreloadMB = LuaTable(L, -1);
        RawSetField(L, LUA_GLOBALSINDEX, "_PreloadMB");
    }

    void Add(const TableInfo& table, const DataFiles& files) {
        if (!mLuaPreloadMB) return;
        lua_State* const L = LuaToAddonMgr::m_L;
        const LuaStackGuard guard(L);
        mLuaPreloadMB.Push(L);
        const int preload = lua_gettop(L);
        lua_createtable(L, LuaToMB::kResultCount, 0);
        // On failure the guard clears whatever is left on the stack, and the table gets no entry
        // in `_PreloadMB`.
        if (!mLuaContext.LoadConfig(L, table.uri, *table.config, files)) return;
        // The results lie on the stack in order and each call pops the top one, so the count runs
        // down: the top result gets the highest index and the deepest gets 1. preload + 1 is the
        // array created above.
        for (int result = LuaToMB::kResultCount; result > 0; --result) lua_rawseti(L, preload + 1, result);
        RawSetField(L, preload, table.name);
    }

private:
    LuaTable mLuaPreloadMB;
    LuaToMB::Context mLuaContext;
};

MBLoadAssistor::MBLoadAssistor() { mInstance = this; }
MBLoadAssistor::~MBLoadAssistor() { mInstance = nullptr; }

void MBLoadAssistor::Init() {
    if (MBLoader::mIsForceDoLoaded) return;
    Behaviour& root = *AppRoot::component;
    // Set when the load starts, not when it ends, so a second Init during the load returns early
    // too.
    MBLoader::mIsForceDoLoaded = true;
    RunGuarded(CleanVersionFolders);
    CoroutineToolX::X_StartBoostCoroutine(root, "MBLoadAssistor.LoadAll", LoadAll());
}

bool MBLoadAssistor::LoadCheck() {
    if (mInstance) mInstance->mIsWaiting = true;
    // This tests only for a live loader, so it is also true before the load has started and after
    // an unreadable index.
    return !mInstance;
}

Routine MBLoadAssistor::LoadAll() {
    const TinyPerf timer("MBLoadVerify");
    MBLoadAssistor loader;
    if (!loader.ReadIndex()) {
        FWDebugUtil::LogError("[MBLoadAssistor] failed load index_list");
        co_return;
    }
    // The first requests go out before the yield, so they can progress while the frame ends.
    loader.VerifyPost();
    co_yield CoroutineTool::waitForEndOfFrame;

    // Constructing LuaTables creates the global, so `_PreloadMB` is not touched when the index
    // fails to load.
    co_yield CoroutineTool::SafeCoroutine("MBLoadVer.LoadFiles", loader.LoadFiles(LuaTables()));
}

bool MBLoadAssistor::ReadIndex() {
    Excel::RawTable index;
    if (!index.LoadJson(kTableIndexUri, kTableDataDir)) return false;
    const int fileColumn = index.Fields.Item("file")[0].Index;
    const int useColumn = index.Fields.Item("use")[0].Index;
    for (const Excel::RawLine& line : index.Lines()) {
        const std::string name(line.GetText(fileColumn));
        const TableUse use(line.GetText(useColumn));
        // A table that neither side uses is dropped here and costs no request.
        if (use.useLua || use.useCS) mTableInfos.push_back({name, kTableDescriptionDir + name, use});
    }
    return true;
}

void MBLoadAssistor::VerifyPost() {
    // The nearest of three limits wins. With 100 tables and nothing posted, end is min(100, 40, 9)
    // = 9; with mLoadIndex 5 and mPostIndex 42 it is min(100, 45, 51) = 45, so three more are
    // posted.
    const size_t end = std::min({mTableInfos.size(), mLoadIndex + kTablesInFlight, mPostIndex + kPostsPerStep});
    while (mPostIndex < end) mTableInfos[mPostIndex++].Post();
}

Routine MBLoadAssistor::LoadFiles(LuaTables luaTables) {
    {
        // The inner block ends this scope and the context before PostLoad runs.
        const MBLoadScope load;
        MBContext context;
        for (; mLoadIndex < mTableInfos.size(); ++mLoadIndex) {
            // Posts at least the current table if it is still unposted, so IsWaiting and TakeFiles
            // below see its real state.
            VerifyPost();
            TableInfo& table = mTableInfos[mLoadIndex];
            while (table.IsWaiting()) {
                if (mIsWaiting) AssetBundleWorker::Flush(1);
                co_yield CoroutineTool::waitForEndOfFrame;
            }
            const std::optional<DataFiles> files = table.TakeFiles();
            if (!files) continue;
            // Records and Lua read the same raw files, and a table that fails to load as records
            // is still offered to Lua.
            if (Excel::RawTable lines; table.use.useCS && lines.LoadConfig(table.name, *table.config, *files)) {
                context.Load(table.name, lines);
            }
            if (table.use.useLua) luaTables.Add(table, *files);
        }
    }
    MBLoader::PostLoad();
}

}  // namespace veldrane::Orlin
