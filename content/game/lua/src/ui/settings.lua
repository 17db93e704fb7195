-- Sound, music and the language. The client keeps the two switches; Text keeps the language.

local LANGUAGES = { en_us = "u_english", zh_cn = "u_chinese", ja_jp = "u_japanese" }

local function showLanguage(self)
    for zone, button in pairs(LANGUAGES) do
        self[button]:GO_GetWdgtTexture():SetTexture(zone == Text.Language() and "BUTTON-GREEN" or "BUTTON-GREY")
    end
end

function OnLoad(self)
    UI.BindSwitch(self.u_sound, Varnok.Game_GetSoundEnable(), Varnok.Game_SetSoundEnable)
    UI.BindSwitch(self.u_music, Varnok.Game_GetMusicEnable(), function(on)
        Varnok.Game_SetMusicEnable(on)
        if on then Nav.PlayMusic() end
    end)
    for zone, button in pairs(LANGUAGES) do
        UI.OnTap(self[button], function()
            Text.SetLanguage(zone)
            showLanguage(self)
        end)
    end
end

function OnOpen(self)
    showLanguage(self)
end
