# The browser build's program: vexoria.js + vexoria.wasm + vexoria.data in ${VX_WEB_OUT}.
if(NOT VX_WEB_OUT)
  set(VX_WEB_OUT ${CMAKE_BINARY_DIR}/out)
endif()
if(NOT VX_WEB_FONTS)
  set(VX_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts-base)
endif()
add_executable(vexoria src/app/web/WebMain.cpp)
target_link_libraries(vexoria PRIVATE vx_app vx_warnings)
set_target_properties(vexoria PROPERTIES OUTPUT_NAME vexoria SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${VX_WEB_OUT})
# The resources, the always-needed fonts and the fallback fonts' table as one preloaded package; the CJK and
# fallback fonts themselves are fetched on demand.
file(GLOB_RECURSE VX_WEB_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
file(GLOB VX_WEB_FONT_FILES CONFIGURE_DEPENDS ${VX_WEB_FONTS}/*)
set_property(TARGET vexoria APPEND PROPERTY LINK_DEPENDS ${VX_WEB_RESOURCE_FILES} ${VX_WEB_FONT_FILES}
  ${CMAKE_SOURCE_DIR}/src/engine/web/browser/pre.js)
target_link_options(vexoria PRIVATE
  -O2
  "SHELL:-s MODULARIZE=1" "SHELL:-s EXPORT_NAME=createVexoria"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_vx_command,_vx_lifecycle,_vx_storage_loaded,_vx_storage_synced,_vx_http_done,_malloc,_free"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,cwrap,stringToUTF8,lengthBytesUTF8,UTF8ToString,FS"
  "SHELL:-s MIN_WEBGL_VERSION=1" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s FULL_ES2=0"
  "SHELL:-s TOTAL_STACK=2097152"
  # SDL2's audio (built from source, not the port) resumes its context through this library function.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine/web/browser/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${VX_WEB_FONTS}@/fonts"
  "SHELL:--exclude-file *.md")
