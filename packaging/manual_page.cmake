# Makes one manual page with help2man and compresses it as Debian installs it. The page is dated
# by the build's source date (source_date_epoch.cmake), not by the day of the build, and gzip
# stores no name or time: two builds of one commit make the same bytes.
# cmake -DHELP2MAN=... -DGZIP=... -DSOURCE_DIR=... -DPROGRAM=... -DSUMMARY=... -DINCLUDE=...
#       -DPAGE=... [-DLANGUAGE=ja] -P manual_page.cmake
# SUMMARY is the English page's; the Japanese page's name line is in its include file.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
quorvane_source_date_epoch(epoch ${SOURCE_DIR})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
# help2man itself runs in C.UTF-8, whatever the builder's locale (the month's name in English);
# it runs the program with LC_ALL set to its --locale, which chooses the program's language.
# The converter reads only the locale's name, so ja_JP.UTF-8 need not be installed; Perl is
# told not to complain that it is not.
set(ENV{LC_ALL} C.UTF-8)
set(ENV{PERL_BADLANG} 0)
if(LANGUAGE STREQUAL "ja")
  set(program_locale ja_JP.UTF-8)
  set(name_option)
else()
  set(program_locale C)
  set(name_option --name=${SUMMARY})
endif()
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --locale=${program_locale} ${name_option}
          --include=${INCLUDE} --output=${PAGE} ${PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
if(LANGUAGE STREQUAL "ja")
  # help2man has no Japanese words of its own: the headings, the manual's title and the date
  # (the source date's month, as Japanese pages write it) are put in here.
  file(READ ${PAGE} page)
  string(TIMESTAMP year "%Y" UTC)
  string(TIMESTAMP month "%m" UTC)
  math(EXPR month "${month}")
  string(REGEX REPLACE "(\\.TH [^\n]* \"1\" )\"[A-Za-z]+ [0-9]+\"" "\\1\"${year}年${month}月\""
                       page "${page}")
  string(REPLACE "\"User Commands\"" "\"ユーザーコマンド\"" page "${page}")
  string(REPLACE "\n.SH NAME\n" "\n.SH 名前\n" page "${page}")
  string(REPLACE "\n.SH SYNOPSIS\n" "\n.SH 書式\n" page "${page}")
  string(REPLACE "\n.SH DESCRIPTION\n" "\n.SH 説明\n" page "${page}")
  string(REPLACE "\n.SH \"SEE ALSO\"\n" "\n.SH 関連項目\n" page "${page}")
  # Japanese has no blanks between words: the lines are filled flush left, and may break after
  # each 、 and 。, so that groff finds a place to break every line.
  string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.ad l\n" page "${page}")
  string(REPLACE "、" "、\\:" page "${page}")
  string(REPLACE "。" "。\\:" page "${page}")
  file(WRITE ${PAGE} "${page}")
endif()
execute_process(COMMAND ${GZIP} -9nf ${PAGE} COMMAND_ERROR_IS_FATAL ANY)
