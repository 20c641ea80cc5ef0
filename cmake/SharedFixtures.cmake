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

# A test or benchmark that imports the old files: it is told where they are and where the
# program is (the import runs its reader process), and the program is built first.
function(sorvel_use_legacy_fixtures target)
  target_compile_definitions(${target} PRIVATE
    SORVEL_LEGACY_FIXTURES="${SORVEL_LEGACY_FIXTURES_DIR}"
    SORVEL_PROGRAM_FILE="$<TARGET_FILE:Sorvel>")
  add_dependencies(${target} Sorvel)
endfunction()
