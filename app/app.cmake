add_executable(boneblast ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(boneblast PRIVATE bb_core)
