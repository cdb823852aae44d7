# The browser edition: the reader compiled to WebAssembly with emscripten
# (emcmake cmake -DZO63_WEB=ON; scripts/web.sh drives it). Only the core
# layers, the headless front end and the page's front end are built; the host
# tools (vxtool, the font generator) come from a native build, and zlib,
# libpng and libopenmpt from emcc builds of Debian's sources (ZO63_WEB_DEPS).
set(ZO63_WEB_DEPS "" CACHE PATH "Folder with zlib/, libpng/ and libopenmpt/ built with emcc")
set(ZO63_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page and its files go")
set(ZO63_HOST_VXTOOL "" CACHE FILEPATH "A native vxtool")
set(ZO63_HOST_FONTGEN "" CACHE FILEPATH "A native zo63_fontgen")
foreach(needed ZO63_WEB_DEPS ZO63_HOST_VXTOOL ZO63_HOST_FONTGEN)
  if(NOT EXISTS "${${needed}}")
    message(FATAL_ERROR "${needed} is not set or missing; build with scripts/web.sh")
  endif()
endforeach()

set(src ${PROJECT_SOURCE_DIR}/src)
set(web ${src}/platform/web)
set(gen ${CMAKE_BINARY_DIR}/generated)

# The reader's code throws and catches (a program's end, a bad file).
add_compile_options(-fexceptions)

# Libraries built with emcc, under the names the native build finds them by,
# so the layers link them the same way.
foreach(lib ZLIB::ZLIB:zlib:z PkgConfig::PNG:libpng:png PkgConfig::OPENMPT:libopenmpt:openmpt)
  string(REPLACE ":" ";" parts ${lib})
  list(GET parts 0 namespace)
  list(GET parts 2 target)
  list(GET parts 3 folder)
  list(GET parts 4 name)
  add_library(${namespace}::${target} STATIC IMPORTED)
  set_target_properties(${namespace}::${target} PROPERTIES
    IMPORTED_LOCATION ${ZO63_WEB_DEPS}/${folder}/lib/lib${name}.a
    INTERFACE_INCLUDE_DIRECTORIES ${ZO63_WEB_DEPS}/${folder}/include)
endforeach()
# libpng calls zlib.
set_property(TARGET PkgConfig::PNG PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

# The same layers as the native build, each seeing only its own headers and
# those below it; src/CMakeLists.txt leaves out the SDL front end, the packer
# and the command line, and adds the page's front end.
add_subdirectory(src)

# The sample issue, packed by the host's vxtool.
file(GLOB_RECURSE issue_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/issue-src/*)
list(FILTER issue_sources EXCLUDE REGEX "/generators/|/__pycache__/")
add_custom_command(
  OUTPUT ${gen}/issue/pack.stamp
  BYPRODUCTS ${gen}/issue/sample_issue.cpp ${gen}/issue/archive.bin
  COMMAND ${ZO63_HOST_VXTOOL} pack ${PROJECT_SOURCE_DIR}/issue-src ${gen}/issue
  COMMAND ${CMAKE_COMMAND} -E touch ${gen}/issue/pack.stamp
  DEPENDS ${ZO63_HOST_VXTOOL} ${issue_sources}
  COMMENT "Packing the sample issue" VERBATIM)
add_custom_target(zo63_web_issue DEPENDS ${gen}/issue/pack.stamp)
set_source_files_properties(${gen}/issue/sample_issue.cpp PROPERTIES GENERATED TRUE)

add_executable(zo63_web ${src}/app/zo63_web.cpp ${gen}/issue/sample_issue.cpp)
add_dependencies(zo63_web zo63_web_issue)
target_link_libraries(zo63_web PRIVATE zo63_shell zo63_web_front)
set_target_properties(zo63_web PROPERTIES OUTPUT_NAME zo63 SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ZO63_WEB_SITE})
target_link_options(zo63_web PRIVATE
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  # The libraries never sleep: leaving them uninstrumented keeps the program small and fast.
  -sASYNCIFY_REMOVE=@${web}/asyncify_remove.json
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
  --pre-js ${web}/page/pre.js
  --preload-file ${gen}/issue/archive.bin@/issue/archive.bin)
set_property(TARGET zo63_web APPEND PROPERTY LINK_DEPENDS ${web}/page/pre.js ${web}/asyncify_remove.json ${gen}/issue/pack.stamp)

# The page and its script beside the program.
set(page_files index.html page.js page.css)
set(page_outputs)
foreach(f ${page_files})
  add_custom_command(OUTPUT ${ZO63_WEB_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/page/${f} ${ZO63_WEB_SITE}/${f}
    DEPENDS ${web}/page/${f} VERBATIM)
  list(APPEND page_outputs ${ZO63_WEB_SITE}/${f})
endforeach()
add_custom_target(zo63_page ALL DEPENDS ${page_outputs})
add_dependencies(zo63_page zo63_web)
