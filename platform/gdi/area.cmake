# The drawing area renders text with FreeType, found through fontconfig.
pkg_check_modules(FREETYPE2 REQUIRED IMPORTED_TARGET GLOBAL freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET GLOBAL fontconfig)
qv_system_libraries(gdi SHARED PkgConfig::FREETYPE2 PkgConfig::FONTCONFIG
  STATIC fontconfig freetype png16 brotlidec brotlicommon expat z)
# Window DCs reach into the windowing area, which reaches the kernel again: the areas' static
# libraries are repeated often enough on the link line for every such chain to resolve.
set_property(TARGET platform_gdi PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
