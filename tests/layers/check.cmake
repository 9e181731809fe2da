# Builds every probe of tests/layers/CMakeLists.txt and fails unless each one
# failed to compile because its header was not found.
#   cmake -D BUILD_DIR=... -D GENERATOR=... -D SOURCE_DIR=.../src -D PROBES=a;b -D HEADERS=x.h;y.h -P check.cmake
set(keep_going -k)
if(GENERATOR MATCHES Ninja)
  set(keep_going -k 0)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBES} -- ${keep_going}
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(compiled)
foreach(probe header IN ZIP_LISTS PROBES HEADERS)
  # A probe of a header that is gone would fail for that reason alone.
  if(NOT header MATCHES "^Qt" AND NOT EXISTS ${SOURCE_DIR}/${header})
    message(FATAL_ERROR "${header} is gone: configure the build again")
  endif()
  # gcc: "fatal error: session/x.h: No such file"; clang: "fatal error: 'session/x.h' file not found".
  if(NOT output MATCHES "${probe}\\.cpp:1:[0-9]+: fatal error: '?${header}'?:? (No such file|file not found)")
    list(APPEND compiled "${probe} (${header})")
  endif()
endforeach()
if(compiled)
  list(JOIN compiled "\n  " compiled)
  message(FATAL_ERROR "These includes of a layer that is not below were found:\n  ${compiled}\n\n${output}")
endif()
list(LENGTH PROBES count)
message(STATUS "none of the ${count} upward includes compiled")
