# A damaged database is salvaged through SQLite (kernel/database_salvage.cpp).
qv_system_libraries(kernel SHARED PkgConfig::SQLITE3 STATIC sqlite3 z)
