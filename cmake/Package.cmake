# The files a Debian system keeps beside a program, installed by every `cmake --install`, and
# the Debian package of whatever the install rules install: `cpack -G DEB` in the build
# folder writes skyplot_VERSION_ARCH.deb there.

# The maintainer and upstream contact. The project has no public address yet: the reserved
# top-level domain .invalid says so, and no mail goes astray.
set(SKYPLOT_CONTACT "The SKYPLOT developers <developers@skyplot.invalid>")

# The changelog's newest entry is this version's: a new version needs an entry first.
file(STRINGS doc/changelog changelog_head LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
if(NOT changelog_head MATCHES "^skyplot \\(${version_pattern}\\) ")
  message(FATAL_ERROR "doc/changelog begins \"${changelog_head}\": its newest entry must be "
                      "version ${PROJECT_VERSION}")
endif()

# The machine-readable copyright, its licence text and holder taken from LICENSE.
file(READ LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line")
endif()
set(SKYPLOT_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 license)
string(STRIP "${license}" license)
# A paragraph's body: every line indented, an empty line a lone full stop.
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " SKYPLOT_LICENSE_TEXT " ${license}")
configure_file(doc/copyright.in doc/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE doc/changelog)

# The man page's header takes the version; then the page and the changelog are compressed
# as Debian wants them: gzip -9n, without the file's name and time, so that the same sources
# give the same bytes.
set(docs ${CMAKE_CURRENT_BINARY_DIR}/doc)
configure_file(doc/skyplot.1 ${docs}/page/skyplot.1 @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${docs}/skyplot.1.gz ${docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${docs}/page/skyplot.1
          ${CMAKE_CURRENT_SOURCE_DIR}/doc/changelog ${docs}
  COMMAND ${GZIP_PROGRAM} -9nf ${docs}/skyplot.1 ${docs}/changelog
  DEPENDS ${docs}/page/skyplot.1 doc/changelog
  VERBATIM)
add_custom_target(skyplot_docs ALL DEPENDS ${docs}/skyplot.1.gz ${docs}/changelog.gz)
install(FILES ${docs}/skyplot.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs}/changelog.gz ${docs}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyplot)
set(CPACK_PACKAGE_VENDOR "The SKYPLOT developers")
set(CPACK_PACKAGE_CONTACT "${SKYPLOT_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flight planner for light aircraft, in the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "SKYPLOT plans flights for pilots of light aircraft on an 80 x 25 text
screen, driven by number keys, function keys and the arrows. It keeps the
pilot's own waypoint and airport files and a table of up to 20 aircraft, and
works out flight logs: per leg the great-circle distance, true and magnetic
course, wind correction, ground speed, time and fuel.

Commands without the screen make an installation, import the public-domain
OurAirports data with a facility database, print a nav log for the kneeboard
(text, csv or PDF), take winds from the winds-aloft forecast, bring routes in
from other planners and out to a GPS, and give the magnetic variation.
SKYPLOT is a planning aid, not a substitute for official charts or briefings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are what the binaries link, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The nav log's PDF sets its columns in a monospaced face; fontconfig finds this one first.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
include(CPack)
