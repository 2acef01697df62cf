# Installs the build tree into a scratch prefix that is not on the system's
# library path, then runs a QML program that finds the installed module as
# a user's does: QML_IMPORT_PATH pointing at the prefix's QML folder,
# nothing on LD_LIBRARY_PATH.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -P check_installed_module.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
file(GLOB_RECURSE qmldir "${WORK_DIR}/prefix/qmldir")
list(FILTER qmldir INCLUDE REGEX "/VekText/qmldir$")
if(NOT qmldir)
  message(FATAL_ERROR "no VekText module installed under ${WORK_DIR}/prefix")
endif()
get_filename_component(module_dir "${qmldir}" DIRECTORY)
get_filename_component(import_dir "${module_dir}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" -G Ninja RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "configuring the check failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/build" RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "building the check failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH "QML_IMPORT_PATH=${import_dir}"
                        QT_QPA_PLATFORM=offscreen "${WORK_DIR}/build/qml_module_check"
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the installed module failed: ${rc}")
endif()
