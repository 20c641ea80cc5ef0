# The shared test data kept beside the repository (../shared, with fixtures/ in it): the
# old installation's database files the importer's tests and benchmark read. A worktree
# one level deeper finds it one level further up. SORVEL_LEGACY_FIXTURES_DIR is set even
# when the folder is missing; the tests then skip.
set(SORVEL_SHARED_DIR "" CACHE PATH "Folder of the shared test data (holds fixtures/)")
set(shared_dir ${SORVEL_SHARED_DIR})
if(NOT shared_dir)
  foreach(candidate ${CMAKE_SOURCE_DIR}/../shared ${CMAKE_SOURCE_DIR}/../../shared)
    if(NOT shared_dir AND EXISTS ${candidate}/fixtures)
      get_filename_component(shared_dir ${candidate} ABSOLUTE)
    endif()
  endforeach()
endif()
if(NOT shared_dir)
  get_filename_component(shared_dir ${CMAKE_SOURCE_DIR}/../shared ABSOLUTE)
endif()
set(SORVEL_LEGACY_FIXTURES_DIR ${shared_dir}/fixtures)
