# A CI run keeps all its build trees on one disk at once, and every test,
# tool, fuzz and benchmark program links the whole library, so the trees' size
# is set by how many copies of the library they hold.

# Thin archives: the area libraries name their object files instead of
# holding a second copy of each.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

if(NOT WIN32)
  # The line tables make up most of an optimised program's file. The linker
  # stores them compressed; gdb, valgrind and the sanitizers' symbolizer read
  # them so.
  add_link_options(LINKER:--compress-debug-sections=zlib)
endif()
