# Builds the consumer project against the library and runs it.
#   cmake -DMODE=installed|build-tree|subdirectory -DBUILD_DIR=... -DSOURCE_DIR=...
#         -DWORK_DIR=... [-DPROJECT_DIR=...] -P run_consumer.cmake
#   installed     install the build tree into a scratch prefix, find_package it
#   build-tree    find_package the build tree itself (vektext_DIR)
#   subdirectory  add_subdirectory the sources (PROJECT_DIR), as a vendored copy
file(REMOVE_RECURSE "${WORK_DIR}")
if(NOT MODE)
  set(MODE installed)
endif()
set(args)
if(MODE STREQUAL "installed")
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(rc)
    message(FATAL_ERROR "install failed: ${rc}")
  endif()
  list(APPEND args "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix")
elseif(MODE STREQUAL "build-tree")
  list(APPEND args "-Dvektext_DIR=${BUILD_DIR}")
elseif(MODE STREQUAL "subdirectory")
  list(APPEND args "-DVEKTEXT_SOURCE_DIR=${PROJECT_DIR}")
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" -G Ninja ${args} ${EXTRA_ARGS}
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the consumer failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/build" RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the consumer failed: ${rc}")
endif()
execute_process(COMMAND "${WORK_DIR}/build/consumer" RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the consumer failed: ${rc}")
endif()
