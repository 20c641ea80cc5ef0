target_sources(sorvel_media PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtMediaPlayer.h
  ${CMAKE_CURRENT_LIST_DIR}/QtMediaPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreadedMediaPlayer.h
  ${CMAKE_CURRENT_LIST_DIR}/ThreadedMediaPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FluidSynthPlayer.h
  ${CMAKE_CURRENT_LIST_DIR}/FluidSynthPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MidiTiming.h
  ${CMAKE_CURRENT_LIST_DIR}/MidiTiming.cpp
)
