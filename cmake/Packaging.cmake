# The Debian package that `cpack -G DEB` makes from a normal build: what it holds besides the
# install rules (copyright, changelog), and its control fields.
include(GNUInstallDirs)

# The Debian revision of this packaging of the upstream version; packaging/changelog's newest
# entry must name the same "VERSION-REVISION".
set(STRINGSORT_DEB_REVISION 1 CACHE STRING "Debian revision of the package")
# A package is built against the libraries of one Debian release and installs only there, so its
# version names that release: 1.0-1~deb12u1 for Debian 12. "~" sorts it before 1.0-1 and the
# Debian 12 build before the Debian 13 one, so that upgrading the system upgrades the package.
cmake_host_system_information(RESULT os_id QUERY DISTRIB_ID)
cmake_host_system_information(RESULT os_version QUERY DISTRIB_VERSION_ID)
cmake_host_system_information(RESULT os_codename QUERY DISTRIB_VERSION_CODENAME)
if(os_id STREQUAL "debian" AND os_version MATCHES "^[0-9]+$")
  set(release_suffix "~deb${os_version}u1")
else()
  set(release_suffix "") # testing, unstable or another system: no release to name
endif()
set(STRINGSORT_DEB_RELEASE_SUFFIX "${release_suffix}" CACHE STRING
    "Appended to VERSION-REVISION to name the Debian release the package is built for")
# The Maintainer field and the signature of the changelog's build entry. Debian's tools take
# the packager's name and address from DEBFULLNAME and DEBEMAIL.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(maintainer "the stringsort authors <stringsort@users.noreply.github.com>")
endif()
set(STRINGSORT_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "Maintainer field of the package: \"Name <address>\"")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog: packaging/changelog, under an entry for the release it is built for, dated from
# the newest entry there (not the clock), so that two builds give the same bytes.
set(deb_version "${PROJECT_VERSION}-${STRINGSORT_DEB_REVISION}")
file(READ ${PROJECT_SOURCE_DIR}/packaging/changelog changelog)
if(NOT changelog MATCHES "^stringsort \\(([^)]*)\\)")
  message(FATAL_ERROR "packaging/changelog does not start with an entry \"stringsort (VERSION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL deb_version)
  message(FATAL_ERROR "packaging/changelog's newest entry is ${CMAKE_MATCH_1}, the project's ${deb_version}"
                      " (project VERSION and STRINGSORT_DEB_REVISION)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
if(STRINGSORT_DEB_RELEASE_SUFFIX)
  if(NOT changelog MATCHES "\n -- [^\n]*>  ([^\n]+)")
    message(FATAL_ERROR "packaging/changelog's newest entry has no signature line with a date")
  endif()
  # A changelog's newest entry is newer than the one below it: a second later.
  execute_process(COMMAND env LC_ALL=C date -u -d "${CMAKE_MATCH_1}" +%s
                  OUTPUT_VARIABLE upstream_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  math(EXPR build_epoch "${upstream_epoch} + 1")
  execute_process(COMMAND env LC_ALL=C date -u -R -d "@${build_epoch}"
                  OUTPUT_VARIABLE build_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(distribution ${os_codename})
  if(NOT distribution)
    set(distribution unstable)
  endif()
  string(CONCAT changelog
    "stringsort (${deb_version}${STRINGSORT_DEB_RELEASE_SUFFIX}) ${distribution}; urgency=medium\n\n"
    "  * Built for Debian ${os_version} (${os_codename}).\n\n"
    " -- ${STRINGSORT_PACKAGE_MAINTAINER}  ${build_date}\n\n"
    "${changelog}")
endif()
set(changelog_file ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
file(WRITE ${changelog_file}.new "${changelog}")
file(COPY_FILE ${changelog_file}.new ${changelog_file} ONLY_IF_DIFFERENT)
# Debian wants its changelog compressed, without a time stamp in the gzip header.
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9n -c ${changelog_file} > ${changelog_gz}
  DEPENDS ${changelog_file}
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

set(CPACK_DEBIAN_PACKAGE_RELEASE ${STRINGSORT_DEB_REVISION}${STRINGSORT_DEB_RELEASE_SUFFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are found by dpkg-shlibdeps. Two needs it cannot see: the
# font the captions are laid out for, and Qt's platform plugins, which Qt loads at run time
# to open a window at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra, qt6-qpa-plugins")

include(CPack)
