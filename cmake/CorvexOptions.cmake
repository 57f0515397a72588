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
