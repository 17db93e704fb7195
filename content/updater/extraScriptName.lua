-- Runs before the update script, in the same state, at every start and retry of the updater: the texts of the
-- updater's screen, with their "{0}", "{1}" ... filled in.

function updaterText(id, ...)
    local values = { ... }
    return (r2aux.GetLocaleText(id):gsub("{(%d)}", function(index) return tostring(values[index + 1]) end))
end
