# The browser build: the app's libraries and the page, linked against the WebAssembly libraries
# that scripts/build-web-deps builds into CORVEX_WEB_PREFIX. Assets come from the native build
# (CORVEX_WEB_ASSETS), since their generator runs on this machine.
set(CORVEX_WEB_PREFIX "" CACHE PATH "The WebAssembly libraries (scripts/build-web-deps)")
set(CORVEX_WEB_ASSETS "" CACHE PATH "The app's drawn pictures and sounds (build/src/assets)")
if(NOT EXISTS "${CORVEX_WEB_PREFIX}/.done")
  message(FATAL_ERROR "CORVEX_WEB_PREFIX must name a finished scripts/build-web-deps prefix")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${CORVEX_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${CORVEX_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} "${CORVEX_WEB_PREFIX}/lib/pkgconfig:${CORVEX_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(ICU_ROOT ${CORVEX_WEB_PREFIX})

# What the libc++ here lacks (std::bit_cast, <coroutine>), then the options the app needs.
target_include_directories(corvex_options SYSTEM BEFORE INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-compat)
target_compile_options(corvex_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension)
target_link_options(corvex_options INTERFACE -fexceptions)

# Header-only libraries from Debian, copied into the prefix.
foreach(lib tomlplusplus nlohmann_json)
  file(WRITE ${CMAKE_BINARY_DIR}/shims/${lib}/${lib}Config.cmake "")
  set(${lib}_DIR ${CMAKE_BINARY_DIR}/shims/${lib})
endforeach()
add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(tomlplusplus::tomlplusplus INTERFACE ${CORVEX_WEB_PREFIX}/include)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CORVEX_WEB_PREFIX}/include)

find_package(PkgConfig REQUIRED)
# HarfBuzz's package file names the thread library; the browser build runs on one thread.
add_library(Threads::Threads INTERFACE IMPORTED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG with its built-in stb code, though its package file still asks
# for the outside libraries.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
# Only static libraries were built; the app links them under the usual names.
foreach(lib SDL2 SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
find_package(Bullet QUIET)
link_directories(${CORVEX_WEB_PREFIX}/lib)

# The platform and shell sources that need processes, libcurl or OpenSSL; platform/web/ and
# shell/web/ stand in for them.
set(CORVEX_WEB_REPLACED "/platform/net/CurlMulti\\.cpp$" "/platform/Hmac\\.cpp$" "/platform/Base64\\.cpp$"
  "/platform/BookingKey\\.cpp$" "/platform/net/ServerProcess\\.cpp$" "/platform/net/UrlEscape\\.cpp$"
  "/shell/EmbeddedServer\\.cpp$")
add_subdirectory(src)
add_subdirectory(src/shell/web)
