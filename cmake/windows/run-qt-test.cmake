# Runs one Qt Test program under Wine: Qt Test's report goes to a file, since
# a Windows program under Wine writes nothing to a redirected standard output
# through Qt Test's logger, and is printed from there; the exit status is the
# program's.
#   cmake -DWINE=wine -DPROGRAM=x.exe -DREPORT=x.txt -P run-qt-test.cmake
file(REMOVE ${REPORT})
execute_process(COMMAND ${WINE} ${PROGRAM} -o ${REPORT},txt RESULT_VARIABLE status)
if(EXISTS ${REPORT})
  file(READ ${REPORT} report)
  message("${report}")
else()
  message("(no report from ${PROGRAM})")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()
