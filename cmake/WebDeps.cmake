# The browser build's libraries: scripts/web-build builds them from Debian's source packages and writes
# build/web-deps/deps.cmake with their folders (VX_WEB_DEPS_FILE names it).
if(NOT VX_WEB_DEPS_FILE)
  set(VX_WEB_DEPS_FILE ${CMAKE_SOURCE_DIR}/build/web-deps/deps.cmake)
endif()
include(${VX_WEB_DEPS_FILE})

add_library(vx_web_libs INTERFACE)
target_include_directories(vx_web_libs SYSTEM INTERFACE
  ${VX_WEB_HEADERS}/include
  ${VX_WEB_SDL2}/include ${VX_WEB_SDL2}/include/SDL2
  ${VX_WEB_SDL2_TTF}/include ${VX_WEB_SDL2_TTF}/include/SDL2
  ${VX_WEB_SDL2_IMAGE}/include ${VX_WEB_SDL2_IMAGE}/include/SDL2
  ${VX_WEB_SDL2_MIXER}/include ${VX_WEB_SDL2_MIXER}/include/SDL2
  ${VX_WEB_FREETYPE}/include/freetype2)
# The browser toolchain's C++ library: <coroutine> under its experimental name, from_chars for floats.
target_include_directories(vx_web_libs INTERFACE ${CMAKE_SOURCE_DIR}/src/engine/web/compat)
target_compile_options(vx_web_libs INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/engine/web/compat/FloatCharConv.h")
target_compile_definitions(vx_web_libs INTERFACE FMT_HEADER_ONLY=1 VX_WEB=1)
# Tasks hand over to the coroutine they await by a tail call; WebAssembly needs its tail-call feature for it
# (Chrome 112, Firefox 121, Safari 18.2 and later).
target_compile_options(vx_web_libs INTERFACE -mtail-call -Wno-deprecated-experimental-coroutine)
target_link_options(vx_web_libs INTERFACE -mtail-call)
target_link_libraries(vx_web_libs INTERFACE
  ${VX_WEB_SDL2_TTF}/lib/libSDL2_ttf.a
  ${VX_WEB_HARFBUZZ}/lib/libharfbuzz.a
  ${VX_WEB_FREETYPE}/lib/libfreetype.a
  ${VX_WEB_SDL2_IMAGE}/lib/libSDL2_image.a
  ${VX_WEB_SDL2_MIXER}/lib/libSDL2_mixer.a
  ${VX_WEB_SDL2}/lib/libSDL2.a)
