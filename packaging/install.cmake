# What `cmake --install` puts under the prefix, in the standard places, and the
# Debian package made of it (scripts/package runs CPack).
include(GNUInstallDirs)
# Installing (and CPack) takes what was built; scripts/package builds only
# the programs and the manual page, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(WIRKO_RELEASE_DATE 2026-12-15)  # of the version in project()
set(WIRKO_APP_ID pl.orbeta.Wirko)
set(WIRKO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(WIN32)
  # Windows: one program folder (C:\Program Files\Wirko, or the portable
  # zip) with both programs, Qt's Polish texts and the licences; the
  # installer (scripts/package-windows, packaging/windows/wirko.nsi) adds
  # the Start menu, "Programs and Features" and "Open with".
  install(TARGETS wirko-cli RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${WIRKO_PACKAGING_DIR}/windows/LICENSES.txt DESTINATION licenses)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/LICENSE DESTINATION licenses RENAME lucide-icons.txt)
  if(WIRKO_BUILD_UI)
    install(TARGETS wirko RUNTIME DESTINATION .)
    target_compile_definitions(wirko_ui PRIVATE WIRKO_TRANSLATIONS_DIR="translations")
    # The .qm files are the same on every platform: the machine's own
    # (Debian: qt6-translations-l10n), Qt for Windows built here has none.
    set(WIRKO_QT_TRANSLATIONS_DIR /usr/share/qt6/translations CACHE PATH
        "Qt's translations for the Windows build")
    if(EXISTS ${WIRKO_QT_TRANSLATIONS_DIR}/qtbase_pl.qm)
      install(FILES ${WIRKO_QT_TRANSLATIONS_DIR}/qtbase_pl.qm DESTINATION translations)
    else()
      message(WARNING "qtbase_pl.qm not found in '${WIRKO_QT_TRANSLATIONS_DIR}': the editor "
                      "will use Qt's English texts (Debian: qt6-translations-l10n)")
    endif()
    # Qt's and QScintilla's licences and notices, as the Windows build of
    # them (scripts/windows-qt) keeps them beside their libraries.
    install(DIRECTORY ${QT6_INSTALL_PREFIX}/share/doc/qt/ DESTINATION licenses/qt OPTIONAL)
    install(DIRECTORY ${QT6_INSTALL_PREFIX}/share/doc/qscintilla/ DESTINATION licenses/qscintilla OPTIONAL)
  endif()
  return()
endif()

install(TARGETS wirko-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page of wirko-cli, made from its own --help and installed
# compressed, as manual pages are.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  set(WIRKO_MANPAGE ${PROJECT_BINARY_DIR}/packaging/wirko-cli.1)
  add_custom_command(
    OUTPUT ${WIRKO_MANPAGE}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND sh ${WIRKO_PACKAGING_DIR}/make-manpage.sh $<TARGET_FILE:wirko-cli> ${WIRKO_MANPAGE}
    COMMAND gzip -9 -n -f ${WIRKO_MANPAGE}
    DEPENDS wirko-cli ${WIRKO_PACKAGING_DIR}/make-manpage.sh
    COMMENT "Manual page of wirko-cli")
  add_custom_target(wirko-cli-manpage ALL DEPENDS ${WIRKO_MANPAGE}.gz)
  install(FILES ${WIRKO_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The licence, as Debian packages carry it.
install(FILES ${WIRKO_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wirko)

if(WIRKO_BUILD_UI)
  install(TARGETS wirko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # Qt's Polish texts travel with the program, which looks for them beside
  # itself first (src/ui/app/startup.cpp).
  set(WIRKO_TRANSLATIONS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/wirko/translations)
  file(RELATIVE_PATH translations_from_program /${CMAKE_INSTALL_BINDIR}
       /${WIRKO_TRANSLATIONS_INSTALL_DIR})
  target_compile_definitions(wirko_ui PRIVATE WIRKO_TRANSLATIONS_DIR="${translations_from_program}")
  set(qt_translations ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS})
  if(EXISTS ${qt_translations}/qtbase_pl.qm)
    install(FILES ${qt_translations}/qtbase_pl.qm DESTINATION ${WIRKO_TRANSLATIONS_INSTALL_DIR})
  else()
    message(WARNING "qtbase_pl.qm not found in '${qt_translations}': the installed editor "
                    "will use Qt's English texts (Debian: qt6-translations-l10n)")
  endif()

  install(FILES ${WIRKO_PACKAGING_DIR}/wirko.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${WIRKO_PACKAGING_DIR}/${WIRKO_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${WIRKO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${WIRKO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${WIRKO_PACKAGING_DIR}/wirko.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${WIRKO_PACKAGING_DIR}/icons/${size}x${size}/wirko.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

# The Debian package: wirko_VERSION_ARCH.deb, its dependencies computed from
# the programs by dpkg-shlibdeps. Qt loads its platform and SVG plugins at run
# time, out of sight of dpkg-shlibdeps: those two are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wirko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Wirko <wirko@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "edytor wykazów współrzędnych i plików obserwacji")
set(CPACK_PACKAGE_DESCRIPTION "Edytor tekstowy plików geodezyjnych (Windows-1250, wartości
oddzielone odstępami) z narzędziami linii i kolumn, transformacjami układów
współrzędnych i programem wsadowym wirko-cli.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(WIRKO_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
