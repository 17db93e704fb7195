-- Texts in the player's language. An id is "file.KEY": a line of l10n-stable/<zone>/text/<file>.txt.

local Text = {}
_G.Text = Text

-- The client reads this file when it starts.
local ZONE_FILE = "cfg/l10n.db"

local zone
local files = {}
-- What each label shows, so that a change of language can write it again.
local shown = {}

-- The text with {0}, {1}, ... filled in; the id itself when there is no such text.
function Text.Get(id, ...)
    local file, key = id:match("^([^.]+)%.(.+)$")
    files[file] = files[file] or Varnok.LoadLangFile(file) or {}
    local values = { ... }
    return ((files[file][key] or id):gsub("{(%d)}", function(index) return values[index + 1] end))
end

-- Shows a text in a label and keeps it in the player's language.
function Text.Set(label, id, ...)
    -- Two values that stand for one label are equal, but are not the same table key.
    local place = 1
    while shown[place] and shown[place].label ~= label do place = place + 1 end
    shown[place] = { id = id, label = label, values = { ... } }
    label.text = Text.Get(id, ...)
end

-- Translates every label from the object down whose template says "@file.KEY".
function Text.Translate(object)
    local label = object:GO_GetFontString()
    local id = label and label.text:match("^@(.+)")
    if id then Text.Set(label, id) end
    for index = 0, object.GO_childCount - 1 do Text.Translate(object:GO_GetChild(index)) end
end

function Text.ForgetDestroyedLabels()
    for place = #shown, 1, -1 do
        if not Varnok.Check(shown[place].label) then table.remove(shown, place) end
    end
end

-- "12,500" or "2.50M".
function Text.Number(value)
    local number, unit = numunit.ToShortUnit(value)
    return number .. unit
end

-- "en_us", "zh_cn" or "ja_jp".
function Text.Language()
    return zone
end

function Text.SetLanguage(newZone)
    zone, files = newZone, {}
    Varnok.CONST.SetL10nName(zone)
    Varnok.SaveDataText(ZONE_FILE, zone)
    Text.ForgetDestroyedLabels()
    for _, text in ipairs(shown) do text.label.text = Text.Get(text.id, unpack(text.values)) end
    Qgui.SendWdgtEvent("GAME_LANGUAGE_CHANGED")
end

-- The game follows the system's language until the player picks one.
function Text.ChooseFirstLanguage()
    zone = Varnok.LoadDataText(ZONE_FILE) or Varnok.IsCN() and "zh_cn" or Varnok.IsJP() and "ja_jp" or "en_us"
    Varnok.CONST.SetL10nName(zone)
end
