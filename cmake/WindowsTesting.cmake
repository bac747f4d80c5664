# Testing the Windows build: GoogleTest compiled from source with the cross compiler
# (no packaged Windows build of it exists), under the names find_package(GTest) gives,
# so the tests' CMake is the same on both systems; and ctest running every program
# through Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by cmake/mingw-w64.cmake).
set(VANTREL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree (Debian package googletest)")
if(NOT EXISTS ${VANTREL_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${VANTREL_GTEST_SOURCE} (apt-get install googletest)")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# It names its targets GTest::gtest and GTest::gtest_main itself.
add_subdirectory(${VANTREL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Only tests run it, and every test program waits for it: built at -Og (in about half
# the time of -O2), as the test programs are (tests/CMakeLists.txt).
target_compile_options(gtest PRIVATE -Og)
target_compile_options(gtest_main PRIVATE -Og)

# Listing a program's tests runs it, so it happens when ctest runs (inside the test LAN,
# through Wine), not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The tests that need the device simulator run the Linux one, from a Linux build of this
# tree (scripts/test builds that first), in the test LAN's devices namespace.
set(VANTREL_LINUX_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "Linux build of this tree whose device simulator and device-side sender the Windows tests run")

# The tests of the engine and the rules run as on a Korean Windows, whose ANSI code page
# (949) is a double-byte one: the Korean texts of the tests fit the records' 8-bit
# fields, and a cut to a field's width can fall inside a character. Wine takes the code
# page from LC_ALL; the Linux locale need not be installed. Called in a folder, it applies
# to the test programs made there and below.
set(VANTREL_TEST_LOCALE ko_KR.UTF-8 CACHE STRING "Locale, and so ANSI code page, of the Windows tests of the rules")
macro(vantrel_use_test_locale)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --locale ${VANTREL_TEST_LOCALE})
endmacro()
