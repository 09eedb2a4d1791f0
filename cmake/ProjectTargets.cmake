# Compile options shared by every target of the project.
add_library(rr_options INTERFACE)
target_compile_options(rr_options INTERFACE -Wall -Wextra -Wpedantic)
if(RR_WARNINGS_AS_ERRORS)
  target_compile_options(rr_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 at -O2 and above takes "text" + std::string for a copy between overlapping buffers of impossible sizes
  # (a known false positive of its -Wrestrict); the optimised builds would not compile with warnings as errors.
  target_compile_options(rr_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(RR_SANITIZERS)
  target_compile_options(rr_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(rr_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
target_compile_definitions(rr_options INTERFACE RR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# lld links the large debug programs many times faster than the default linker (scripts/setup.sh installs it).
find_program(RR_LLD ld.lld)
if(RR_LLD)
  target_link_options(rr_options INTERFACE -fuse-ld=lld)
endif()

# Unity builds: the sources of each folder are compiled in batches of up to RR_UNITY_BATCH_SIZE files, one
# compiler run per batch, which parses the shared headers and emits their inline code once per batch instead of
# once per file. The batch files include the sources by their path from the project root, so ccache (with
# CCACHE_BASEDIR) still shares results between checkouts in different folders. Files of one folder share a
# translation unit: names at file scope (also in unnamed namespaces) must differ between them, or the file that
# repeats a neighbour's name is listed in RR_UNITY_ALONE and compiled on its own.
option(RR_UNITY_BUILD "Compile the sources of each folder in batches" OFF)
set(RR_UNITY_BATCH_SIZE 8 CACHE STRING "Most source files in one unity batch")
set(RR_UNITY_ALONE
  game/player/states/glide_state.cpp game/player/states/idle_state.cpp game/player/states/jump_state.cpp
  game/player/states/move_state.cpp game/player/states/riding_state.cpp game/player/states/run_state.cpp
  game/player/states/throw_state.cpp
  sdk/admob/admob_native_units.cpp sdk/consent/update_manager.cpp sdk/max/mrecs_max.cpp
  sdk/native/ad_native_view_base.cpp
  tests/engine/navigation/nav_agent_test.cpp
  tests/framework/app/minimize_app_service_test.cpp
  tests/framework/di/scene_injection_test.cpp tests/framework/di/scene_scope_test.cpp
  tests/framework/di/world_injection_test.cpp
  tests/framework/reflection/utilities_test.cpp
  tests/framework/tables/blueprint_reader_manager_test.cpp)
if(RR_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes an included source for a header and warns about its own classes that use its unnamed namespace.
  target_compile_options(rr_options INTERFACE -Wno-subobject-linkage)
endif()

# rr_unity_sources(<out-var> <target> <sources...>): the sources to compile for <target>.
function(rr_unity_sources out target)
  if(NOT RR_UNITY_BUILD)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(result)
  set(batch "")
  set(count 0)
  set(index 0)
  set(folder "")
  list(SORT ARGN)
  # A last pass with the end marker writes the last batch.
  foreach(src IN LISTS ARGN ITEMS "<end>")
    if(src STREQUAL "<end>")
      set(dir "")
    else()
      get_filename_component(dir "${src}" DIRECTORY)
    endif()
    if(count GREATER 0 AND (count EQUAL RR_UNITY_BATCH_SIZE OR NOT dir STREQUAL folder))
      set(path "${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp")
      set(old "")
      if(EXISTS "${path}")
        file(READ "${path}" old)
      endif()
      if(NOT old STREQUAL batch)
        file(WRITE "${path}" "${batch}")
      endif()
      list(APPEND result "${path}")
      math(EXPR index "${index} + 1")
      set(batch "")
      set(count 0)
    endif()
    if(NOT src STREQUAL "<end>")
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
      if(rel IN_LIST RR_UNITY_ALONE)
        list(APPEND result "${src}")
      else()
        string(APPEND batch "#include \"${rel}\"\n")
        math(EXPR count "${count} + 1")
        set(folder "${dir}")
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# rr_library(<folder> DEPS <targets...>)
# One static library per top folder, from every .cpp below it (engine/desktop excluded: it is its own target),
# and, when tests/<folder> holds tests, one test program "<folder>_tests" discovered by CTest.
# Headers are included by their path from the project root: #include "engine/core/engine.h".
function(rr_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${name}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/engine/desktop/")
  if(sources)
    rr_unity_sources(sources ${name} ${sources})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} rr_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} rr_options)
  endif()

  if(RR_BUILD_TESTS)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp")
    if(tests)
      rr_unity_sources(tests ${name}_tests ${tests})
      add_executable(${name}_tests ${tests})
      target_link_libraries(${name}_tests PRIVATE ${name} GTest::gmock GTest::gtest_main PkgConfig::HTTPLIB)
      target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${RR_TEST_TIMEOUT})
    endif()
  endif()
endfunction()
