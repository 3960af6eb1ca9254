# The headless match runner builds and tears down a whole gameplay scene per
# match; glibc's allocator spends a large share of that run merging and
# splitting freed chunks. jemalloc's thread caches and size classes do not,
# so the runner and its benchmark link it when it is there. The sanitizers
# bring their own allocator, and a machine without the package keeps glibc's.
pkg_check_modules(JEMALLOC QUIET IMPORTED_TARGET jemalloc)

function(qg_use_fast_allocator target)
  if(QG_SANITIZE)
    return()
  endif()
  if(TARGET PkgConfig::JEMALLOC)
    target_link_libraries(${target} PRIVATE PkgConfig::JEMALLOC)
  else()
    message(STATUS "jemalloc not found: ${target} uses the system allocator")
  endif()
endfunction()
