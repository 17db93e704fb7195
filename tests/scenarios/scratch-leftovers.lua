-- The scratch files of writes cut short by a crash are cleared at the next start: those of this version, and those that
-- earlier versions named after their file alone. A player's file that merely ends the same way stays, as does a link.
-- drive:
-- drive:

local data = Varnok.CONST.dataPath .. "leftovers/"
local outside = Varnok.CONST.dataPath .. "outside.txt"

local function write(name, text)
    local file = assert(io.open(name, "w"))
    file:write(text)
    file:close()
end

local function read(name)
    local file = io.open(name)
    if not file then return nil end
    local text = file:read("*a")
    file:close()
    return text
end

local cleared = { "save.0123456789abcdef.~scratch", "save.~scratch" }
local kept = { "save", "notes.~scratch", "save.0123456789abcdeX.~scratch", "outside.~scratch" }

if os.getenv("DRIVE_RUN") == "1" then
    assert(os.execute(("mkdir -p %q"):format(data)) == 0)
    for _, name in ipairs(cleared) do write(data .. name, "cut short") end
    for _, name in ipairs(kept) do
        if name ~= "outside.~scratch" then write(data .. name, "mine") end
    end
    -- A link of an earlier version's scratch name, beside a file of the name it would be for.
    write(outside, "theirs")
    write(data .. "outside", "mine")
    assert(os.execute(("ln -s %q %q"):format(outside, data .. "outside.~scratch")) == 0)
    return
end

for _, name in ipairs(cleared) do assert(read(data .. name) == nil, name .. " is cleared") end
for _, name in ipairs(kept) do assert(read(data .. name), name .. " stays") end
assert(read(outside) == "theirs", "what a link leads to stays whole")
