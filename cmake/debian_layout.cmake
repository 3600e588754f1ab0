# Building for a Debian package: the program goes where Debian puts games
# (/usr/games) and its data under share/games.  Everything is compiled and
# linked with Debian's hardening flags as dpkg-buildflags gives them
# (fortified functions, stack protector, full RELRO with immediate binding),
# by one of two routes:
#
#   cpack  the .deb that cpack makes from this build: the flags are asked of
#          dpkg-buildflags here, and the packager names the maintainer.
#   dh     the source package's debian/rules: dh_auto_configure has put the
#          flags in the environment, where CMake takes them (CFLAGS, CXXFLAGS
#          with CPPFLAGS added, LDFLAGS), with the build type None; the
#          maintainer is in debian/control, and dh installs the copyright
#          file and the changelog.
if(BC_DEBIAN_LAYOUT STREQUAL "ON")
  set(BC_DEBIAN_LAYOUT cpack)
endif()
if(NOT BC_DEBIAN_LAYOUT MATCHES "^(cpack|dh)$")
  message(FATAL_ERROR "BC_DEBIAN_LAYOUT is \"${BC_DEBIAN_LAYOUT}\": it takes OFF, cpack or dh")
endif()
set(CMAKE_INSTALL_BINDIR games)
set(BC_INSTALL_DATA_SUBDIR "share/games/bible-circuit")
if(BC_DEBIAN_LAYOUT STREQUAL "dh")
  return()
endif()

find_program(BC_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
function(bc_debian_flags variable kind)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "${BC_DPKG_BUILDFLAGS}" --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${${variable}} ${flags}" PARENT_SCOPE)
endfunction()
bc_debian_flags(BC_DEBIAN_CPPFLAGS CPPFLAGS)
bc_debian_flags(CMAKE_C_FLAGS CFLAGS)
bc_debian_flags(CMAKE_CXX_FLAGS CXXFLAGS)
set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} ${BC_DEBIAN_CPPFLAGS}")
set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} ${BC_DEBIAN_CPPFLAGS}")
bc_debian_flags(CMAKE_EXE_LINKER_FLAGS LDFLAGS)
bc_debian_flags(CMAKE_SHARED_LINKER_FLAGS LDFLAGS)

# The package's Maintainer field: Debian's own DEBFULLNAME and DEBEMAIL, or
# -DBC_PACKAGE_MAINTAINER="Name <address>".
if(NOT BC_PACKAGE_MAINTAINER AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(BC_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if(NOT BC_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "A Debian package needs its maintainer: set DEBFULLNAME and DEBEMAIL, "
                      "or configure with -DBC_PACKAGE_MAINTAINER=\"Name <address>\"")
endif()
