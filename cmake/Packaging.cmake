# The Debian package that `cpack -G DEB` makes from a normal build: what it holds besides the
# install rules (copyright, changelog), and its control fields.
include(GNUInstallDirs)

# The Debian revision of this packaging of the upstream version; packaging/changelog's newest
# entry must name the same "VERSION-REVISION".
set(STRINGSORT_DEB_REVISION 1 CACHE STRING "Debian revision of the package")
set(STRINGSORT_PACKAGE_MAINTAINER "the stringsort authors <stringsort@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the package")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian wants its changelog compressed, without a time stamp in the gzip header.
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME stringsort)
set(CPACK_PACKAGE_VENDOR "the stringsort authors")
set(CPACK_PACKAGE_CONTACT "${STRINGSORT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sorts an alphabet by character codes and terms by locale")
set(CPACK_PACKAGE_DESCRIPTION
"stringsort is a small desktop program with one window that shows two ways
of sorting text. Its four buttons read an alphabet file into a label, sort
that label's characters by their 8-bit codes with an exchange sort, read a
terms file into a list, and sort the terms without regard to case in the
user's language, adding them to a second list.
.
It reads alphabet.txt and term.txt from the folder it is started in, as
8-bit text in the code page of the user's locale.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Plain strip keeps the compiler's notes in .comment, which Debian's own tools drop too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/stringsort\")
  endif()")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_RELEASE ${STRINGSORT_DEB_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are found by dpkg-shlibdeps. Two needs it cannot see: the
# font the captions are laid out for, and Qt's platform plugins, which Qt loads at run time
# to open a window at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra, qt6-qpa-plugins")

include(CPack)
