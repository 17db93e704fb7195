-- The interface's sounds, by their rows in mb/sound_list.txt, and the music.

local Sound = { TAP = 501, OPEN = 502, CLOSE = 503, COINS = 504, REFUSED = 505, CLEARED = 506, FAILED = 507 }
_G.Sound = Sound

local music = 0

function Sound.Play(id)
    Varnok.Game_PlaySound(id)
end

function Sound.StopMusic()
    Varnok.Game_StopMusic(music)
    music = 0
end

function Sound.PlayMusic(name)
    Sound.StopMusic()
    music = Varnok.Game_PlayMusic(name, true)
end

function Sound.MuteMusic(muted)
    Varnok.Game_SetMuteMusic(music, muted)
end
