# What both platforms' packages say of the program, in one place; the version is the project's.
set(QUORVANE_PACKAGE_NAME quorvane)
set(QUORVANE_PACKAGE_VENDOR "The Quorvane Project")
set(QUORVANE_PACKAGE_SUMMARY "converter for car-navigation memory-point files")
set(QUORVANE_PACKAGE_DESCRIPTION
    "Quorvane converts memory-point files (.mem) of a car navigation unit into\npoint files (.pmf), giving every point the same icon number and voice-guidance\nsound. It comes as a dialog (quorvane) and as a command-line converter for\nbatches and scripts (quorvane-convert); both write the same point files.")
# The licence, by its SPDX identifier; its text is LICENSE at the top of the source tree.
set(QUORVANE_PACKAGE_LICENSE MIT)
