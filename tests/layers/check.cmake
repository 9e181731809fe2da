# Builds every probe of tests/layers/CMakeLists.txt and fails unless each one
# failed to compile because its header was not found.
#   cmake -D BUILD_DIR=... -D GENERATOR=... -D PROBES=a;b -D HEADERS=x/a.h;b.h -D FILES=/src/x/a.h;- -P check.cmake
# FILES names the file each header is, "-" for a system header.
set(keep_going -k)
if(GENERATOR MATCHES Ninja)
  set(keep_going -k 0)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBES} -- ${keep_going}
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(compiled)
foreach(probe header file IN ZIP_LISTS PROBES HEADERS FILES)
  # A probe of a header that is gone would fail for that reason alone.
  if(NOT file STREQUAL "-" AND NOT EXISTS ${file})
    message(FATAL_ERROR "${header} is gone: configure the build again")
  endif()
  # gcc: "fatal error: session/x.h: No such file"; clang: "fatal error: 'session/x.h' file not found".
  if(NOT output MATCHES "${probe}\\.cpp:1:[0-9]+: fatal error: '?${header}'?:? (No such file|file not found)")
    list(APPEND compiled "${probe} (${header})")
  endif()
endforeach()
if(compiled)
  list(JOIN compiled "\n  " compiled)
  message(FATAL_ERROR "These includes of a layer that is not below, of the test kit or of Qt were found:\n  ${compiled}\n\n${output}")
endif()
list(LENGTH PROBES count)
message(STATUS "none of the ${count} includes the layers must not make compiled")
