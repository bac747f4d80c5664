# The Linux programs link with lld where it is installed (scripts/setup installs it): it
# links a test program in about half the time of the default linker, and a tree links a
# hundred of them. Without it, the default linker.
if(WIN32)
  return()
endif()
option(VANTREL_LLD "Link with lld when the compiler finds it" ON)
if(VANTREL_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VANTREL_HAVE_LLD)
  if(VANTREL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
