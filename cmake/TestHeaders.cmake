# GoogleTest's headers, compiled once for the test programs (a precompiled header) instead
# of parsed again in each: they are about a third of a test file's compile time. Only a
# program compiled with the very same flags can use it (GCC checks them and otherwise
# parses the headers as usual, warning with -Winvalid-pch), so it serves the test programs
# that are built as its owner is: at -Og, position-independent as programs are, and
# without Qt, whose targets compile everything as for a library (-fPIC).
#   vantrel_add_test_headers()         makes the program that owns the header
#   vantrel_use_test_headers(TARGET)   lets a test program use it, if it can
function(vantrel_add_test_headers)
  set(main ${CMAKE_CURRENT_BINARY_DIR}/vantrel_test_headers.cpp)
  file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  add_executable(vantrel_test_headers ${main})
  target_link_libraries(vantrel_test_headers PRIVATE GTest::gtest)
  target_compile_options(vantrel_test_headers PRIVATE -Og)
  target_precompile_headers(vantrel_test_headers PRIVATE
    <gtest/gtest.h>
    <algorithm> <chrono> <cstdint> <cstdlib> <cstring> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <sstream> <string> <string_view> <thread> <vector>)
endfunction()

# Whether TARGET links Qt, through any of the libraries it links.
function(vantrel_links_qt target result)
  set(found FALSE)
  set(pending ${target})
  set(seen "")
  while(pending AND NOT found)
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
      # Generator expressions (as $<LINK_ONLY:...>) name their target inside.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "-NOTFOUND$" AND NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(vantrel_use_test_headers target)
  if(NOT TARGET vantrel_test_headers)
    return()
  endif()
  vantrel_links_qt(${target} qt)
  get_target_property(type ${target} TYPE)
  if(NOT qt AND type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM vantrel_test_headers)
  endif()
endfunction()
