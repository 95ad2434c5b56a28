# The Windows game as a player downloads it: vostrik.exe with its icon, version information and
# manifest, linked statically so that it imports only system DLLs, and the zip that holds it with
# the content, how to play and the licence notices. Built the same, byte for byte, in any folder.
set(VOSTRIK_ZIP ${VOSTRIK_OUT}/Vostrik-${PROJECT_VERSION}-windows-x64.zip)

# The icon of the .exe, from the sizes the generator draws for the desktop.
set(WINDOWS_ICON ${CMAKE_BINARY_DIR}/vostrik.ico)
set(WINDOWS_ICON_SIZES 16 32 48 256)
set(WINDOWS_ICON_PNGS "")
set(WINDOWS_ICON_PICTURES "")
foreach(size ${WINDOWS_ICON_SIZES})
  set(png ${ICON_DIR}/${size}x${size}/apps/${VOSTRIK_APP_ID}.png)
  list(APPEND WINDOWS_ICON_PNGS ${png})
  list(APPEND WINDOWS_ICON_PICTURES ${size}=${png})
endforeach()
add_custom_command(OUTPUT ${WINDOWS_ICON}
  COMMAND bash ${VOSTRIK_ROOT}/windows/make-ico ${WINDOWS_ICON} ${WINDOWS_ICON_PICTURES}
  DEPENDS ${WINDOWS_ICON_PNGS} ${VOSTRIK_ROOT}/windows/make-ico
  COMMENT "Making the Windows icon")

configure_file(${VOSTRIK_ROOT}/windows/vostrik.manifest.in ${CMAKE_BINARY_DIR}/vostrik.manifest @ONLY)
configure_file(${VOSTRIK_ROOT}/windows/vostrik.rc.in ${CMAKE_BINARY_DIR}/vostrik.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/vostrik.rc PROPERTIES
  OBJECT_DEPENDS "${WINDOWS_ICON};${CMAKE_BINARY_DIR}/vostrik.manifest")
target_sources(vostrik PRIVATE ${CMAKE_BINARY_DIR}/vostrik.rc)

# Stripped; no time stamp in the header, so two builds of one commit are the same bytes.
target_link_options(vostrik PRIVATE -s -Wl,--no-insert-timestamp)
set_target_properties(vostrik PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VOSTRIK_OUT})

# The zip: vostrik.exe, content/, how to play, the game's licence and the notices of what is linked
# in.
add_custom_command(OUTPUT ${VOSTRIK_ZIP}
  COMMAND bash ${VOSTRIK_ROOT}/windows/pack-zip ${VOSTRIK_ZIP} ${CMAKE_BINARY_DIR}/zip $<TARGET_FILE:vostrik>
          ${VOSTRIK_CONTENT_BUILD_DIR}/content ${VOSTRIK_SDL_PREFIX} "${VOSTRIK_COPYRIGHT}"
  DEPENDS vostrik ${VOSTRIK_ROOT}/windows/pack-zip ${VOSTRIK_ROOT}/scripts/reproducible-zip
          ${VOSTRIK_ROOT}/windows/HOW-TO-PLAY.txt ${VOSTRIK_ROOT}/dist/copyright.in
  COMMENT "Packing ${VOSTRIK_ZIP}")
add_custom_target(zip ALL DEPENDS ${VOSTRIK_ZIP})
