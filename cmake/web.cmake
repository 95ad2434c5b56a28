# The game for the browser as a player opens it: vostrik.js, vostrik.wasm and vostrik.data (the
# content/ folder preloaded, found relative to the working directory / as on the desktop) with the
# music and the samples apart in sound.data and its loader sound.js, which the page adds after its
# start prompt; the page and its manifest from web/, the icons the desktop build drew, the service
# worker that keeps the page for offline play, and the zip of them all, which a static host takes
# as it is. All in VOSTRIK_OUT.

# The game's code is built for size: a phone on a slow network waits for every byte of the wasm
# before the first picture, and the arena's frame rate showed no cost for it. The link step
# optimises the whole module, SDL's code too, for every executable of the game's code, the seeded
# run's too, so that run checks the numbers of the code the page runs.
foreach(library vostrik_engine vostrik_game)
  target_compile_options(${library} PRIVATE -Oz)
endforeach()
target_link_options(vostrik_game INTERFACE -Oz)

# SDL's audio asks for JavaScript helpers that this emscripten only includes on request. Their
# names start with '$', which CMake's link step would double, so emcc reads them from a file. The
# seeded run under node (tests/) needs them too.
file(WRITE ${CMAKE_BINARY_DIR}/sdl_js_helpers.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(SDL_JS_HELPERS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_js_helpers.json")

# The page starts main itself after the player's first click or key, which is when a browser lets
# sound start; the tests ask the mixer whether music plays, and whether it is paused.
set(CONTENT_DIR ${VOSTRIK_CONTENT_BUILD_DIR}/content)
file(GLOB CONTENT_FILES CONFIGURE_DEPENDS ${CONTENT_DIR}/*)
# The data file is packed before the link rather than by it, which would write its absolute path
# into vostrik.js.
set(CONTENT_LOADER ${CMAKE_BINARY_DIR}/content_loader.js)
add_custom_command(
  OUTPUT ${VOSTRIK_OUT}/vostrik.data ${CONTENT_LOADER} ${VOSTRIK_OUT}/sound.data ${VOSTRIK_OUT}/sound.js
  COMMAND ${CMAKE_COMMAND} -DPACKER=${EMSCRIPTEN_ROOT_PATH}/tools/file_packager -DCONTENT_DIR=${CONTENT_DIR}
          -DPAGE_DIR=${VOSTRIK_OUT} -DLOADER=${CONTENT_LOADER} -P ${VOSTRIK_ROOT}/web/content.cmake
  DEPENDS ${CONTENT_FILES} ${VOSTRIK_ROOT}/web/content.cmake
  COMMENT "Packing the content for the page")
add_custom_target(page_content DEPENDS ${VOSTRIK_OUT}/vostrik.data ${CONTENT_LOADER} ${VOSTRIK_OUT}/sound.data
                                       ${VOSTRIK_OUT}/sound.js)
add_dependencies(vostrik page_content)
target_link_options(vostrik PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 ${SDL_JS_HELPERS}
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS_createPath','FS_createDataFile','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_Mix_PlayingMusic','_Mix_PausedMusic']"
  --pre-js ${CONTENT_LOADER})
set_target_properties(vostrik PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VOSTRIK_OUT}
                                         LINK_DEPENDS "${CONTENT_LOADER}")
foreach(name index.html page.js page.css)
  configure_file(${VOSTRIK_ROOT}/web/${name} ${VOSTRIK_OUT}/${name} COPYONLY)
endforeach()
configure_file(${VOSTRIK_ROOT}/web/vostrik.webmanifest ${VOSTRIK_OUT}/vostrik.webmanifest COPYONLY)

set(VOSTRIK_PAGE_ZIP ${VOSTRIK_OUT}/vostrik-web.zip)
add_custom_command(
  OUTPUT ${VOSTRIK_OUT}/sw.js ${VOSTRIK_PAGE_ZIP}
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${VOSTRIK_OUT} -DICON_DIR=${ICON_DIR} -DAPP_ID=${VOSTRIK_APP_ID}
          -DMASKABLE_ICON=${MASKABLE_ICON} -DZIP=${VOSTRIK_PAGE_ZIP} -P ${VOSTRIK_ROOT}/web/page.cmake
  DEPENDS vostrik ${VOSTRIK_ROOT}/web/page.cmake ${VOSTRIK_ROOT}/web/sw.js.in
          ${VOSTRIK_ROOT}/scripts/reproducible-zip
          ${VOSTRIK_OUT}/sound.data ${VOSTRIK_OUT}/sound.js
          ${VOSTRIK_OUT}/index.html ${VOSTRIK_OUT}/page.js ${VOSTRIK_OUT}/page.css ${VOSTRIK_OUT}/vostrik.webmanifest
          ${ICON_DIR}/scalable/apps/${VOSTRIK_APP_ID}.svg ${MASKABLE_ICON}
  COMMENT "Keeping the page for offline play and zipping it")
add_custom_target(page ALL DEPENDS ${VOSTRIK_OUT}/sw.js ${VOSTRIK_PAGE_ZIP})
