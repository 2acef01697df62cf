# Builds the consumer project against the library and runs it.
#   cmake -DMODE=installed|build-tree|subdirectory|without-qt -DBUILD_DIR=... -DSOURCE_DIR=...
#         -DWORK_DIR=... [-DPROJECT_DIR=... -DSHARED=ON|OFF] -P run_consumer.cmake
#   installed     install the build tree into a scratch prefix, find_package it
#   build-tree    find_package the build tree itself (vektext_DIR)
#   subdirectory  add_subdirectory the sources (PROJECT_DIR), as a vendored copy
#   without-qt    configure, build and install the sources (PROJECT_DIR) anew
#                 without Qt, then find_package that
# SHARED gives the library kind for the last two (the kind of BUILD_DIR else).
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
  list(APPEND args "-DVEKTEXT_SOURCE_DIR=${PROJECT_DIR}" "-DBUILD_SHARED_LIBS=${SHARED}")
elseif(MODE STREQUAL "without-qt")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${PROJECT_DIR}" -B "${WORK_DIR}/library" -G Ninja
                          -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=${SHARED} -DVEKTEXT_BUILD_QT=OFF
                          -DVEKTEXT_BUILD_TESTS=OFF -DVEKTEXT_BUILD_BENCH=OFF
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc)
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/library" RESULT_VARIABLE rc OUTPUT_QUIET)
  endif()
  if(NOT rc)
    execute_process(COMMAND ${CMAKE_COMMAND} --install "${WORK_DIR}/library" --prefix "${WORK_DIR}/prefix"
                    RESULT_VARIABLE rc OUTPUT_QUIET)
  endif()
  if(rc)
    message(FATAL_ERROR "building and installing the library without Qt failed: ${rc}")
  endif()
  list(APPEND args "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix")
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
