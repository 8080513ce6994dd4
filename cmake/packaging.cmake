# The Debian package: `cpack -G DEB` in the build folder packs what the install rules lay out (stripped,
# under /usr) into html-pelvo_<version>-<revision>_<arch>.deb. It installs from the existing build and
# builds nothing, so it takes seconds.
set(PELVO_DEB_REVISION 1)
set(PELVO_DEB_VERSION ${PROJECT_VERSION}-${PELVO_DEB_REVISION})
set(PELVO_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging)
set(PELVO_PACKAGING_BINARY ${CMAKE_BINARY_DIR}/packaging)
set(PELVO_DEB_MAINTAINER "The HTML-pelvó developers <developers@html-pelvo.example>")

# Debian wants manual pages and the changelog compressed, without a time stamp so that every build
# gives the same bytes.
function(pelvo_gzip source target)
  get_filename_component(folder ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND gzip -9n --stdout ${source} OUTPUT_FILE ${target} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

# The manual page belongs to every install, not only to the package.
pelvo_gzip(${PELVO_PACKAGING_SOURCE}/html-pelvo.1 ${PELVO_PACKAGING_BINARY}/html-pelvo.1.gz)
install(FILES ${PELVO_PACKAGING_BINARY}/html-pelvo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file and the Debian changelog are the package's own documents: CPack adds this folder
# to what it installs, so `cmake --install` leaves them out.
set(PELVO_PACKAGE_DOCS ${PELVO_PACKAGING_BINARY}/docs)
configure_file(${PELVO_PACKAGING_SOURCE}/changelog.in ${PELVO_PACKAGING_BINARY}/changelog.Debian @ONLY)
pelvo_gzip(${PELVO_PACKAGING_BINARY}/changelog.Debian ${PELVO_PACKAGE_DOCS}/changelog.Debian.gz)
configure_file(${PELVO_PACKAGING_SOURCE}/copyright ${PELVO_PACKAGE_DOCS}/copyright COPYONLY)

# The first line is the synopsis, the rest the long description (English, then Hungarian).
file(READ ${PELVO_PACKAGING_SOURCE}/description.txt PELVO_DEB_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PELVO_PACKAGING_SOURCE}/description.txt)
string(STRIP "${PELVO_DEB_DESCRIPTION}" PELVO_DEB_DESCRIPTION)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME html-pelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALLED_DIRECTORIES ${PELVO_PACKAGE_DOCS} ${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/html-pelvo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELVO_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELVO_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://html-pelvo.example/)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PELVO_DEB_DESCRIPTION}")
# The libraries come from the binaries (dpkg-shlibdeps). What the program loads at run time without
# linking it is named here: the preview's browser process, the Hungarian texts of Qt's own dialogs and
# buttons, and Wine's Wingdings for the character table's symbol grid. The extra image formats (WebP,
# TIFF) only widen what the image dialog can measure.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin, qt6-translations-l10n, fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, hunspell-hu")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS hunspell-en-us)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
