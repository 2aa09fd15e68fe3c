# The browser build's page (build/web/page): knotted.js and knotted.wasm, the content and fonts
# packed into knotted.data (downloaded and put in place before main runs), and our own pages:
# index.html plays the game, test-ads.html the build with test advertisements (level picker).
set(page_dir ${CMAKE_BINARY_DIR}/page)
set_target_properties(knotted PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir})
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json)
target_link_options(knotted PRIVATE
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${KNOTTED_CONTENT_PATH}"
  "SHELL:--exclude-file *.md"
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
set_property(TARGET knotted APPEND PROPERTY LINK_DEPENDS ${content_files})

# The interface draws Latin-1 only (engine/backend/sdl_gl/imgui_layer.cpp), so the page ships
# the fonts cut down to it: some 20 KB instead of 740 KB, compressed. They keep their desktop
# path, where the interface looks for them; hinting, which the rasteriser ignores, goes.
set(font_dir /usr/share/fonts/truetype/dejavu)
find_program(KNOTTED_PYFTSUBSET pyftsubset REQUIRED)
set(page_fonts "")
foreach(face DejaVuSans DejaVuSans-Bold)
  set(cut ${CMAKE_BINARY_DIR}/page-fonts/${face}.ttf)
  add_custom_command(OUTPUT ${cut}
    COMMAND ${KNOTTED_PYFTSUBSET} ${font_dir}/${face}.ttf --unicodes=U+0020-00FF --no-hinting
            --layout-features= --drop-tables+=FFTM --output-file=${cut}
    DEPENDS ${font_dir}/${face}.ttf VERBATIM)
  target_link_options(knotted PRIVATE "SHELL:--preload-file ${cut}@${font_dir}/${face}.ttf")
  list(APPEND page_fonts ${cut})
endforeach()
add_custom_target(knotted_page_fonts DEPENDS ${page_fonts})
add_dependencies(knotted knotted_page_fonts)
set_property(TARGET knotted APPEND PROPERTY LINK_DEPENDS ${page_fonts})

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
