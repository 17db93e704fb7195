-- Moves between the scenes of ScenesList/, each of which opens one frame.

local Nav = {}
_G.Nav = Nav

-- With this configuration the client itself opens the title frame, addons/glue/GlueScreen.
local WITH_TITLE, WITHOUT_TITLE = 11000, 0

-- The level package that the play screen loads (ui/play.lua).
local PLAY_PACKAGE = "NOVICE"

-- A scene's preload is what its screen draws from its first frame, loaded with the scene so that no frame waits for
-- it, and kept while the scene is on; the next scene's load keeps what both draw, rather than throwing it away and
-- reading it again, and lets the rest go before it reads its own. Its prepare starts, as its load begins, what its
-- frame needs when it opens.
local SCENES = {
    login = { music = "music-map", preload = {
        "addons/atlas/UI", "addons/atlas/BOARD", "addons/textures/backgrounds/GARDEN",
    } },
    map = { frame = "Map", music = "music-map", back = "login", preload = {
        "addons/frames/Map", "addons/atlas/UI", "addons/atlas/BOARD", "addons/textures/backgrounds/GARDEN",
        "Sounds/music-map",
        -- The road of each page and the cloud over the last, which the pages otherwise read in the map's first frame.
        "png/ANAG-PA01", "png/ANAG-PA02", "png/ANAG-PA03", "png/COME-SOON",
    } },
    play = { frame = "Play", music = "music-play", prepare = function() BubbleGlobal.PreloadPackage(PLAY_PACKAGE) end, preload = {
        "addons/frames/Play", "addons/atlas/UI", "addons/atlas/BOARD", "addons/atlas/FX", "addons/atlas/JUICES-sheet",
        "addons/atlas/FRUITS-sheet", "addons/textures/backgrounds/MEADOW", "addons/textures/LAUNCHER",
        "addons/textures/SWAP-RING", "addons/atlas/JUICES", "addons/atlas/FRUITS", "Sounds/music-play",
        -- The board's own parts and the effects of its bursts, which it otherwise reads in its first frames.
        "addons/pembas/ColorGuide", "addons/pembas/BubbleWidget", "addons/pembas/MatchAnimation",
        "addons/pembas/JuiceExplosion", "addons/pembas/BubbleExplosion", "addons/pembas/FruitSprite",
        "addons/pembas/BubbleCombo", "addons/pembas/PS_StarABTrail", "addons/pembas/StarExplosion",
        "gl-shader/PARTICLE/m_fx_piece_down1x1_red", "gl-shader/PARTICLE/m_fx_piece_down1x1_green",
        "gl-shader/PARTICLE/m_fx_piece_down1x1_blue", "gl-shader/PARTICLE/m_fx_piece_down1x1_yellow",
        "gl-shader/PARTICLE/m_fx_piece_down1x1_orange", "gl-shader/PARTICLE/m_fx_piece_down1x1_purple",
        "gl-shader/PARTICLE/m_fx_piece_down1x1_pink",
        -- The pictures of the atlases that the title has not drawn, which an atlas otherwise reads on the main thread
        -- when it names them.
        "addons/atlas/FX-texture", "addons/atlas/JUICES-sheet-texture", "addons/atlas/FRUITS-sheet-texture",
    } },
    editor = { frame = "Editor", back = "login" },
}

local current, destination, arguments

local function load(scene, fade, ...)
    destination, arguments = scene, { n = select("#", ...), ... }
    for _, name in ipairs(SCENES[scene].preload or {}) do Varnok.SceneLoad_Preload(name) end
    if SCENES[scene].prepare then SCENES[scene].prepare() end
    Varnok.LoadScene(scene, fade, SCENES[scene].frame and WITHOUT_TITLE or WITH_TITLE)
end

function Nav.Start()
    load("login", false)
end

-- Fades to a scene. The further arguments go to its frame's OnOpen(self, ...).
function Nav.Go(scene, ...)
    if not destination then load(scene, true, ...) end
end

-- The scene on show; nil on the way from one to the next.
function Nav.Current()
    return not destination and current or nil
end

function Nav.PlayMusic()
    if SCENES[current].music then Sound.PlayMusic(SCENES[current].music) end
end

-- Opens the play screen on a level: its number in the package. Options, all optional:
--   index                         the level number that it plays as, which decides tutorials and boosters
--   bomb, rocket, rainbow, keys   stocks to play with (none)
--   onLeave                       called in place of the return to the map
-- A level with options is a trial: it changes nothing of the player's progress.
function Nav.Play(level, options)
    if Nav.Current() == "play" then
        Dialog.CloseAll()
        Frame.Open("Play", "LOW", level, options)
    else
        Nav.Go("play", level, options)
    end
end

-- What Escape does: it closes a dialog, or else goes one screen back, and from the title asks whether to quit.
function Nav.Back()
    if destination then return end
    if Dialog.Top() then return Dialog.Dismiss(Dialog.Top()) end

    local scene = SCENES[current]
    local onBack = scene.frame and rawget(ui[scene.frame:lower()], "OnBack")
    if onBack then return onBack(Frame.Find(scene.frame)) end
    if scene.back then return Nav.Go(scene.back) end
    Dialog.Confirm({ title = "menu.QUIT_TITLE", text = "menu.QUIT_TEXT", yes = "menu.QUIT", no = "menu.STAY", onYes = Nav.Quit })
end

function Nav.Quit()
    os.exit()
end

function Nav.OnSceneUnload()
    Dialog.CloseAll()
end

-- A scene that is not the game's own, such as a test's, opens nothing.
function Nav.OnSceneLoaded(scene)
    local given = scene == destination and arguments or { n = 0 }
    current, destination, arguments = SCENES[scene] and scene, nil, nil
    Text.ForgetDestroyedLabels()
    if not current then return end

    Nav.PlayMusic()
    if SCENES[scene].frame then Frame.Open(SCENES[scene].frame, "LOW", unpack(given, 1, given.n)) end
end
