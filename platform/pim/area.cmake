# The PIM store lives in SQLite.
qv_system_libraries(pim SHARED PkgConfig::SQLITE3 STATIC sqlite3 z)
# The store's notifications reach into the windowing area, which reaches back into the kernel: the
# areas' cycle must be repeated once more on the link line.
set_property(TARGET platform_pim PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
