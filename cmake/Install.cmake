# Installation: the reader and vxtool, their man pages, the desktop entry and
# the icon, laid out as a desktop expects them under the prefix.
include(GNUInstallDirs)

# zo63 carries the content archive behind its last ELF section (vxtool attach
# appends it after every link). install(TARGETS) would let
# `cmake --install --strip` strip the file and cut the archive off, so the
# executable is copied byte for byte as built.
install(PROGRAMS $<TARGET_FILE:zo63> DESTINATION ${CMAKE_INSTALL_BINDIR})
# vxtool has nothing appended; stripping it is fine.
install(TARGETS vxtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(ZO63_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${ZO63_PACKAGING}/zo63.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZO63_PACKAGING}/vxtool.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZO63_PACKAGING}/zo63.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZO63_PACKAGING}/zo63.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${ZO63_PACKAGING}/zo63.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)

# The installed reader must still find its archive, stripped or not.
if(ZO63_TESTS)
  add_test(NAME install.InstalledReaderKeepsItsArchive
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/installed_reader.sh
            ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} $<TARGET_FILE:zo63>)
endif()
