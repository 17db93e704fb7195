-- A level that brings in something new says what it asks at its start, for a while, and one that brings nothing
-- new says nothing. What is new is read from the package: the first level that holds a kind of item.
-- drive: --language en_us
-- drive: --language zh_cn
-- drive: --language ja_jp

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()

local NEWS_FRAMES = 7 * 60

local function news()
    local play = Qgui.Play
    return play.u_news.GO_active and play.u_newsText.text or nil
end

drive.frames(150)
-- Level 4 holds the first potions of the package, level 14 the first cat, which comes before the spikes' news there.
for _, case in ipairs({ { 4, "play.NEW_POTION" }, { 14, "play.NEW_CAT" } }) do
    local level, id = unpack(case)
    drive.play(level)
    local expected = Text.Get(id)
    assert(expected ~= id, id .. " has no text")
    assert(news() == expected, ("level %d says %s, not %s"):format(level, tostring(news()), expected))
    Screens.picture("news-" .. level)
    drive.frames(NEWS_FRAMES)
    assert(news() == nil, ("the news of level %d stayed on"):format(level))
end

-- A tap on the line puts it away, and is no shot: the press belongs to the line, which lies over the board.
drive.play(4)
local moves = drive.board().moves
drive.tap("Play/News/Back")
drive.frames(120)
assert(news() == nil, "a tap left the news on")
assert(drive.board().moves == moves, ("a tap on the news fired a shot (moves %d to %d)"):format(moves, drive.board().moves))

-- Level 16 holds nothing that an earlier level has not brought in.
drive.play(16)
assert(news() == nil, "level 16 says " .. tostring(news()))
