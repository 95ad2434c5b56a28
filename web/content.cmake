# Packs the content folder for the page in two parts: vostrik.data, the pictures, with the loader
# that vostrik.js carries, and sound.data, the music and the samples, with its own loader sound.js
# that the page adds once the start prompt shows. A browser plays no sound before the player's
# first tap, so the prompt need not wait for their bytes. The same content gives the same bytes
# from any build folder on any machine: the files go in by name order rather than the folder's
# listing order, the data files are named from inside the page's folder, and the packer's random
# package id becomes the data's digest.
#   cmake -DPACKER=file_packager -DCONTENT_DIR=folder -DPAGE_DIR=folder -DLOADER=file.js -P content.cmake

# What is heard: the tracks are Ogg files, the samples WAV.
set(kSoundFiles "\\.(ogg|wav)$")

file(GLOB names RELATIVE ${CONTENT_DIR} ${CONTENT_DIR}/*)
list(SORT names)
set(pictures "")
set(sound "")
foreach(name IN LISTS names)
  if(name MATCHES "${kSoundFiles}")
    list(APPEND sound --preload ${CONTENT_DIR}/${name}@/content/${name})
  else()
    list(APPEND pictures --preload ${CONTENT_DIR}/${name}@/content/${name})
  endif()
endforeach()

function(pack data loader preloads)
  execute_process(COMMAND ${PACKER} ${data} ${preloads} --js-output=${loader}
                  WORKING_DIRECTORY ${PAGE_DIR} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Packing ${data} failed")
  endif()
  file(SHA256 ${PAGE_DIR}/${data} digest)
  string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5" id ${digest})
  file(READ ${loader} text)
  string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\":\"${id}\"" text "${text}")
  file(WRITE ${loader} "${text}")
endfunction()

pack(vostrik.data ${LOADER} "${pictures}")
pack(sound.data ${PAGE_DIR}/sound.js "${sound}")
