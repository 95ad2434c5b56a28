# Packs the content folder into the page's vostrik.data and writes the loader that vostrik.js
# carries, so that the same content gives the same bytes from any build folder on any machine:
# the files go in by name order rather than the folder's listing order, the data file is named
# from inside the page's folder, and the packer's random package id becomes the data's digest.
#   cmake -DPACKER=file_packager -DCONTENT_DIR=folder -DPAGE_DIR=folder -DLOADER=file.js -P content.cmake

file(GLOB names RELATIVE ${CONTENT_DIR} ${CONTENT_DIR}/*)
list(SORT names)
set(preloads "")
foreach(name IN LISTS names)
  list(APPEND preloads --preload ${CONTENT_DIR}/${name}@/content/${name})
endforeach()
execute_process(COMMAND ${PACKER} vostrik.data ${preloads} --js-output=${LOADER}
                WORKING_DIRECTORY ${PAGE_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Packing the content failed")
endif()

file(SHA256 ${PAGE_DIR}/vostrik.data digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*" "\\1-\\2-\\3-\\4-\\5" id ${digest})
file(READ ${LOADER} loader)
string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\":\"${id}\"" loader "${loader}")
file(WRITE ${LOADER} "${loader}")
