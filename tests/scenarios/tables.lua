-- The sample's tables after start-up, in Lua and in the client's records, and its texts in each language.
for _ = 1, 300 do
    if Varnok.MB.LoadCheck() then break end
    drive.frames(1)
end
assert(Varnok.MB.LoadCheck(), "the tables are still loading")

local function check(actual, expected, what)
    assert(actual == expected, ("%s: %s, not %s"):format(what, tostring(actual), tostring(expected)))
end

-- "u" and "x" tables are in Lua, "c" tables only in the records.
assert(_PreloadMB.daily_reward and _PreloadMB.define and _PreloadMB.store_list, "a Lua table is missing")
check(_PreloadMB.sound_list, nil, "a table for the client alone")

-- daily_reward is split over two files and has every kind of column.
local columns, lines, count = unpack(_PreloadMB.daily_reward)
columns.__index = Varnok.MB.Index
check(count, 14, "lines")
check(#lines, 14, "line objects")
local chest = columns.id[7]
check(chest.title, "Day 7\nChest!", "a quoted cell")
check(chest.multiplier, 2.5, "a float")
check(chest.booster[0], 1, "the first of a three-column array")
check(#chest.booster, 3, "its length")
check(chest.bonusCoins[2], 500, "an int array")
check(chest.tags[2], "silver", "a string array")
check(chest.note, nil, "an ignored column")
local plain = columns.id[13]
check(plain.booster[2], 2, "a three-column array in the second file")
check(#plain.bonusCoins, 0, "an empty array")
check(type(columns.bonusCoins), "userdata", "a column filled on two lines of fourteen")
check(columns.id[15], nil, "an id past the last")

-- The records: define 506 is the drag force.
check(Varnok.CONST.GetDragForce(), 10, "a define read by the client")

-- English first, as the data folder is fresh and the package names no zone.
check(Varnok.LoadLangFile("menu").PLAY, "Play", "an English text")
check(select(2, numunit.ToLongUnit(2e6)), "millions", "an English unit")
check((numunit.ToShortUnit(1e124)), "a lot", "past the last unit")

for _, zone in ipairs({ { "zh_cn", "开始", "百万" }, { "ja_jp", "あそぶ", "百万" } }) do
    Varnok.CONST.SetL10nName(zone[1])
    check(Varnok.LoadLangFile("menu").PLAY, zone[2], zone[1] .. " text")
    check(select(2, numunit.ToLongUnit(1e6)), zone[3], zone[1] .. " unit")
    -- The zone's file has no quintillions, so the English name stands in.
    check(select(2, numunit.ToLongUnit(2e18)), "quintillions", zone[1] .. " falling back to English")
    local picture = Varnok.MakeLangAssetUri("TAP-SWITCH")
    assert(picture:find(zone[1], 1, true), zone[1] .. " picture: " .. picture)
end
