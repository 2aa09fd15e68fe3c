# The browser build's page (build/web/page): knotted.js and knotted.wasm, the content and fonts
# packed into knotted.data (downloaded and put in place before main runs), and our own pages:
# index.html plays the game, test-ads.html the build with test advertisements (level picker).
set(page_dir ${CMAKE_BINARY_DIR}/page)
set_target_properties(knotted PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir})
set(font_dir /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json)
target_link_options(knotted PRIVATE
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${KNOTTED_CONTENT_PATH}"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
set_property(TARGET knotted APPEND PROPERTY LINK_DEPENDS ${content_files}
  ${CMAKE_CURRENT_LIST_DIR}/page.js ${CMAKE_CURRENT_LIST_DIR}/page.css)

function(knotted_page file title arguments)
  set(PAGE_TITLE "${title}")
  set(PAGE_ARGUMENTS "${arguments}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/page.html.in ${page_dir}/${file} @ONLY)
endfunction()
knotted_page(index.html "Knotted" "")
knotted_page(test-ads.html "Knotted with test advertisements" "--test-ads")
foreach(file page.js page.css)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${page_dir}/${file} COPYONLY)
endforeach()
