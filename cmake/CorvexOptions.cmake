# Compiler settings shared by every target of the project.
add_library(corvex_options INTERFACE)
target_compile_options(corvex_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CORVEX_WERROR)
  target_compile_options(corvex_options INTERFACE -Werror)
endif()
if(CORVEX_SANITIZE)
  target_compile_options(corvex_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(corvex_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of one folder (recursively), without the files named in EXCLUDE.
function(corvex_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${ex}")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# libFuzzer builds (fuzz/): every library is instrumented for the fuzzer and checked by ASan and
# UBSan; only the harnesses link the fuzzer's main.
if(CORVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVEX_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  # -fno-sanitize=function: clang 14 cannot emit that check's prologue data beside the fuzzer's
  # coverage sections in coroutines ("Cannot represent a difference across sections").
  target_compile_options(corvex_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                  -fno-sanitize=function -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(corvex_options INTERFACE -fsanitize=address,undefined)
endif()
