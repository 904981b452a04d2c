# The libraries of the program and the platform compile in unity batches: each file joins one of a
# few batches of its library chosen by a hash of its own name, so a file added or removed leaves the
# other files' batches as they were. A batch holds its files' file-local names together: a new file
# whose helper or constant collides with one of its batch gets a name that says what it does, or
# stays out of the batches with
#   set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/name.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in its folder's CMakeLists.txt. The test programs batch their files the same way (tests/CMakeLists.txt).
# -DQV_UNITY_BUILD=OFF compiles every file alone.
option(QV_UNITY_BUILD "Compile the program's libraries, the platform's and the tests in unity batches" ON)
# Eight batches a library: the batches as checked; another number makes new ones with new neighbours.
set(QV_UNITY_BATCHES 8)

# qv_unity_batches(TARGET [BATCHES N] SOURCES...): N batches, QV_UNITY_BATCHES unless given.
function(qv_unity_batches target)
  if(NOT QV_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(ARG "" "BATCHES" "" ${ARGN})
  set(batches ${QV_UNITY_BATCHES})
  if(ARG_BATCHES)
    set(batches ${ARG_BATCHES})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(source ${ARG_UNPARSED_ARGUMENTS})
    get_filename_component(name ${source} NAME)
    string(MD5 hash ${name})
    string(SUBSTRING ${hash} 0 2 head)
    math(EXPR batch "0x${head} % ${batches}")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP batch${batch})
  endforeach()
endfunction()

# The standard headers most of the program's files read, parsed once for all its libraries and the
# platform's (the tests have their own, compiled with other checks).
function(qv_library_pch target)
  get_property(owner GLOBAL PROPERTY QV_LIBRARY_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE <algorithm> <array> <cstdint> <cstring> <filesystem>
      <functional> <map> <memory> <mutex> <optional> <string> <string_view> <vector>)
    set_property(GLOBAL PROPERTY QV_LIBRARY_PCH_OWNER ${target})
  endif()
endfunction()

# One static library per folder, its sources found by glob so that adding a file needs no edit here.
# qv_folder_library(NAME DIR [DEPS ...])
function(qv_folder_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qv_unity_batches(${name} ${sources})
  qv_library_pch(${name})
endfunction()

# qv_shared_runtime(LIBS...): qv_runtime, one shared library of the named static libraries' objects.
# Their own links (the Linux libraries) follow the objects; nothing of their archives is taken twice.
function(qv_shared_runtime)
  set(objects "")
  foreach(lib ${ARGN})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND objects $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
  add_library(qv_runtime SHARED ${objects})
  target_include_directories(qv_runtime INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform/include)
  target_link_libraries(qv_runtime PRIVATE ${ARGN})
  # Its millions of relative relocations (the sanitizers' data) packed: a quarter of the file less.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" QV_LINKER_PACKS_RELOCS)
  if(QV_LINKER_PACKS_RELOCS)
    target_link_options(qv_runtime PRIVATE "LINKER:-z,pack-relative-relocs")
  endif()
  # A program that calls a Linux library itself (the platform's tests call SQLite) links it as the
  # static libraries passed it on: what they link besides each other.
  set(system "")
  foreach(lib ${ARGN})
    get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(item ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" name "${item}")
      if(NOT name IN_LIST ARGN AND NOT name IN_LIST system)
        list(APPEND system "${name}")
      endif()
    endforeach()
  endforeach()
  target_link_libraries(qv_runtime INTERFACE ${system})
endfunction()

# qv_link_program(TARGET SCOPE LIBS...): links a program to the named libraries, or in the
# shared-runtime build to the one library that holds them all.
function(qv_link_program target scope)
  if(QV_SHARED_RUNTIME)
    target_link_libraries(${target} ${scope} qv_runtime)
  else()
    target_link_libraries(${target} ${scope} ${ARGN})
  endif()
endfunction()
