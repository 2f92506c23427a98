# Install rules and packages (CPack) of the product.
#
# Linux (this tree's Qt front-end): bin/morvane, share/morvane/ (the start-up sound and the
# installed marker), a .desktop entry, the application icon in the hicolor theme (drawn by
# morvane-make-pictures at every size), a man page and the Debian documents. Packages: a .deb
# whose dependencies come from the shared-library scan, and a .tar.gz of the same tree.
#
# Windows (the MinGW tree): Morvane.exe and the sound at the top of the install folder. Packages:
# an NSIS installer (our template, cmake/NSIS.template.in: per-user or per-machine, Start-menu
# shortcut, uninstaller, entry in "Apps & features"; it lays down the installed marker), and a
# portable .zip without the marker, whose settings stay beside the executable.
#
# `bash scripts/package.sh` builds what is needed and runs cpack for both trees into dist/.
include(GNUInstallDirs)

set(MORVANE_INSTALLED_MARKER Morvane.installed)
set(_marker ${PROJECT_BINARY_DIR}/packaging/${MORVANE_INSTALLED_MARKER})
file(WRITE ${_marker}
  "This copy of Morvane was installed: its settings and bug reports live in the user's own "
  "folders.\n")

set(CPACK_PACKAGE_VENDOR "Morvane developers")
set(CPACK_PACKAGE_CONTACT "Morvane developers <support@morvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "assistant that shows and plays the best moves of a four-pile solitaire")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://morvane.example/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
# The packages hold only the product's files, with their own install rules; the build must have
# made the targets named below (scripts/package.sh builds them).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(WIN32)
  if(TARGET Morvane)
    install(TARGETS Morvane RUNTIME DESTINATION .)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/sounds/Tamsel.wav DESTINATION .)
  endif()
  set(CPACK_PACKAGE_NAME Morvane)
  set(CPACK_PACKAGE_FILE_NAME Morvane-${PROJECT_VERSION}-win64)
  set(CPACK_GENERATOR "NSIS;ZIP")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Morvane)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Morvane)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)  # applies to the .zip: the files at its top
  set(CPACK_NSIS_DISPLAY_NAME Morvane)
  set(CPACK_NSIS_PACKAGE_NAME Morvane)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/128_morvane.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/128_morvane.ico)
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
  # Read by our template.
  set(CPACK_NSIS_MORVANE_MARKER ${MORVANE_INSTALLED_MARKER})
  set(CPACK_NSIS_MORVANE_HELP_LINK "https://morvane.example/help")
  set(CPACK_NSIS_MORVANE_SIZE_KB 0)
  set(CPACK_NSIS_MORVANE_VERSION_QUAD ${PROJECT_VERSION}.0)
  # NSIS paths use the build host's separator; the installer's own are Windows paths.
  list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/nsis)
else()
  if(TARGET morvane)
    install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/sounds/Tamsel.wav ${_marker}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane)
  # The entry names the program by its installed path: KDE grants its privileged Wayland
  # interfaces only to the program an entry names exactly.
  # The package installs under /usr (CPACK_PACKAGING_INSTALL_PREFIX below).
  set(MORVANE_INSTALLED_PROGRAM /usr/${CMAKE_INSTALL_BINDIR}/morvane)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/morvane.desktop.in
                 ${PROJECT_BINARY_DIR}/packaging/morvane.desktop @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/morvane.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  # The icon theme's pictures, drawn from the program's own icon.
  if(TARGET morvane-make-pictures)
    set(_icons ${PROJECT_BINARY_DIR}/packaging/icons)
    add_custom_command(OUTPUT ${_icons}/hicolor/256x256/apps/morvane.png
      COMMAND morvane-make-pictures --desktop-icons ${_icons}
      DEPENDS morvane-make-pictures
      COMMENT "Drawing the desktop icons")
    add_custom_target(morvane_desktop_icons ALL
      DEPENDS ${_icons}/hicolor/256x256/apps/morvane.png)
    install(DIRECTORY ${_icons}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  endif()

  # Man page and Debian documents, compressed as Debian wants them (no time stamp in the gzip).
  find_program(MORVANE_GZIP gzip REQUIRED)
  set(_docs ${PROJECT_BINARY_DIR}/packaging)
  set(MORVANE_VERSION ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/morvane.6 ${_docs}/morvane.6 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${_docs}/changelog @ONLY)
  add_custom_command(OUTPUT ${_docs}/morvane.6.gz ${_docs}/changelog.gz
    COMMAND ${MORVANE_GZIP} -9nkf ${_docs}/morvane.6 ${_docs}/changelog
    DEPENDS ${_docs}/morvane.6 ${_docs}/changelog
    COMMENT "Compressing the man page and the changelog")
  add_custom_target(morvane_package_docs ALL
    DEPENDS ${_docs}/morvane.6.gz ${_docs}/changelog.gz)
  install(FILES ${_docs}/morvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # A native package (its version has no Debian revision): the changelog is changelog.gz.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_docs}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane)

  set(CPACK_PACKAGE_NAME morvane)
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_PACKAGE_FILE_NAME morvane-${PROJECT_VERSION}-linux-x86_64)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # CPack puts the summary above this text.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Morvane watches a four-pile solitaire game shown in a web browser on the\n"
      "same X11 desktop. It reads the game from the screen's pixels, computes the\n"
      "best move, shows it in its own small window and, when asked, plays the\n"
      "moves itself, game after game.")
  string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
  # Sound plays through either of these when present.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "alsa-utils | pulseaudio-utils, chromium")
endif()

include(CPack)
