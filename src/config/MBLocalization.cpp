/*
 * Resolves text ids and asset names against the one zone that the shared instance holds. Load
 * switches zones by rebuilding the folder prefixes and the asset map and dropping the cached
 * texts, which Find then reads again file by file. TextParser gathers the cells of a line into a
 * key and a text and passes them to a store callback, so the same parsing fills both C++ maps and
 * Lua tables.
 */
#include "config/MBLocalization.h"

#include "assets/AssetBundleManager.h"
#include "config/text/Parser.h"
#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Unicode.h"
#include "platform/luabridge/LuaStack.h"

namespace veldrane {
namespace {

using Orlin::AssetBundleManager;
using Orlin::Excel::TextRule;

const RegisteredType<MBLocalization> kMBLocalizationType;

constexpr char kZonesDir[] = "l10n-stable/";
constexpr char kEnglishZone[] = "en_us";
constexpr char kEnglishTextDir[] = "l10n-stable/en_us/text/";

// Reads lines of a key and a text. Further cells, and lines without a key, are ignored.
class TextParser final : private Orlin::Excel::Parser {
public:
    using Store = std::function<void(std::string_view key, MBLocalization::Text text)>;

    TextParser(TextRule rule, Store store) : mRule(rule), mStore(std::move(store)) {}
    explicit TextParser(MBLocalization::TextArray& texts)
        : TextParser(TextRule::Utf8, [&texts](std::string_view key, MBLocalization::Text text) {
              // A later line replaces an earlier one with the same key. LoadGUITextFile and
              // LoadTextArray rely on this to let their second source win.
              texts.insert_or_assign(std::string(key), std::move(text));
          }) {}

    void LoadTableText(std::string_view text) {
        std::string copy(text);
        Parse(copy, mRule);
    }

    // False when the file is missing.
    bool LoadTableFile(const std::string& uri) {
        const Orlin::RawData data = AssetBundleManager::ABLoadRaw(uri, ".txt");
        LoadTableText(data.view());
        return data.valid();
    }

private:
    void AppendText(std::string_view cell) override {
        // Testing for a value rather than for emptiness keeps the columns apart: an empty first
        // cell still counts as the key, so the text after it is not taken for one, and AppendLine
        // drops the line.
        if (!mLname) {
            // Only a view is kept. AppendLine passes it on and resets it, so it does not outlast
            // its line.
            mLname = cell;
        } else if (!mValue) {
            mValue = MakeNewline(cell);
        }
    }

    void AppendLine() override {
        if (mLname && !mLname->empty()) mStore(*mLname, std::move(mValue));
        mLname.reset();
        // A moved-from optional still holds a value, so without this reset the next line's text
        // would be ignored.
        mValue.reset();
    }

    TextRule mRule;
    Store mStore;
    std::optional<std::string_view> mLname;
    MBLocalization::Text mValue;
};

std::string StartZone() {
    const std::string packaged = AssetBundleManager::ABLoadText("l10n-stable/l10n-config", ".txt").value_or("");
    if (const std::string_view zone = TrimWhiteSpace(packaged); !zone.empty()) return std::string(zone);
    try {
        const std::string saved = Application::persistentDataPath + "/cfg/l10n.db";
        if (Files::Exists(saved)) return std::string(WithoutByteOrderMark(Files::Read(saved)));
    } catch (const ClientException& exception) {
        // A saved zone that cannot be read is logged, and the English one is used.
        FWDebugUtil::Exception(exception);
    }
    return kEnglishZone;
}

std::string_view AssetKey(std::string_view nameInFolder) {
    const size_t dot = nameInFolder.rfind('.');
    // "ui/icon.png" becomes "ui/icon", while ".png" and names under "Assets/" stay whole. Without
    // a dot, rfind gives npos and substr keeps everything.
    return dot == 0 || StartsWithIgnoreCase(nameInFolder, "Assets/") ? nameInFolder : nameInFolder.substr(0, dot);
}

}  // namespace

void MBLocalization::Describe(Type<MBLocalization>& type) { type.Base<Behaviour>(); }

void MBLocalization::Init() {
    if (instance) return;
    instance = AppRoot::CreateChild("Localization").AddComponent<MBLocalization>();
    instance->Load(StartZone());
}

void MBLocalization::RetryLoad(std::string_view l10n) {
    if (instance && !EqualsIgnoreCase(l10n, instance->zoneName)) instance->Load(l10n);
}

void MBLocalization::Load(std::string_view zone) {
    zoneName = zone;
    mbFileDir = kZonesDir + zoneName + "/file/";
    mbTextDir = kZonesDir + zoneName + "/text/";
    LoadFileMapping();
    // These texts belong to the previous zone. Find returns copies, so texts handed out earlier
    // stay valid.
    mbTextFiles.clear();
}

void MBLocalization::LoadFileMapping() {
    mbFiles.clear();
    for (const std::string& name : AssetBundleManager::GetFiles(mbFileDir)) {
        // The key is the path below the zone's file folder, and the value is the full name. Files
        // that differ only in extension share a key, and the last one listed wins.
        mbFiles[std::string(AssetKey(std::string_view(name).substr(mbFileDir.size())))] = name;
    }
}

MBLocalization::Text MBLocalization::Find(std::string_view l10nId) {
    if (l10nId.empty() || !instance) return std::nullopt;
    const size_t dot = l10nId.find('.');
    // An id without a file part is its own text: "Play" gives "Play".
    if (dot == 0 || dot == l10nId.npos) return std::string(l10nId);

    const std::string_view name = l10nId.substr(0, dot);
    StringMap<TextArray>& files = instance->mbTextFiles;
    auto file = files.find(name);
    if (file == files.end()) file = files.emplace(name, instance->LoadGUITextFile(name)).first;
    // Only the first dot separates: "ui.btn.ok" looks up "btn.ok" in the file "ui".
    return Find(&file->second, l10nId);
}

MBLocalization::Text MBLocalization::Find(const TextArray* arTexts, std::string_view l10nId) {
    if (arTexts) {
        // Without a dot, npos + 1 wraps to 0 and the whole id is the key.
        const auto found = arTexts->find(l10nId.substr(l10nId.find('.') + 1));
        if (found != arTexts->end()) return found->second;
    }
    return std::string(l10nId);
}

MBLocalization::TextArray MBLocalization::LoadGUITextFile(std::string_view name) const {
    TextArray texts;
    TextParser parser(texts);
    const std::string english = kEnglishTextDir + std::string(name);
    // English goes first so that the zone's texts overwrite it and untranslated keys keep the
    // English text. When the English file is missing, the zone's file is not read.
    if (!parser.LoadTableFile(english)) {
        FWDebugUtil::LogError("failed load gui text file {0}", english);
    } else if (mbTextDir != kEnglishTextDir) {
        parser.LoadTableFile(mbTextDir + std::string(name));
    }
    return texts;
}

MBLocalization::TextArray MBLocalization::LoadTextArray(std::string_view text1, std::string_view text2) {
    TextArray texts;
    TextParser parser(texts);
    parser.LoadTableText(text1);
    parser.LoadTableText(text2);
    return texts;
}

bool MBLocalization::LoadLuaTextFile(lua_State* L, std::string_view name) {
    lua_newtable(L);
    // An absolute index, because the callback pushes values above the table.
    const int table = lua_gettop(L);
    TextParser parser(TextRule::Bytes, [=](std::string_view key, const Text& text) {
        // A key without a text becomes an empty string, since assigning nil would leave the key
        // out of the table.
        PushText(L, text.value_or(""));
        RawSetField(L, table, key);
    });

    const std::string english = kEnglishTextDir + std::string(name);
    const bool foreign = instance && instance->mbTextDir != kEnglishTextDir;
    if (foreign && parser.LoadTableFile(instance->mbTextDir + std::string(name))) return true;
    if (parser.LoadTableFile(english)) return true;
    FWDebugUtil::LogError("failed load ui lua text file {0}", english);
    return false;
}

std::string MBLocalization::MakeLangAssetUri(std::string_view u) {
    if (instance && !u.empty()) {
        // Keys went through AssetKey, so "ui/icon" finds a replacement stored as "ui/icon.png",
        // but "ui/icon.png" does not.
        if (const auto found = instance->mbFiles.find(u); found != instance->mbFiles.end()) return found->second;
    }
    return std::string(u);
}

}  // namespace veldrane
