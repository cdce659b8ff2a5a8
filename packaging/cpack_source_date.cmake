# Read by cpack before it makes a package: the package's files, its control files and its archives
# get the source date of the tree they were built from (source_date_epoch.cmake).
include(${CPACK_QUORVANE_SOURCE_DIR}/packaging/source_date_epoch.cmake)
quorvane_source_date_epoch(epoch ${CPACK_QUORVANE_SOURCE_DIR})
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
