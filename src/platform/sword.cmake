target_sources(sorvel_sword PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SwordModules.h
  ${CMAKE_CURRENT_LIST_DIR}/SwordModules.cpp
)
