# Unity build: each target compiles its sources in batches of QG_UNITY_BATCH
# files, so the headers they share (the standard library, JSON, SDL, our own)
# are parsed once a batch rather than once a file. It halves the clean build.
#
# The price: the files of a batch are one translation unit, so two files of one
# target must not define the same file-local name (anonymous namespace,
# `static`, a `constexpr` constant, a type in a .cpp). Batches follow the
# sorted file list and move when a file is added, so keep such names unique
# within the whole target: give them the file's own prefix (`timerState()`,
# `kEaseTwoPi`) or put them in a namespace named after the file.
# scripts/check-unity-names lists clashes before the compiler does; a clash
# shows as "redefinition of '...{anonymous}::name'" or an ambiguous call
# "In file included from .../Unity/unity_N_cxx.cxx". A file that cannot be
# fixed simply is left out of its batch:
#   set_source_files_properties(file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# -DQG_UNITY=OFF builds file by file (to tell a clash from a real error).
option(QG_UNITY "Compile each target's sources in batches (unity build)" ON)
set(QG_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
if(QG_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QG_UNITY_BATCH})
  # g++ warns when a class with linkage holds a type from an anonymous
  # namespace of a header; in a batch every .cpp reads as such a header.
  add_compile_options(-Wno-subobject-linkage)
endif()
