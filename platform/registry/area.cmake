# The registry keeps its keys and values in SQLite.
qv_system_libraries(registry SHARED PkgConfig::SQLITE3 STATIC sqlite3 z)
