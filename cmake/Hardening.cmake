# The hardening Debian builds its programs with, for every program of the tree on Linux:
# stack protector and stack-clash probes, checked string and memory functions, a
# read-only relocation table bound at start, position-independent executables. On
# Windows: the image's address-space randomisation (with 64-bit entropy) and no-execute
# marks.
if(WIN32)
  add_link_options(LINKER:--dynamicbase LINKER:--nxcompat LINKER:--high-entropy-va)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# The checked functions need the optimiser (without it the compiler warns and checks
# nothing), and a sanitizer or fuzz build brings checks of its own that clash with them.
if(NOT VANTREL_SANITIZE AND NOT VANTREL_FUZZ)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
endif()
