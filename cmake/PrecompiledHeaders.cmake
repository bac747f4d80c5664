# Headers that nearly every file of a kind includes, compiled once per tree (precompiled
# headers) instead of parsed again in each file: the standard headers for the libraries,
# GoogleTest's too for the test programs. They take about a third of such a file's compile
# time. A file can use one only when compiled with the very same flags (GCC checks them,
# and otherwise parses the headers as usual and warns, -Winvalid-pch), so each kind of
# target gets its own: the libraries as the tree builds them, the test programs at -Og as
# programs, and on Windows both again with the UNICODE macros of the wide Win32 calls.
# A Linux test program that links Qt compiles as for a library (-fPIC): one that is a Qt
# Test program gets Qt Test's and the widgets' headers instead of GoogleTest's (the Qt
# Test programs link the same Qt libraries, and so have the same Qt macros), any other
# parses its headers itself. The headers come first in every file of a target using them, so a
# file that forgets to include one of them still builds in these trees; the fuzz tree,
# which has none of this, builds some of the libraries without them.
#   vantrel_precompile_library_headers(DIR)   every static library of the folder DIR and below
#   vantrel_precompile_test_headers(TARGET)   a test program, if it can
set(vantrel_standard_headers
  <algorithm> <chrono> <cstddef> <cstdint> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <sstream> <string> <string_view> <thread>
  <unordered_map> <utility> <vector>)

# Uses the headers of KIND (library, test or qt_test), made by a target of their own (the first
# time they are needed) that is built as TARGET is.
function(vantrel_reuse_headers target kind)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  set(owner vantrel_${kind}_headers)
  if(UNICODE IN_LIST definitions)
    string(APPEND owner _unicode)
  endif()
  if(NOT TARGET ${owner})
    set(main ${CMAKE_CURRENT_BINARY_DIR}/${owner}.cpp)
    if(kind STREQUAL "test")
      file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
      add_executable(${owner} ${main})
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      target_compile_options(${owner} PRIVATE -Og)
      target_precompile_headers(${owner} PRIVATE <gtest/gtest.h> ${vantrel_standard_headers})
    elseif(kind STREQUAL "qt_test")
      file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
      add_executable(${owner} ${main})
      target_link_libraries(${owner} PRIVATE Qt6::Test Qt6::Widgets Qt6::Network)
      target_compile_options(${owner} PRIVATE -Og)
      target_precompile_headers(${owner} PRIVATE
        <QApplication> <QString> <QTest> <QTimer> <QWidget> ${vantrel_standard_headers})
    else()
      file(CONFIGURE OUTPUT ${main} CONTENT "int ${owner}() { return 0; }\n")
      add_library(${owner} STATIC ${main})
      target_precompile_headers(${owner} PRIVATE ${vantrel_standard_headers})
    endif()
    if(UNICODE IN_LIST definitions)
      target_compile_definitions(${owner} PRIVATE UNICODE _UNICODE)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

function(vantrel_precompile_library_headers dir)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE ours)
  if(NOT ours)
    return()   # GoogleTest's own build (Windows), with flags of its own
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      vantrel_reuse_headers(${target} library)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vantrel_precompile_library_headers(${subdir})
  endforeach()
endfunction()

# Whether TARGET links Qt, through any of the libraries it links.
function(vantrel_links_qt target result)
  set(found FALSE)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6::")
      set(found TRUE)
      break()
    endif()
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      # A library linked only for its symbols is named inside $<LINK_ONLY:...>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "-NOTFOUND$" AND NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(vantrel_precompile_test_headers target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    return()
  endif()
  vantrel_links_qt(${target} qt)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT qt)
    vantrel_reuse_headers(${target} test)
  elseif(Qt6::Test IN_LIST links)
    vantrel_reuse_headers(${target} qt_test)
  endif()
endfunction()
