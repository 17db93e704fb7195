// Turns text ids into the texts of the player's language zone, and asset names into that zone's replacements. A zone is
// a folder under "l10n-stable/", and "en_us" is the one that the others fall back on.
#pragma once

#include "platform/core/StringMap.h"
#include "platform/core/Text.h"
#include "platform/scene/Behaviour.h"

struct lua_State;

namespace veldrane {

class MBLocalization final : public Behaviour {
public:
    static void Describe(Type<MBLocalization>& type);

    // None is the text of a key that stands alone on its line.
    using Text = std::optional<std::string>;
    using TextArray = StringMap<Text>;

    static inline Ref<MBLocalization> instance;

    // The zone is the one that the package names, else the one that the player saved, else "en_us".
    static void Init();
    // Switches to another zone. Lua tables that were handed out keep their texts. Nothing before Init.
    static void RetryLoad(std::string_view l10n);
    const std::string& ZoneName() const { return zoneName; }

    // The text of "<file>.<key>", or the id itself when there is no such text. None for an empty id and before Init.
    static Text Find(std::string_view l10nId);
    // Looks up what follows the id's first '.', or the whole id when it has none. `arTexts` may be null.
    static Text Find(const TextArray* arTexts, std::string_view l10nId);
    // From the contents of two text files; the second one's keys win.
    static TextArray LoadTextArray(std::string_view text1, std::string_view text2);

    // Pushes a table of the zone's file, or of the English one when the zone has none: the two are not merged. False,
    // with the table left empty, when there is neither.
    static bool LoadLuaTextFile(lua_State* L, std::string_view name);

    // The zone's replacement for the asset, or else its own name.
    static std::string MakeLangAssetUri(std::string_view u);

private:
    void Load(std::string_view zone);
    void LoadFileMapping();
    TextArray LoadGUITextFile(std::string_view name) const;

    std::string zoneName;
    std::string mbFileDir;
    std::string mbTextDir;
    // From an asset's name to that of its replacement.
    IgnoreCaseMap<std::string> mbFiles;
    // Each loaded on first use. One that failed is empty, and is not tried again in this zone.
    StringMap<TextArray> mbTextFiles;
};

}  // namespace veldrane
