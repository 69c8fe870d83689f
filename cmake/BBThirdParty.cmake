# Every outside library, found once, as imported targets the folders link to.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(Bullet MODULE REQUIRED)
add_library(bb_bullet INTERFACE)
target_include_directories(bb_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bb_bullet INTERFACE ${BULLET_LIBRARIES})

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(bb_recast INTERFACE)
target_include_directories(bb_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIB ${lib} REQUIRED)
  target_link_libraries(bb_recast INTERFACE ${RECAST_${lib}_LIB})
endforeach()

find_package(SQLite3 MODULE REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(nlohmann_json 3 CONFIG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Self-promotion videos; optional: without them videos show a still.
pkg_check_modules(FFMPEG IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)

# Text shaping, bidirectional order and glyph pictures of the interface's texts.
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(LIBTHAI REQUIRED IMPORTED_TARGET libthai)

# SDL2 also serves headless builds: the audio backend opens it only on request.
find_package(SDL2 CONFIG REQUIRED)
if(BB_BUILD_WINDOW)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
endif()
