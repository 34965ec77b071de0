# ---- Installing and the Debian package ----------------------------------------
# GNU install directories: the programs in bin/ (vrx there is a script that
# starts the user's installed system with the program in libexec/vrx/,
# refreshing the system's programs with refresh_system.sh there),
# the distribution diskettes and the installation's key script in
# share/vrx/, the manual pages in share/man/man1/. vrx-setup makes a
# user's installed system from them. CPack builds the Debian package from
# the same rules.
#
# Every command put on the PATH names the system, so that none takes a
# name another package may want ("installer"): the programs are installed
# as vrx-installer, vrx-tofcconv, vrx-wordimp, vrx-wordimpc and vrx-graphimp (the build
# keeps their own names, as the diskettes and the system do).
# install(PROGRAMS) renames but does not strip, as install(TARGETS) does
# for a package (cpack, cmake --install --strip); so the rule strips them.
foreach(program installer tofcconv wordimp wordimpc graphimp)
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME vrx-${program})
  install(CODE "
    set(vrx_bin \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${vrx_bin}\")
      set(vrx_bin \"\${CMAKE_INSTALL_PREFIX}/\${vrx_bin}\")
    endif()
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${vrx_bin}/vrx-${program}\")
    endif()")
endforeach()
install(TARGETS vrx RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vrx)
# The drawing, which vrx opens when it first draws a picture, in the
# package's own library folder, where vrx looks for it from libexec/vrx/.
install(TARGETS vrx-drawing LIBRARY DESTINATION ${VRX_MODULE_DIR})
# vrx-export runs on the host and is named so in the build too.
install(TARGETS vrx-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The refresh of a user's system after an upgrade, which the installed vrx
# and vrx-setup read in (the run command's install step reads the same
# file from the checkout).
install(FILES scripts/refresh_system.sh DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vrx)

# The installed scripts find the program and the diskettes from where they
# are, so the installation may be moved (cmake --install --prefix, or a
# package unpacked anywhere).
file(RELATIVE_PATH VRX_BIN_TO_LIBEXEC ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vrx)
file(RELATIVE_PATH VRX_BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vrx)
configure_file(scripts/vrx.in ${CMAKE_BINARY_DIR}/installed/vrx @ONLY)
configure_file(scripts/vrx-setup.in ${CMAKE_BINARY_DIR}/installed/vrx-setup @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/installed/vrx ${CMAKE_BINARY_DIR}/installed/vrx-setup
        DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${VRX_DISKETTES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vrx)
install(FILES diskettes/full_install.keys DESTINATION ${CMAKE_INSTALL_DATADIR}/vrx)
# The build's vrx.exe starts the build's program; the installed one starts
# the installed program, under the prefix given at install time.
install(CODE "
  set(vrx_data \"${CMAKE_INSTALL_DATADIR}\")
  set(vrx_libexec \"${CMAKE_INSTALL_LIBEXECDIR}\")
  if(NOT IS_ABSOLUTE \"\${vrx_data}\")
    set(vrx_data \"\${CMAKE_INSTALL_PREFIX}/\${vrx_data}\")
  endif()
  if(NOT IS_ABSOLUTE \"\${vrx_libexec}\")
    set(vrx_libexec \"\${CMAKE_INSTALL_PREFIX}/\${vrx_libexec}\")
  endif()
  execute_process(COMMAND bash \"${CMAKE_CURRENT_SOURCE_DIR}/diskettes/write_vrx_exe.sh\"
                          \"\$ENV{DESTDIR}\${vrx_data}/vrx/system/vrx.exe\" \"\${vrx_libexec}/vrx/vrx\"
                  RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    message(FATAL_ERROR \"cannot write the installed vrx.exe\")
  endif()
  file(CHMOD \"\$ENV{DESTDIR}\${vrx_data}/vrx/system/vrx.exe\"
       PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)")

install(FILES ${man_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's documents, as Debian keeps them: the copyright and a
# changelog in Debian's format, compressed.
string(TIMESTAMP VRX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(VRX_CONTACT "vrx developers <vrx-developers@vrx.example>")
configure_file(cmake/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog)
add_custom_target(package_documents ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES cmake/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME vrx)
set(CPACK_PACKAGE_VENDOR "vrx")
set(CPACK_PACKAGE_CONTACT "${VRX_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "presentation-graphics shell for a PC text screen, on an emulated PC")
set(CPACK_PACKAGE_DESCRIPTION "The vrx shell with its program menus, the System program, palettes,\n\
keyboard macros, context help and forms, its installer and the utilities\n\
tofcconv, wordimp, wordimpc and graphimp, running on an emulated PC in the\n\
terminal, and vrx-export, which draws the system's images into PDF, SVG and\n\
PNG files.\n\
Run vrx-setup once to make your installed system, then vrx.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "man-db")
# The shared libraries the programs link (the C and C++ run time, the
# terminfo library, and cairo for vrx-export), as dpkg-shlibdeps finds
# them; without it, by name.
find_program(VRX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VRX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libtinfo6, libcairo2")
endif()
include(CPack)

# cmake --install into a scratch prefix, vrx-setup there and the installed
# vrx to its Programs menu; then the same from the Debian package unpacked
# into a scratch root.
add_test(NAME installed_package_runs
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_package_runs PROPERTIES TIMEOUT 600 RUN_SERIAL ON)
# ---- end of installing and the Debian package ---------------------------------
