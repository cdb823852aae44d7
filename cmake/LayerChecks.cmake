# Tests that hold the layer order. For each case a one-line source includes
# a header and is compiled with exactly the include path of one layer's
# library (its own root and the roots of the layers it links): a header of
# the layer itself or below must compile, a header from above must not be
# found.

set(ZO63_PROBE_DIR ${CMAKE_BINARY_DIR}/layer_probes)

# zo63_layer_probe(NAME TARGET HEADER SEEN): SEEN is TRUE when TARGET may
# include HEADER.
function(zo63_layer_probe name target header seen)
  set(source ${ZO63_PROBE_DIR}/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  set(includes $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
  add_test(NAME layers.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only "-I$<JOIN:${includes},;-I>" ${source}
    COMMAND_EXPAND_LISTS)
  if(NOT seen)
    # The compiler must stop because the header is not on the path
    # (GCC: "No such file or directory", clang: "file not found").
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(layers.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}'?(: No such file| file not found)")
  endif()
endfunction()

# name                        layer          header                           seen
zo63_layer_probe(fonts_sees_fonts       zo63_fontbuild fonts/psf.h                  TRUE)
zo63_layer_probe(fonts_not_platform     zo63_fontbuild platform/machine.h           FALSE)
zo63_layer_probe(platform_sees_fonts    zo63_platform  fonts/fonts.h                TRUE)
zo63_layer_probe(platform_not_display   zo63_platform  display/display_driver.h     FALSE)
zo63_layer_probe(platform_not_headless  zo63_platform  platform/headless/script.h   FALSE)
zo63_layer_probe(headless_not_sdl       zo63_headless  platform/sdl/sdl_frontend.h  FALSE)
zo63_layer_probe(display_sees_platform  zo63_display   platform/machine.h           TRUE)
zo63_layer_probe(display_not_drawing    zo63_display   drawing/glyph.h              FALSE)
zo63_layer_probe(drawing_sees_display   zo63_drawing   display/display_driver.h     TRUE)
zo63_layer_probe(drawing_not_content    zo63_drawing   content/archive.h            FALSE)
zo63_layer_probe(content_sees_issue     zo63_content   issue/issue.h                TRUE)
zo63_layer_probe(content_not_music      zo63_content   music/music.h                FALSE)
zo63_layer_probe(music_sees_content     zo63_music     content/archive.h            TRUE)
zo63_layer_probe(music_not_reader       zo63_music     reader/reader.h              FALSE)
zo63_layer_probe(music_not_packer       zo63_music     packer/packer.h              FALSE)
zo63_layer_probe(packer_sees_content    zo63_packer    content/archive.h            TRUE)
zo63_layer_probe(packer_not_music       zo63_packer    music/music.h                FALSE)
zo63_layer_probe(screens_sees_music     zo63_screens   music/music.h                TRUE)
zo63_layer_probe(screens_not_shell      zo63_screens   shell/start_up.h             FALSE)
zo63_layer_probe(screens_not_packer     zo63_screens   packer/packer.h              FALSE)
zo63_layer_probe(shell_sees_screens     zo63_shell     viewers/intro.h              TRUE)
zo63_layer_probe(shell_not_front_end    zo63_shell     platform/headless/script.h   FALSE)

# A path that climbs out of its folder would step around the include roots.
add_test(NAME layers.no_relative_includes
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
          -P ${PROJECT_SOURCE_DIR}/cmake/check_relative_includes.cmake)
