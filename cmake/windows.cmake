# What the Windows cross build needs besides the toolchain file: GoogleTest and CLI11 from the
# sources and headers that Debian ships for the host, and Wine to run what was built.
if(NOT CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "The Windows build is a cross build: configure it with "
                      "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake")
endif()

# Unicode and a Windows 7 API floor in every translation unit; no min/max macros.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# GoogleTest built by the cross compiler from Debian's googletest source package (which names
# its targets GTest::gtest, GTest::gtest_main and GTest::gmock as an installed one does).
set(QUORVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUORVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                 SYSTEM)

# CLI11 is header-only: its headers alone, without the rest of the host's include folder.
set(QUORVANE_CLI11_HEADERS /usr/include/CLI CACHE PATH "CLI11 headers")
set(cli11_include ${CMAKE_BINARY_DIR}/cli11-include)
file(MAKE_DIRECTORY ${cli11_include})
file(CREATE_LINK ${QUORVANE_CLI11_HEADERS} ${cli11_include}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cli11_include})

# The JSON reader of the map floor is header-only too: its headers alone, likewise. XML is read
# with XmlLite, which is part of Windows.
set(QUORVANE_NLOHMANN_JSON_HEADERS /usr/include/nlohmann CACHE PATH "nlohmann/json headers")
set(readers_include ${CMAKE_BINARY_DIR}/readers-include)
file(MAKE_DIRECTORY ${readers_include})
file(CREATE_LINK ${QUORVANE_NLOHMANN_JSON_HEADERS} ${readers_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${readers_include})

# Tests run in a Wine prefix of their own inside the build folder, with a Japanese locale built
# there too (so that Wine's ANSI code page is 932). scripts/test-windows.sh makes both and keeps
# one wineserver running; the wrapper only points each program at them.
set(QUORVANE_WINE_ROOT ${CMAKE_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${QUORVANE_WINE_ROOT}/wine-run.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVANE_WINE_ROOT}/wine-run.sh)
# Listing the tests needs Wine: do it when CTest runs, never during the build.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
