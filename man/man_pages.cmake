# ---- Manual pages -------------------------------------------------------------
# Written once in scdoc (man/*.scd); the machine's settings and the
# terminal's keys are one shared source (man/machine.scd) put into every
# program's page. The pages are named as the installed commands;
# vrx-wordimp and vrx-wordimpc share one page source.
find_program(SCDOC_PROGRAM scdoc REQUIRED)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(VRX_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(VRX_MAN_PAGES vrx vrx-installer vrx-tofcconv vrx-wordimp vrx-wordimpc vrx-graphimp vrx-setup vrx-export)
set(man_outputs)
set(man_installed)
foreach(page IN LISTS VRX_MAN_PAGES)
  set(source ${page})
  set(other "")
  if(page STREQUAL "vrx-wordimp")
    set(other vrx-wordimpc)
  elseif(page STREQUAL "vrx-wordimpc")
    set(source vrx-wordimp)
    set(other vrx-wordimp)
  endif()
  set(out ${VRX_MAN_DIR}/${page}.1)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VRX_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -DSCDOC=${SCDOC_PROGRAM} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/man/${source}.1.scd
            -DMACHINE=${CMAKE_CURRENT_SOURCE_DIR}/man/machine.scd -DOUT=${out} -DNAME=${page} -DOTHER=${other}
            -DVERSION=${PROJECT_VERSION} -DDATADIR=${CMAKE_INSTALL_DATADIR}
            -DLIBEXECDIR=${CMAKE_INSTALL_LIBEXECDIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/man/build_page.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/${source}.1.scd ${CMAKE_CURRENT_SOURCE_DIR}/man/machine.scd
            ${CMAKE_CURRENT_SOURCE_DIR}/man/build_page.cmake
    COMMENT "Writing the manual page ${page}(1)")
  list(APPEND man_outputs ${out})
  # Installed pages are compressed, as man finds them on Debian.
  add_custom_command(OUTPUT ${out}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${out}
    DEPENDS ${out}
    COMMENT "Compressing the manual page ${page}(1)")
  list(APPEND man_installed ${out}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs} ${man_installed})

# Every setting of the README's table has an entry in each page's
# ENVIRONMENT section, as man shows it, naming the items the table gives
# (values, faults, examples); and the check does catch a setting, and an
# item of a setting, that a page lacks.
set(man_programs vrx vrx-installer vrx-tofcconv vrx-wordimp vrx-wordimpc vrx-graphimp)
add_test(NAME man_pages_list_the_settings
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/man/check_pages.sh ${CMAKE_CURRENT_SOURCE_DIR}/README.md
                 ${VRX_MAN_DIR} ${man_programs})
add_test(NAME man_pages_check_catches_a_missing_setting
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/man/check_pages.sh --self-test
                 ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${VRX_MAN_DIR} ${man_programs})
# ---- end of the manual pages ---------------------------------------------------
