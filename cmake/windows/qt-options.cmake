# The options of the Windows build of Qt (scripts/windows-qt passes this file
# to CMake with -C): static libraries of qtbase with only what the editor and
# its tests use. The file is part of the cache key: a change here builds Qt
# anew.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(BUILD_SHARED_LIBS OFF CACHE BOOL "")
set(QT_BUILD_EXAMPLES OFF CACHE BOOL "")
set(QT_BUILD_TESTS OFF CACHE BOOL "")
set(QT_BUILD_BENCHMARKS OFF CACHE BOOL "")
# The tools (moc, rcc, uic) are the machine's own Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
# Qt 6.4 keeps dynamic OpenGL otherwise, which fails to build for MinGW here.
set(INPUT_opengl no CACHE STRING "")
set(FEATURE_opengl OFF CACHE BOOL "")
set(FEATURE_vulkan OFF CACHE BOOL "")
# GDI fonts (Qt 6.4's default): DirectWrite leaves the editor's link without
# its symbols. FreeType stays: the offscreen platform of the tests uses it.
set(FEATURE_direct2d OFF CACHE BOOL "")
set(FEATURE_directwrite OFF CACHE BOOL "")
set(FEATURE_directwrite3 OFF CACHE BOOL "")
# Debian's source has no wintab header.
set(FEATURE_tabletevent OFF CACHE BOOL "")
# Modules and image formats nobody here uses.
foreach(feature sql network dbus xml concurrent imageformatplugin jpeg gif ico zstd icu)
  set(FEATURE_${feature} OFF CACHE BOOL "")
endforeach()
# Qt's own copies of its libraries, not whatever the MinGW root holds.
foreach(feature zlib png pcre2 harfbuzz freetype)
  set(FEATURE_system_${feature} OFF CACHE BOOL "")
endforeach()
