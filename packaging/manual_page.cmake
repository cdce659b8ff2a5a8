# Makes one manual page with help2man and compresses it as Debian installs it. The page is dated
# by the build's source date (source_date_epoch.cmake), not by the day of the build, and gzip
# stores no name or time: two builds of one commit make the same bytes.
# cmake -DHELP2MAN=... -DGZIP=... -DSOURCE_DIR=... -DPROGRAM=... -DSUMMARY=... -DINCLUDE=...
#       -DPAGE=... -P manual_page.cmake
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
quorvane_source_date_epoch(epoch ${SOURCE_DIR})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
# The month's name in English, whatever the builder's locale.
set(ENV{LC_ALL} C.UTF-8)
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --name=${SUMMARY} --include=${INCLUDE}
          --output=${PAGE} ${PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GZIP} -9nf ${PAGE} COMMAND_ERROR_IS_FATAL ANY)
