# The page's last step, after the game is linked: copies the game's icons beside the page, writes
# the service worker with every file's SHA-256 and a cache named by them, and packs the page into
# one zip that a static host takes as it is.
#   cmake -DPAGE_DIR=folder [-DICON_DIR=icons -DAPP_ID=id -DMASKABLE_ICON=png] [-DZIP=file.zip] -P page.cmake
# Without ICON_DIR the icons already in the folder are kept; without ZIP no zip is written.

# What the service worker keeps; the page is these and sw.js.
set(PAGE_FILES index.html page.js page.css vostrik.js vostrik.wasm vostrik.data sound.js sound.data vostrik.webmanifest
               icon.svg icon-256.png icon-512.png icon-maskable.png)

if(ICON_DIR)
  file(COPY_FILE ${ICON_DIR}/scalable/apps/${APP_ID}.svg ${PAGE_DIR}/icon.svg ONLY_IF_DIFFERENT)
  foreach(size 256 512)
    file(COPY_FILE ${ICON_DIR}/${size}x${size}/apps/${APP_ID}.png ${PAGE_DIR}/icon-${size}.png ONLY_IF_DIFFERENT)
  endforeach()
  file(COPY_FILE ${MASKABLE_ICON} ${PAGE_DIR}/icon-maskable.png ONLY_IF_DIFFERENT)
endif()

set(PAGE_DIGESTS "")
set(ALL_DIGESTS "")
foreach(name IN LISTS PAGE_FILES)
  file(SHA256 ${PAGE_DIR}/${name} digest)
  string(APPEND PAGE_DIGESTS "  [\"${name}\", \"${digest}\"],\n")
  string(APPEND ALL_DIGESTS "${name} ${digest}\n")
endforeach()
string(SHA256 build_digest "${ALL_DIGESTS}")
string(SUBSTRING ${build_digest} 0 16 build_digest)
set(PAGE_CACHE "vostrik-${build_digest}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${PAGE_DIR}/sw.js @ONLY)

if(ZIP)
  # The files staged apart and zipped the one way every archive of the game is made.
  set(stage ${ZIP}.files)
  file(REMOVE_RECURSE ${stage})
  foreach(name IN LISTS PAGE_FILES ITEMS sw.js)
    file(COPY ${PAGE_DIR}/${name} DESTINATION ${stage})
  endforeach()
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/reproducible-zip ${ZIP} ${stage}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${stage})
endif()
