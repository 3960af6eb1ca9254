# Links with lld when the toolchain has it: the sanitizer test executables
# carry hundreds of megabytes of objects, and GNU ld spends seconds on each.
# QG_LINKER=default keeps the compiler's own choice.
include(CheckLinkerFlag)

set(QG_LINKER "lld" CACHE STRING "Linker to ask the compiler for (lld, mold, gold or default)")
if(NOT QG_LINKER STREQUAL "default")
  check_linker_flag(CXX "-fuse-ld=${QG_LINKER}" QG_HAVE_LINKER_${QG_LINKER})
  if(QG_HAVE_LINKER_${QG_LINKER})
    add_link_options("-fuse-ld=${QG_LINKER}")
  else()
    message(STATUS "Linker ${QG_LINKER} not found; using the compiler's default")
  endif()
endif()
