-- The config tables of mb/ that the client has loaded into Lua.

local Tables = {}
_G.Tables = Tables

local function open(name)
    local columns, lines = unpack(_PreloadMB[name])
    columns.__index = Varnok.MB.Index
    return columns, lines
end

-- The line with that id, or nil. Its cells are read by column name.
function Tables.Find(name, id)
    return open(name).id[id]
end

-- Every line, in the order of the file.
function Tables.Lines(name)
    return select(2, open(name))
end

-- A number from the table "define".
function Tables.Define(id)
    return tonumber(Tables.Find("define", id).value)
end

-- The debug tool calls this after it has sent new tables.
function reload()
    for name in pairs(_PreloadMB) do
        _PreloadMB[name] = { Varnok.MB.Load("mb/json/" .. name) }
    end
end
