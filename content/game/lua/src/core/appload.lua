-- The scripts' start-up entry.

function Load()
    Varnok.PoolManager_LoadData()
    Varnok.LoadScene("login", false)
end
