# The boneblast executable and the libraries its tests link: the drive mode,
# the autoplay bot, the start-up (command line, game start, headless loop) and,
# with BB_BUILD_WINDOW, the window loop.
set(APP_DIR ${CMAKE_CURRENT_SOURCE_DIR})
bb_library(bb_drive DIR ${APP_DIR}/drive DEPS bb_scenes nlohmann_json::nlohmann_json)
bb_library(bb_autoplay DIR ${APP_DIR}/autoplay DEPS bb_drive)
bb_library(bb_launch DIR ${APP_DIR}/launch DEPS bb_drive bb_autoplay bb_render)
# Where the data files are when the game runs from anywhere but the checkout's top.
target_compile_definitions(bb_launch PRIVATE BB_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")

add_executable(boneblast ${APP_DIR}/main.cpp)
target_link_libraries(boneblast PRIVATE bb_launch)
if(BB_BUILD_WINDOW)
  bb_library(bb_window DIR ${APP_DIR}/window DEPS bb_launch bb_render_gl)
  target_link_libraries(boneblast PRIVATE bb_window)
  target_compile_definitions(boneblast PRIVATE BB_WITH_WINDOW=1)
endif()
