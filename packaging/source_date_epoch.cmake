# The time that a build gives its packages' files and its manual pages, so that two builds of one
# commit make the same bytes (reproducible-builds.org's SOURCE_DATE_EPOCH): the builder's
# SOURCE_DATE_EPOCH when it sets one; otherwise the time of the source tree's last commit; in a
# tree without its git history (a source tarball), the date of the changelog's latest entry.
#
# quorvane_source_date_epoch(<out-var> <source-dir>) sets <out-var> to seconds since 1970 UTC.

# Days from 1970-01-01 to a date of the Gregorian calendar (Howard Hinnant's days_from_civil).
function(quorvane_days_from_civil out_var year month day)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month_index "${month} + 9")
  else()
    math(EXPR month_index "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month_index} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out_var} ${days} PARENT_SCOPE)
endfunction()

# The date of the first (latest) entry of packaging/changelog.in, a Debian changelog trailer
# such as " -- Name <address>  Sat, 12 Dec 2026 12:00:00 +0000".
function(quorvane_changelog_epoch out_var source_dir)
  file(STRINGS ${source_dir}/packaging/changelog.in trailers REGEX "^ -- " LIMIT_COUNT 1)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(NOT trailers MATCHES
     ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "packaging/changelog.in: no dated entry to take the build's time from")
  endif()
  set(sign ${CMAKE_MATCH_7})
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  set(year ${CMAKE_MATCH_3})
  # Without their leading zeros, which math(EXPR) need not take as decimal.
  foreach(part IN ITEMS 1 4 5 6 8 9)
    set(part_${part} ${CMAKE_MATCH_${part}})
  endforeach()
  foreach(part IN ITEMS 1 4 5 6 8 9)
    string(REGEX REPLACE "^0([0-9])$" "\\1" part_${part} "${part_${part}}")
  endforeach()
  quorvane_days_from_civil(days ${year} ${month} ${part_1})
  math(EXPR epoch "${days} * 86400 + ${part_4} * 3600 + ${part_5} * 60 + ${part_6}")
  math(EXPR epoch "${epoch} - (${sign}1) * (${part_8} * 3600 + ${part_9} * 60)")
  set(${out_var} ${epoch} PARENT_SCOPE)
endfunction()

function(quorvane_source_date_epoch out_var source_dir)
  if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(${out_var} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()
  # The last commit, when the source tree is a git checkout of its own (a tarball unpacked
  # inside another checkout must not take that one's commit).
  find_program(QUORVANE_GIT git)
  if(QUORVANE_GIT)
    execute_process(COMMAND ${QUORVANE_GIT} -C ${source_dir} rev-parse --show-toplevel
                    RESULT_VARIABLE status OUTPUT_VARIABLE top_level ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0)
      file(REAL_PATH ${top_level} top_level)
      file(REAL_PATH ${source_dir} source_dir_real)
    endif()
    if(status EQUAL 0 AND top_level STREQUAL source_dir_real)
      execute_process(COMMAND ${QUORVANE_GIT} -C ${source_dir} log -1 --format=%ct
                      RESULT_VARIABLE status OUTPUT_VARIABLE epoch ERROR_QUIET
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
        set(${out_var} ${epoch} PARENT_SCOPE)
        return()
      endif()
    endif()
  endif()
  quorvane_changelog_epoch(epoch ${source_dir})
  set(${out_var} ${epoch} PARENT_SCOPE)
endfunction()
