# The imaging area decodes with libpng, libjpeg and giflib, and writes PNG with libpng.
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET GLOBAL libjpeg)
find_library(GIF_LIBRARY NAMES gif REQUIRED)
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
target_include_directories(platform_imaging PRIVATE ${GIF_INCLUDE_DIR})
qv_system_libraries(imaging SHARED PkgConfig::LIBPNG PkgConfig::LIBJPEG ${GIF_LIBRARY} STATIC png16 jpeg gif z)
