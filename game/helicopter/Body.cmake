# The helicopter body, the world objects that act on it, the hangar controls and the follow camera.
add_library(skyhook_helicopter STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Border.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeliRotator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeliStartup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneryFader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Helicopter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeBarrier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Water.cpp)
target_include_directories(skyhook_helicopter PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/engine)
target_link_libraries(skyhook_helicopter PUBLIC skyhook_mission skyhook_helicopter_input skyhook_root skyhook_profile
  skyhook_physics skyhook_render skyhook_core skyhook_input skyhook_log)
target_link_libraries(skyhook_helicopter PUBLIC skyhook_game_audio skyhook_anim)
