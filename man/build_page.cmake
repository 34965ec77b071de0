# Builds one manual page: the page's source with the machine's shared
# sections put in at its "%machine" line and this build's version and
# folders filled in, turned into roff by scdoc.
#
#   cmake -DSCDOC=... -DSOURCE=page.scd -DMACHINE=machine.scd -DOUT=page.1
#         -DNAME=... -DOTHER=... -DVERSION=... -DDATADIR=... -DLIBEXECDIR=...
#         -P build_page.cmake
file(READ "${SOURCE}" page)
file(READ "${MACHINE}" machine)
string(REPLACE "%machine\n" "${machine}" page "${page}")
foreach(word NAME OTHER VERSION DATADIR LIBEXECDIR)
  string(REPLACE "@${word}@" "${${word}}" page "${page}")
endforeach()
set(filled "${OUT}.scd")
file(WRITE "${filled}" "${page}")
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${filled}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "scdoc failed on ${SOURCE} (${status})")
endif()
