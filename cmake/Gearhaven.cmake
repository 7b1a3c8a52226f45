# Shared build helpers: one static library per folder, one test program per test folder.

set(GH_ROOT ${CMAKE_SOURCE_DIR})
set(GH_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
set(GH_RES_DIR ${CMAKE_BINARY_DIR}/res)   # generated resources (binary tables)

set(GH_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# Floats stay floats: no contraction into fused multiply-add, so prices and timers round
# the same on every machine.
set(GH_FLOAT_FLAGS -ffp-contract=off)

if(GH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(gh_apply_flags target)
  target_compile_options(${target} PRIVATE ${GH_WARNINGS} ${GH_FLOAT_FLAGS})
  target_compile_definitions(${target} PRIVATE
    GH_CONTENT_DIR="${GH_CONTENT_DIR}" GH_RES_DIR="${GH_RES_DIR}" GH_APP_VERSION="${PROJECT_VERSION}")
endfunction()

# Adds every folder under `top` that holds a CMakeLists.txt (leaf folders only).
function(gh_add_leaf_dirs top)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${top}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(f ${lists})
    get_filename_component(d ${f} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# gh_module(NAME DEPS a b c): a static library of every .cpp in the folder (recursively).
function(gh_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${GH_ROOT})
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    gh_apply_flags(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${GH_ROOT})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# gh_test_dir(NAME DEPS ...): one GoogleTest program of every .cpp in the folder.
function(gh_test_dir name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock gh_test_main)
  gh_apply_flags(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT 300)
endfunction()

# gh_bench(NAME DEPS ...): one Google Benchmark program of every .cpp in the folder.
function(gh_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark_main)
  gh_apply_flags(${name})
endfunction()
